#pragma once

namespace wf {

class ComponentRegistry;

/// Registers the pilot, the battle centre, the turret look and the spawners.
void registerEnemyComponents(ComponentRegistry& registry);

}  // namespace wf
