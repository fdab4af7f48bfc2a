#pragma once
namespace wf {

class ComponentRegistry;

/// Registers the services' components: the advertising manager, its test panel and
/// the house advertising network with its cards.
void registerServiceComponents(ComponentRegistry& registry);

}  // namespace wf
