#include "game/register_game.hpp"

#include "engine/data/registry.hpp"

namespace wf {

void registerEngineComponents(ComponentRegistry& registry) { (void)registry; }

void registerGameComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace wf
