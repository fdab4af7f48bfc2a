#pragma once
// The game's single gateway to advertising. One manager lives for the whole run: the
// first one created survives scene loads, a later one removes its own object at once.
// Callers reach it through instance(world) and skip the advertising step while there is
// none.
// It talks to the run's SDK (the scene's AdsSdkProvider; without one nothing ever
// loads), keeps one interstitial and one rewarded advertisement loaded, requests a banner
// after initialisation and hands an earned reward to the screen that asked for it.
//
// Retries never wait: a failed initialisation, load or opening (and every closing) asks
// again at once. The SDK answers in a later frame, so each retry is a fresh call.
#include <string>

#include "engine/scene/object.hpp"

namespace wf {

class AdUnit;
class AdsSdk;
class RewardAdListener;

class AdsInAppManager : public Component {
 public:
  /// Request a banner as soon as the SDK reports a successful initialisation.
  bool showBannerOnInit = true;

  static void describe(TypeBuilder& t);
  void onCreate() override;

  /// The run's manager, or nullptr.
  static AdsInAppManager* instance(const World& world);
  /// The receiver of the next reward (live), or nullptr.
  RewardAdListener* rewardListener() const;

  /// Registers OnSdkInitialized for the initialisation-finished event, hands the SDK the
  /// build configuration and asks it to initialise (the menu, at every start).
  void InitializeAdsSdk();
  /// Shows the interstitial if the SDK has one loaded ("Interstitial Showing"); otherwise
  /// logs "Interstitial Not Loaded" and does nothing else.
  void ShowInterstitial();
  /// Makes `caller` the receiver of the next reward (none unless it is a
  /// RewardAdListener) and shows the rewarded advertisement if one is loaded.
  void ShowRewardedAds(Component* caller);
  /// Shows the banner view, or requests one when there is none.
  void ShowBanner();
  /// Hides the banner view if there is one.
  void HideBanner();

  /// Whether the SDK has a rewarded advertisement loaded now (what the offers show).
  bool rewardedReady() const;

  /// The current banner view, or nullptr.
  AdUnit* banner() const;

 private:
  AdsSdk* sdk() const;
  void OnSdkInitialized(bool success, const std::string& error);
  void SetUpInterstitial();
  void LoadInterstitial();
  void SetUpRewarded();
  void LoadRewarded();
  void RequestBanner();
  void DestroyBanner();
  void OnRewardEarned();

  Ref<Component> listener;  // kept until the next ShowRewardedAds
  AdUnit* bannerView = nullptr;
  AdsSdk* bannerSdk = nullptr;  // the SDK bannerView belongs to
};

}  // namespace wf
