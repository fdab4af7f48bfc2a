/*
 * Adds Indicator to the component registry that the caller passes in.
 */
#include "hud/register_hud.hpp"

#include "engine/data/registry.hpp"
#include "hud/indicator.hpp"

namespace wf {

void registerHudComponents(ComponentRegistry& registry) { registry.add<Indicator>(); }

}  // namespace wf
