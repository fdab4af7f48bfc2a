/*
 * Declares the one call that enters the threat components in a registry.
 */
#pragma once

namespace wf {

class ComponentRegistry;
void registerThreatComponents(ComponentRegistry& registry);

}  // namespace wf
