/*
 * Passes one registry through the register function of each game subsystem in turn, so a single
 * call makes their component types known. A new subsystem needs its own call here.
 */
#include "game/register_game.hpp"

#include "combat/register_combat.hpp"
#include "enemies/register_enemies.hpp"
#include "flight/register_flight.hpp"
#include "frontend/register_frontend.hpp"
#include "hud/register_hud.hpp"
#include "logbook/register_logbook.hpp"
#include "mission/register_mission.hpp"
#include "options/register_options.hpp"
#include "replays/checkpoint_retry.hpp"
#include "services/register_services.hpp"
#include "threats/register_threats.hpp"
#include "training/register_training.hpp"

namespace wf {

void registerGameComponents(ComponentRegistry& registry) {
  registerFlightComponents(registry);
  registerCombatComponents(registry);
  registerEnemyComponents(registry);
  registerHudComponents(registry);
  registerServiceComponents(registry);
  registerMissionComponents(registry);
  registerFrontendComponents(registry);
  registerLogbookComponents(registry);
  registerOptionsComponents(registry);
  registerThreatComponents(registry);
  registerTrainingComponents(registry);
  // This one is declared in replays/checkpoint_retry.hpp, beside the component it registers, and
  // not in a register header of its own.
  registerReplayComponents(registry);
}

}  // namespace wf
