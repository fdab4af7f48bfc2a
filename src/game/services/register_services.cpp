#include "services/register_services.hpp"

#include "engine/data/registry.hpp"
#include "services/ads_in_app_manager.hpp"
#include "services/demo_script.hpp"
#include "services/house_ad_cards.hpp"
#include "services/house_ad_network.hpp"
#include "services/reward_offer.hpp"

namespace wf {

void registerServiceComponents(ComponentRegistry& registry) {
  registry.add<AdsInAppManager>();
  registry.add<DemoScript>();
  registry.add<HouseAdNetwork>();
  registry.add<HouseAdCard>();
  registry.add<HousePrivacyDialog>();
  registry.add<RewardOffer>();
}

}  // namespace wf
