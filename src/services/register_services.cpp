/*
 * Adds AdsInAppManager to the component registry that the caller passes in.
 */
#include "services/register_services.hpp"

#include "engine/data/registry.hpp"
#include "services/ads_in_app_manager.hpp"

namespace wf {

void registerServiceComponents(ComponentRegistry& registry) { registry.add<AdsInAppManager>(); }

}  // namespace wf
