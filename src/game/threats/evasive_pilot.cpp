#include "threats/evasive_pilot.hpp"

#include <cmath>

#include "combat/combat_util.hpp"
#include "combat/damage_manager.hpp"
#include "combat/mover_missile.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/world.hpp"
#include "flight/flight_system.hpp"
#include "threats/countermeasures.hpp"

namespace wf {

void EvasivePilot::describe(TypeBuilder& t) {
  t.name("EvasivePilot");
  t.stage(Stage::Pilots);  // after the pilot (added later, so later in the stage): overrides its point
  t.field("missileTags", &EvasivePilot::missileTags);
  t.field("breakRange", &EvasivePilot::breakRange);
  t.field("flareRange", &EvasivePilot::flareRange);
  t.field("useFlares", &EvasivePilot::useFlares);
  t.field("jinkTime", &EvasivePilot::jinkTime);
  t.field("jinkPeriod", &EvasivePilot::jinkPeriod).range(0.05, 60);
  t.field("minAltitude", &EvasivePilot::minAltitude);
  t.state("mode", &EvasivePilot::mode);
  t.state("lastHit", &EvasivePilot::lastHit);
  t.message(kApplyDamage, &EvasivePilot::ApplyDamage);
}

void EvasivePilot::ApplyDamage(const DamageInfo&) { lastHit = nowOf(*this); }

Object* EvasivePilot::NearestMissile(float& best) {
  Object* self = &object();
  Object* nearest = nullptr;
  best = breakRange;
  for (TagId tag : missileTagIds_.of(missileTags)) {
    world().forEachWithTag(tag, [&](Object& m) {
      const auto* mover = m.getComponent<MoverMissile>();
      if (!mover || mover->target.get() != self || m.destroyPending()) return;
      const float d = distance(m.position(), self->position());
      if (d < best) {
        best = d;
        nearest = &m;
      }
    });
  }
  return nearest;
}

void EvasivePilot::update() {
  auto* f = getComponent<FlightSystem>();
  if (!f || !f->targetSteering) return;  // not flown by a pilot
  Object& self = object();
  const Vec3 at = self.position();
  const float now = nowOf(*this);
  // Entering a manoeuvre the jet steers to the point whatever the pilot had; leaving it,
  // the pilot's own choice comes back.
  auto steer = [&](Evasion m, Vec3 point) {
    if (mode == Evasion::None) pilotHadTarget = f->hasTarget;
    f->hasTarget = true;
    f->targetPosition = point;
    mode = m;
  };
  float d = 0;
  if (Object* missile = NearestMissile(d)) {
    // Across the missile's path: square to its line of flight, on the side the jet is
    // already on, a little up so the break does not dive into the ground.
    const Vec3 heading = missile->forward();
    Vec3 side = cross(heading, Vec3::up());
    if (side.sqrLength() < 1e-6f) side = self.right();
    side = side.normalized();
    if (mode != Evasion::Break) breakSide = dot(at - missile->position(), side) >= 0 ? 1.0f : -1.0f;
    steer(Evasion::Break, at + side * (breakSide * 300.0f) + Vec3{0, 60, 0});
    f->SpeedUp();
    if (useFlares && d < flareRange)
      if (auto* flares = getComponent<Countermeasures>()) flares->Release();
    return;
  }
  const auto ground = physicsOf(*this).raycast(at, Vec3{0, -1, 0}, minAltitude, kDefaultRaycastLayers, false);
  if (ground || at.y < minAltitude) {
    Vec3 ahead = self.forward();
    ahead.y = 0;
    if (ahead.sqrLength() < 1e-6f) ahead = Vec3{0, 0, 1};
    steer(Evasion::Climb, at + ahead.normalized() * 200.0f + Vec3{0, 180, 0});
    return;
  }
  if (now < lastHit + jinkTime) {
    const float swing = std::fmod(now - lastHit, 2 * jinkPeriod) < jinkPeriod ? 1.0f : -1.0f;
    steer(Evasion::Jink, at + self.forward() * 250.0f + self.right() * (swing * 150.0f) + self.up() * 40.0f);
    return;
  }
  if (mode != Evasion::None) f->hasTarget = pilotHadTarget;
  mode = Evasion::None;  // the pilot's own point stands
}

}  // namespace wf
