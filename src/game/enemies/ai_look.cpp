#include "enemies/ai_look.hpp"

#include "combat/combat_util.hpp"
#include "combat/weapon_controller.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace wf {

void AILook::describe(TypeBuilder& t) {
  t.name("AILook");
  t.stage(Stage::Pilots);
  t.field("targetTags", &AILook::targetTags);
  t.state("weaponIndex", &AILook::weaponIndex);
  t.state("target", &AILook::target);
  t.state("weapons", &AILook::weapons);
  t.state("targetTime", &AILook::targetTime);
}

void AILook::start() { weapons = Ref<WeaponController>(getComponent<WeaponController>()); }

void AILook::update() {
  // A target shot down this frame is still there until the frame ends.
  Object* t = target.get();
  if (!t) {
    Search();
    return;
  }
  Object& self = object();
  const Vec3 to = t->position() - self.position();
  const float dt = engine().time().deltaTime();
  self.setRotation(lerp(self.rotation(), Quat::lookRotation(to), 3.0f * dt));
  // Lined up: within about 25.8 degrees of the nose.
  if (dot(to.normalized(), self.forward()) > 0.9f)
    if (WeaponController* rack = weapons.get()) rack->LaunchWeapon(weaponIndex);
  if (nowOf(*this) > targetTime + 3) target.reset();
}

void AILook::Search() {
  const Vec3 self = object().position();
  const float now = nowOf(*this);
  Random& random = engine().random();
  // The nearest object of the last tag that has any objects wins.
  for (TagId tag : targetTagIds_.of(targetTags)) {
    float nearest = 2147483648.0f;
    world().forEachWithTag(tag, [&](Object& c) {
      const float d = distance(c.position(), self);
      if (d >= nearest) return;
      target = c.ref();
      if (WeaponController* rack = weapons.get())
        weaponIndex = random.range(0, static_cast<int>(rack->launchers.size()));
      targetTime = now;
      nearest = d;
    });
  }
}

}  // namespace wf
