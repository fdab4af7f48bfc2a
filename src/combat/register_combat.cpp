#include "combat/register_combat.hpp"

#include "combat/damage_manager.hpp"
#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/data/registry.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_controller.hpp"
#include "mission/player_manager.hpp"
#include "mission/ui_manager.hpp"

namespace wf {

void registerCombatComponents(ComponentRegistry& registry) {
  registry.add<WeaponController>();
  registry.add<WeaponLauncher>();
  registry.add<DamageManager>();
  registry.add<GameManager>();
  registry.add<LevelController>();
  registry.add<UIManager>();
  registry.add<PlayerManager>();
}

}  // namespace wf
