#pragma once
// The house network's screens (data/templates/house_ads.json). A card counts real time,
// so it runs while the game behind it is frozen:
//   interstitial  its close button appears after closeAfter seconds
//   rewarded      counts down rewardAfter seconds and then pays and closes itself; its
//                 close button (shown throughout) ends it early with no reward
// The privacy dialog takes its colours from the configuration the SDK was given.
#include "core/color.hpp"
#include "engine/scene/object.hpp"
#include "services/simulated_ads_sdk.hpp"

namespace wf {

class Text;
class Image;

class HouseAdCard : public Component {
 public:
  AdKind kind = AdKind::Interstitial;
  float closeAfter = 3.0f;
  float rewardAfter = 5.0f;
  Ref<Object> closeButton;
  Ref<Text> countdown;  // "You can close this in 2" / "Reward in 4"
  Ref<Text> message;    // the tip, set by the network

  static void describe(TypeBuilder& t);
  void onCreate() override;
  void update() override;
  /// The close button's action.
  void Close();

 private:
  void refresh();
  void finish(bool rewardEarned);
  float elapsed = 0;
  bool finished = false;
};

class HousePrivacyDialog : public Component {
 public:
  Ref<Image> titleBar;
  Ref<Text> title;
  Ref<Image> content;
  Ref<Text> body;
  Ref<Text> links;
  Ref<Image> agreeButton, declineButton;
  Ref<Text> agreeLabel, declineLabel;

  static void describe(TypeBuilder& t);
  void apply(const AdsConfiguration& configuration);
  void Agree();
  void Decline();
  void OpenUserAgreement();
  void OpenPrivacyPolicy();

 private:
  void answer(bool agreed);
  std::string userAgreementUrl, privacyPolicyUrl;
  bool answered = false;
};

}  // namespace wf
