#pragma once
namespace wf {

class ComponentRegistry;

/// Registers the head-up display's components: the indicators, the radar, the
/// waypoint markers and the hit, damage and ground feedback.
void registerHudComponents(ComponentRegistry& registry);

}  // namespace wf
