#pragma once
// The common base of a weapon (WeaponLauncher) and of the projectile movers
// (MoverBullet, MoverMissile): who fired, what to home on, which tags to attack.
#include <string>
#include <vector>

#include "core/vec3.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/tag.hpp"
#include "engine/scene/tag_list.hpp"

namespace wf {

class WeaponBase : public Component {
 public:
  /// The aircraft the weapon belongs to; damage is credited to it.
  Ref<Object> owner;
  /// Movers only: the object a missile homes on.
  Ref<Object> target;
  /// Tags of the objects to attack.
  TagNames targetTags{"Enemy"};
  /// Launcher: push fired projectiles with launchForce. Bullet: fly ballistically.
  bool physicsProjectile = false;
  /// Launcher only: degrees per second about local x, y, z given to spinningPart per shot.
  Vec3 barrelSpin;
  /// Launcher only: the part (a rotary barrel) the spin turns.
  Ref<Object> spinningPart;

  /// The interned ids of targetTags, re-interned only when the list changes.
  const recycled::Vector<TagId>& targetTagIds();

  /// Derived types call this first, then name themselves.
  static void describe(TypeBuilder& t);

 private:
  TagIdList cachedTagIds_;
};

}  // namespace wf
