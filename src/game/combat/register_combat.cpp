/*
 * Adds the combat components to the registry, one type per call. WeaponBase and DamageBase are not
 * added themselves; their fields come in through the derived types, whose describe calls theirs.
 */
#include "combat/register_combat.hpp"

#include "combat/crash_and_heal.hpp"
#include "combat/damage.hpp"
#include "combat/damage_manager.hpp"
#include "combat/effects.hpp"
#include "combat/flight_on_dead.hpp"
#include "combat/mover_bullet.hpp"
#include "combat/mover_missile.hpp"
#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/data/registry.hpp"

namespace wf {

void registerCombatComponents(ComponentRegistry& registry) {
  registry.add<WeaponController>();
  registry.add<WeaponLauncher>();
  registry.add<MoverBullet>();
  registry.add<MoverMissile>();
  registry.add<Damage>();
  registry.add<Explosion>();
  registry.add<ImpactSound>();
  registry.add<ExplosionObject>();
  registry.add<DeadTime>();
  registry.add<DamageManager>();
  registry.add<FlightOnHit>();
  // A base class too, but added in its own right; its own OnDead does nothing with the killer.
  registry.add<FlightOnDead>();
  registry.add<HealActive>();
}

}  // namespace wf
