#include "game/register_game.hpp"

#include "combat/register_combat.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_joystick.hpp"

namespace wf {

void registerEngineComponents(ComponentRegistry& registry) {
  registry.add<VirtualJoystick>();
}

void registerGameComponents(ComponentRegistry& registry) { registerCombatComponents(registry); }

}  // namespace wf
