/*
 * Keeps one manager for the run and remembers who receives the next reward: ShowRewardedAds stores
 * the listener and rewardListener reads it back.
 */
#include "services/ads_in_app_manager.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "services/reward_ad_listener.hpp"

namespace wf {

void AdsInAppManager::describe(TypeBuilder& t) {
  t.name("AdsInAppManager");
  t.state("listener", &AdsInAppManager::listener);
}

void AdsInAppManager::onCreate() {
  // Managers are found in creation order: an earlier one is the run's.
  if (AdsInAppManager* first = instance(world()); first && first != this) {
    // A later manager must leave here, before dontDestroyOnLoad would keep its object too.
    world().destroy(&object());
    return;
  }
  world().dontDestroyOnLoad(&object().root());
}

AdsInAppManager* AdsInAppManager::instance(const World& world) { return world.findObjectOfType<AdsInAppManager>(); }

void AdsInAppManager::InitializeAdsSdk() {}

void AdsInAppManager::ShowInterstitial() { engine().log().write("Interstitial Not Loaded"); }

void AdsInAppManager::ShowRewardedAds(Component* caller) {
  // A null caller, or one that is no RewardAdListener, clears the previous listener.
  listener = Ref<Component>(caller && dynamic_cast<RewardAdListener*>(caller) ? caller : nullptr);
}

RewardAdListener* AdsInAppManager::rewardListener() const {
  Component* c = listener.get();
  return c ? dynamic_cast<RewardAdListener*>(c) : nullptr;
}

}  // namespace wf
