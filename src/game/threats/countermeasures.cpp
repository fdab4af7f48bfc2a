#include "threats/countermeasures.hpp"

#include <algorithm>
#include <cmath>

#include "combat/combat_util.hpp"
#include "combat/mover_missile.hpp"
#include "core/mathf.hpp"
#include "core/random.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/world.hpp"
#include "threats/flare_decoy.hpp"

namespace wf {

void Countermeasures::describe(TypeBuilder& t) {
  t.name("Countermeasures");
  t.field("flares", &Countermeasures::flares).range(0, 1000);
  t.field("cooldown", &Countermeasures::cooldown);
  t.field("burst", &Countermeasures::burst).range(0, 64);
  t.field("decoyTemplate", &Countermeasures::decoyTemplate);
  t.field("decoyLifetime", &Countermeasures::decoyLifetime);
  t.field("missileTags", &Countermeasures::missileTags);
  t.field("decoyAngles", &Countermeasures::decoyAngles);
  t.field("decoyChances", &Countermeasures::decoyChances);
  t.state("lastRelease", &Countermeasures::lastRelease);
  t.state("decoyed", &Countermeasures::decoyed);
  t.operation("ReleaseFlares", &Countermeasures::ReleaseFlares);
}

float Countermeasures::DecoyChance(float degrees) const {
  const size_t n = std::min(decoyAngles.size(), decoyChances.size());
  if (n == 0) return 0;
  if (degrees <= decoyAngles[0]) return decoyChances[0];
  for (size_t i = 1; i < n; ++i) {
    if (degrees > decoyAngles[i]) continue;
    const float span = decoyAngles[i] - decoyAngles[i - 1];
    const float t = span > 0 ? (degrees - decoyAngles[i - 1]) / span : 1;
    return decoyChances[i - 1] + (decoyChances[i] - decoyChances[i - 1]) * t;
  }
  return decoyChances[n - 1];
}

bool Countermeasures::ready() const { return flares > 0 && nowOf(*this) >= lastRelease + cooldown; }

bool Countermeasures::Release() {
  if (!ready()) return false;
  flares -= 1;
  lastRelease = nowOf(*this);
  Object& self = object();
  Random& random = engine().random();
  const Vec3 at = self.position();
  const auto* body = getComponent<Rigidbody>();
  const Vec3 carried = body ? body->velocity() * 0.5f : Vec3{};
  Object* first = nullptr;
  if (const Object* source = decoyTemplate.get()) {
    for (int i = 0; i < burst; ++i) {
      // Thrown out behind and to both sides, then falling.
      const float side = (i % 2 ? 1.0f : -1.0f) * random.range(10.0f, 20.0f);
      const Vec3 kick =
          self.right() * side - self.forward() * random.range(8.0f, 16.0f) + Vec3{0, random.range(-10.0f, -3.0f), 0};
      Object* decoy = world().instantiate(*source, at - self.forward() * 4.0f, Quat::identity());
      if (!decoy) break;
      if (auto* fall = decoy->getComponent<FlareDecoy>()) fall->velocity = carried + kick;
      world().destroy(decoy, decoyLifetime);
      if (!first) first = decoy;
    }
  }
  if (!first) return true;
  for (TagId tag : missileTagIds_.of(missileTags)) {
    world().forEachWithTag(tag, [&](Object& m) {
      auto* mover = m.getComponent<MoverMissile>();
      if (!mover || mover->target.get() != &self) return;
      const Vec3 to = at - m.position();
      const float cos = to.length() > 0 ? dot(to.normalized(), m.forward()) : 1;
      const float angle = std::acos(std::clamp(cos, -1.0f, 1.0f)) * kRadToDeg;
      if (random.range(0.0f, 1.0f) < DecoyChance(angle)) {
        mover->target = first->ref();
        decoyed += 1;
      }
    });
  }
  return true;
}

}  // namespace wf
