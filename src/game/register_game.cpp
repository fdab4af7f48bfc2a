#include "game/register_game.hpp"

#include "combat/register_combat.hpp"
#include "enemies/register_enemies.hpp"
#include "engine/audio/audio_components.hpp"
#include "engine/data/registry.hpp"
#include "engine/input/virtual_joystick.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/render/register_render.hpp"
#include "flight/register_flight.hpp"

namespace wf {

void registerEngineComponents(ComponentRegistry& registry) {
  registry.add<VirtualJoystick>();
  registerPhysicsComponents(registry);
  registerAudioComponents(registry);
  registerRenderComponents(registry);
}

void registerGameComponents(ComponentRegistry& registry) {
  registerFlightComponents(registry);
  registerCombatComponents(registry);
  registerEnemyComponents(registry);
}

}  // namespace wf
