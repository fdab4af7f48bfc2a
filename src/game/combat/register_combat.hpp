#pragma once
// Registers every combat component type under the names data files use.
namespace wf {

class ComponentRegistry;

void registerCombatComponents(ComponentRegistry& registry);

}  // namespace wf
