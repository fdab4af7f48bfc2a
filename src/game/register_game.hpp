#pragma once
// Every component type of the game that data files may name, subsystem by subsystem
// (the engine's own: engine/register_engine.hpp).
namespace wf {

class ComponentRegistry;

void registerGameComponents(ComponentRegistry& registry);

}  // namespace wf
