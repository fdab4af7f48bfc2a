#pragma once
// Registers every HUD component type under the names data files use.
namespace wf {

class ComponentRegistry;

void registerHudComponents(ComponentRegistry& registry);

}  // namespace wf
