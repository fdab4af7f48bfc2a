/*
 * Forwards the test panel's buttons to the advertising manager and logs the reward that comes
 * back. The manager is looked up at each press, so the panel keeps no pointer to it between
 * scenes.
 */
#include "services/demo_script.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "services/ads_in_app_manager.hpp"

namespace wf {

void DemoScript::describe(TypeBuilder& t) {
  t.name("DemoScript");
  t.operation("ShowInter", &DemoScript::ShowInter);
  t.operation("ShowBanner", &DemoScript::ShowBanner);
  t.operation("HideBanner", &DemoScript::HideBanner);
  t.operation("ShowRewarded", &DemoScript::ShowRewarded);
}

void DemoScript::ShowInter() {
  if (AdsInAppManager* ads = AdsInAppManager::instance(world())) ads->ShowInterstitial();
}

void DemoScript::ShowBanner() {
  if (AdsInAppManager* ads = AdsInAppManager::instance(world())) ads->ShowBanner();
}

void DemoScript::HideBanner() {
  if (AdsInAppManager* ads = AdsInAppManager::instance(world())) ads->HideBanner();
}

// Passes itself as the receiver, so an earned reward comes back to OnRewardAdCompleted, provided
// this component still exists by then.
void DemoScript::ShowRewarded() {
  if (AdsInAppManager* ads = AdsInAppManager::instance(world())) ads->ShowRewardedAds(this);
}

void DemoScript::OnRewardAdCompleted() { engine().log().write("Reward has been Given"); }

}  // namespace wf
