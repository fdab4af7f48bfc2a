#pragma once
// The game's gateway to advertising. There is one for the whole run: the first manager
// created keeps its object across scene loads and any later one removes itself. Callers
// reach it through instance() and skip the advertising step while there is none. Until
// an advertising service is part of the build no scene carries a manager, and a manager
// reports every advertisement as not loaded.
#include "engine/scene/object.hpp"

namespace wf {

class RewardAdListener;

class AdsInAppManager : public Component {
 public:
  static void describe(TypeBuilder& t);

  void onCreate() override;

  /// The run's manager, or nullptr.
  static AdsInAppManager* instance(const World& world);

  /// Asks the advertising SDK to initialise (the menu does, each time it opens). With no
  /// SDK in the build there is nothing to initialise and nothing ever loads.
  void InitializeAdsSdk();
  /// Shows an interstitial if one is loaded ("Interstitial Showing"); otherwise only
  /// logs "Interstitial Not Loaded".
  void ShowInterstitial();
  /// Makes `caller` the receiver of the next reward (when it is a RewardAdListener) and
  /// shows a rewarded advertisement if one is loaded.
  void ShowRewardedAds(Component* caller);

  /// The receiver of the next reward, or nullptr.
  RewardAdListener* rewardListener() const;

 private:
  Ref<Component> listener;
};

}  // namespace wf
