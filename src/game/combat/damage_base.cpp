/*
 * Binds the damage data common to projectiles to field names, which Damage picks up by calling
 * this describe from its own.
 */
#include "combat/damage_base.hpp"

#include "engine/data/type_builder.hpp"

namespace wf {

void DamageBase::describe(TypeBuilder& t) {
  t.name("DamageBase");
  t.field("effectTemplate", &DamageBase::effectTemplate);
  t.field("effectLifetime", &DamageBase::effectLifetime);
  t.field("owner", &DamageBase::owner);
  t.field("damage", &DamageBase::damage);
  t.field("targetTags", &DamageBase::targetTags);
}

}  // namespace wf
