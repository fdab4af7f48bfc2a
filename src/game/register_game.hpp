#pragma once
// Every component type the data files may name: the engine's own and the game's.
namespace wf {

class ComponentRegistry;

/// Engine components (cameras, bodies, colliders, renderers, audio, UI ...).
void registerEngineComponents(ComponentRegistry& registry);
/// The game's components, subsystem by subsystem.
void registerGameComponents(ComponentRegistry& registry);

}  // namespace wf
