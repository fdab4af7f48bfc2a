#include "services/ads_in_app_manager.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "services/reward_ad_listener.hpp"

namespace wf {

namespace {
Ref<AdsInAppManager>& current() {
  static Ref<AdsInAppManager> manager;
  return manager;
}
Ref<Component>& listener() {
  static Ref<Component> l;
  return l;
}
}  // namespace

void AdsInAppManager::describe(TypeBuilder& t) { t.name("AdsInAppManager"); }

void AdsInAppManager::onCreate() {
  if (instance()) {
    world().destroy(&object());
    return;
  }
  current() = Ref<AdsInAppManager>(this);
  world().dontDestroyOnLoad(&object().root());
}

AdsInAppManager* AdsInAppManager::instance() { return current().get(); }

void AdsInAppManager::ShowInterstitial() { engine().log().write("Interstitial Not Loaded"); }

void AdsInAppManager::ShowRewardedAds(Component* caller) {
  listener() = Ref<Component>(caller && dynamic_cast<RewardAdListener*>(caller) ? caller : nullptr);
}

RewardAdListener* AdsInAppManager::rewardListener() {
  Component* c = listener().get();
  return c ? dynamic_cast<RewardAdListener*>(c) : nullptr;
}

}  // namespace wf
