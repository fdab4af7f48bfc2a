#pragma once

namespace wf {

class ComponentRegistry;

/// The settings screen, its rows and the controls card.
void registerOptionsComponents(ComponentRegistry& registry);

}  // namespace wf
