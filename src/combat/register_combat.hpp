#pragma once
// Registers every combat component type (and the mission classes combat calls into)
// under the names data files use.
namespace wf {

class ComponentRegistry;

void registerCombatComponents(ComponentRegistry& registry);

}  // namespace wf
