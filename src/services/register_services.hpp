#pragma once
namespace wf {

class ComponentRegistry;

/// Registers the services' components: the advertising manager.
void registerServiceComponents(ComponentRegistry& registry);

}  // namespace wf
