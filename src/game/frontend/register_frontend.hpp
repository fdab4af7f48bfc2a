#pragma once

namespace wf {

class ComponentRegistry;

/// Adds the front end's component types: the menu, the hangar, the splash and the
/// scene routing, the menu widgets and the skirmish.
void registerFrontendComponents(ComponentRegistry& registry);

}  // namespace wf
