/*
 * Steers a missile from two callbacks: update turns the nose toward the target, and fixedUpdate
 * makes the velocity follow the nose, so homing acts through rotation alone. Search fills target
 * for a seeker, and update releases it once it leaves the cone.
 */
#include "combat/mover_missile.hpp"

#include "combat/combat_util.hpp"
#include "combat/damage.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace wf {

void MoverMissile::describe(TypeBuilder& t) {
  WeaponBase::describe(t);
  t.name("MoverMissile");
  t.stage(Stage::Weapons);
  t.field("turnRate", &MoverMissile::turnRate);
  t.field("speed", &MoverMissile::speed);
  t.field("maxSpeed", &MoverMissile::maxSpeed);
  t.field("acceleration", &MoverMissile::acceleration);
  t.field("noise", &MoverMissile::noise);
  t.field("targetCone", &MoverMissile::targetCone);
  t.field("seekRange", &MoverMissile::seekRange);
  t.field("seekDelayFrames", &MoverMissile::seekDelayFrames);
  t.field("seeker", &MoverMissile::seeker);
  t.field("lifetime", &MoverMissile::lifetime);
  t.state("hasTarget", &MoverMissile::hasTarget);
  t.state("frameCount", &MoverMissile::frameCount);
  t.state("startTime", &MoverMissile::startTime);
}

void MoverMissile::start() {
  startTime = nowOf(*this);
  world().destroy(&object(), lifetime);
}

void MoverMissile::fixedUpdate() {
  auto* body = getComponent<Rigidbody>();
  if (!body) return;
  float step = engine().time().fixedDeltaTime();
  Random& r = engine().random();
  // A speed of 4000 with a step of 0.02 seconds gives 80 along the nose. The jitter added below is
  // not scaled by the step.
  Vec3 v = object().forward() * speed * step;
  float a = r.range(-noise.x, noise.x);
  float b = r.range(-noise.y, noise.y);
  float c = r.range(-noise.z, noise.z);
  v += Vec3{a, b, c};
  body->setVelocity(v);
  if (speed < maxSpeed) speed += acceleration * step;
}

void MoverMissile::update() {
  float now = nowOf(*this);
  float dt = engine().time().deltaTime();
  // With the default lifetime of 5 this holds from 4.5 seconds after start. It stays true in later
  // frames, but Active returns at once when destruction is already pending.
  if (now >= startTime + lifetime - 0.5f)
    if (auto* damage = getComponent<Damage>()) damage->Active();

  if (Object* t = target.get()) {
    Object& self = object();
    Quat look = Quat::lookRotation(t->position() - self.position(), Vec3::up());
    // The clamp keeps a long frame from turning past the target: at a turnRate of 3, a frame of
    // 0.02 seconds takes 6% of the remaining turn, and one of 0.5 seconds takes all of it.
    self.setRotation(slerp(self.rotation(), look, clamp01(dt * turnRate)));
    // Measured after this frame's turn. The default limit of 0.5 is 60 degrees off the nose.
    if (dot((t->position() - self.position()).normalized(), self.forward()) < targetCone) target.reset();
  }

  if (seeker) {
    // With the default of 40, the first 41 updates only count, and a search can come in the 42nd.
    if (frameCount <= seekDelayFrames) {
      frameCount += 1;
    } else if (!hasTarget && !target.live()) {
      Search();
    }
    // Without this reset a seeker that had found one target would not search again after losing
    // it.
    if (!target.live()) hasTarget = false;
  }
}

void MoverMissile::Search() {
  Vec3 pos = object().position();
  Vec3 fwd = object().forward();
  // 2 to the power 31 lies above every int seekRange, so the first object in range is always
  // accepted.
  float nearest = 2147483648.0f;
  for (TagId tag : targetTagIds()) {
    world().forEachWithTag(tag, [&](Object& c) {
      Vec3 to = c.position() - pos;
      float cos = dot(to.normalized(), fwd);
      float d = to.length();
      if (cos >= targetCone && d < static_cast<float>(seekRange)) {
        hasTarget = true;
        // nearest carries over from tag to tag, so the closest object of all the tags wins; at
        // equal distance the one found first stays.
        if (d < nearest) {
          nearest = d;
          target = Ref<Object>(&c);
        }
      }
    });
  }
}

}  // namespace wf
