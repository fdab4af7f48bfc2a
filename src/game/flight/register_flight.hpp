#pragma once
namespace wf {
class ComponentRegistry;
/// Adds the flight model, the player's controls, the flight cameras and their effects.
void registerFlightComponents(ComponentRegistry& registry);
}  // namespace wf
