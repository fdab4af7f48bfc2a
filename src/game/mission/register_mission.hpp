#pragma once
// Registers every mission component type under the names data files use.
namespace wf {

class ComponentRegistry;

void registerMissionComponents(ComponentRegistry& registry);

}  // namespace wf
