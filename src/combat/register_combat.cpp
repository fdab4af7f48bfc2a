/*
 * Hands combat's component types to a registry, one templated add call per type. The only state
 * touched is the registry the caller passes in, and nothing is returned. Types are not discovered
 * by themselves: each one is listed by hand.
 */
#include "combat/register_combat.hpp"

#include "combat/crash_and_heal.hpp"
#include "combat/damage.hpp"
#include "combat/damage_manager.hpp"
#include "combat/death_handlers.hpp"
#include "combat/effects.hpp"
#include "combat/mover_bullet.hpp"
#include "combat/mover_missile.hpp"
#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/data/registry.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_controller.hpp"
#include "mission/player_manager.hpp"
#include "mission/ui_manager.hpp"

namespace wf {

// A new component type needs its own add line here, and its header included above so that the
// template sees the type.
void registerCombatComponents(ComponentRegistry& registry) {
  registry.add<WeaponController>();
  registry.add<WeaponLauncher>();
  registry.add<MoverBullet>();
  registry.add<MoverMissile>();
  registry.add<Damage>();
  registry.add<Explosion>();
  registry.add<ExplosionObject>();
  registry.add<DeadTime>();
  registry.add<DamageManager>();
  registry.add<FlightOnHit>();
  registry.add<FlightOnDead>();
  registry.add<EnemyDead>();
  registry.add<PlayerDead>();
  registry.add<HealActive>();
  // The mission classes combat calls into (built out with the mission subsystem).
  registry.add<GameManager>();
  registry.add<LevelController>();
  registry.add<UIManager>();
  registry.add<PlayerManager>();
}

}  // namespace wf
