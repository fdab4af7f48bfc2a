#pragma once
// Every component type of the engine's own that data files may name (cameras, bodies,
// colliders, renderers, audio, the virtual joystick, the UI): each module registers its own.
namespace wf {

class ComponentRegistry;

void registerEngineComponents(ComponentRegistry& registry);

}  // namespace wf
