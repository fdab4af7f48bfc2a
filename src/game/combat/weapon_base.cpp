/*
 * Gives the launcher and the movers their common targeting fields and a cached lookup of tag ids.
 */
#include "combat/weapon_base.hpp"

#include "engine/data/type_builder.hpp"

namespace wf {

void WeaponBase::describe(TypeBuilder& t) {
  t.name("WeaponBase");
  t.field("owner", &WeaponBase::owner);
  t.field("target", &WeaponBase::target);
  t.field("targetTags", &WeaponBase::targetTags);
  t.field("physicsProjectile", &WeaponBase::physicsProjectile);
  t.field("barrelSpin", &WeaponBase::barrelSpin);
  t.field("spinningPart", &WeaponBase::spinningPart);
}

// Passing the list at each call lets the cache notice when targetTags is replaced, as
// WeaponController does.
const recycled::Vector<TagId>& WeaponBase::targetTagIds() { return cachedTagIds_.of(targetTags); }

}  // namespace wf
