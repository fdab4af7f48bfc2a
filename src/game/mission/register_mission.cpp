/*
 * Passes the mission's component types to the registry as template arguments, one call for each
 * type. A type such as UIManager gives its data name in its own describe, so no names appear here.
 */
#include "mission/register_mission.hpp"

#include "engine/data/registry.hpp"
#include "mission/autopilot.hpp"
#include "mission/autopilot_flares.hpp"
#include "mission/check_target.hpp"
#include "mission/death_handlers.hpp"
#include "mission/game_manager.hpp"
#include "mission/game_ui.hpp"
#include "mission/joystick_view.hpp"
#include "mission/level_controller.hpp"
#include "mission/level_threats.hpp"
#include "mission/novice_player.hpp"
#include "mission/player_manager.hpp"
#include "mission/ui_manager.hpp"

namespace wf {

// PlayerManager and PlayerRevivalManager share one header, so the includes above are fewer than
// the calls below.
void registerMissionComponents(ComponentRegistry& registry) {
  registry.add<GameManager>();
  registry.add<LevelController>();
  registry.add<CheckTarget>();
  registry.add<UIManager>();
  registry.add<GameUI>();
  registry.add<JoystickView>();
  registry.add<PlayerManager>();
  registry.add<PlayerRevivalManager>();
  registry.add<EnemyDead>();
  registry.add<PlayerDead>();
  registry.add<Autopilot>();
  registry.add<NovicePlayer>();
  registry.add<LevelThreats>();
  registry.add<AutopilotFlares>();
}

}  // namespace wf
