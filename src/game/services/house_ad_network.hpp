#pragma once
// The run's advertising SDK as a component: the app puts one on an object that survives
// scene loads (the window and the sim, by --ads), and the advertising manager finds it
// as the scene's AdsSdkProvider. It owns the simulated SDK, runs its deliveries once a
// frame and puts its advertisements on the screen from the card templates of
// data/templates/house_ads.json, as children of its own object: "HouseInterstitial",
// "HouseRewarded", "HouseBanner" and "HousePrivacyDialog".
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.hpp"
#include "services/simulated_ads_sdk.hpp"

namespace wf {

class Engine;

class HouseAdNetwork : public Component, public AdsSdkProvider, public AdPresenter {
 public:
  AdFill fill = AdFill::Fill;
  float failRate = 0.3f;
  /// Manners (the window's default; off in the sim unless asked, so the screens' flows
  /// stay as they are tested): interstitials paced (InterstitialPacing), and the game
  /// held still and silent while a card has the screen, as a phone does when an
  /// advertisement takes it.
  bool paceInterstitials = false;
  bool holdUnderCards = false;
  /// What the interstitial cards say, one after another.
  std::vector<std::string> tips{
      "Fire in short bursts: the gun's belt runs out, and it reloads before it fires again.",
      "A missile locks once the target stays ahead of your nose. Watch for the lock mark.",
      "Lost? The waypoint mark at the edge of the screen points to the next checkpoint.",
      "Ten levels, five jets: clear a level to unlock the next and earn coins for the hangar.",
      "Try the joystick in the pause menu, and invert the controls there if you like.",
      "New to flying? TRAINING on the main menu takes you through it in four short steps."};
  /// What the banner strip says, changing with each new banner.
  std::vector<std::string> bannerLines{"WINGFIRE: ten levels to clear", "New jets wait in the hangar",
                                       "Double your coins after a won battle"};

  static void describe(TypeBuilder& t);
  void update() override;

  AdsSdk& adsSdk() override { return sdk(); }
  SimulatedAdsSdk& sdk();

  // AdPresenter
  bool presentCard(AdKind kind) override;
  void setBannerShown(bool shown) override;
  bool askPrivacy(const AdsConfiguration& configuration) override;

  /// From the cards: the card on screen has gone.
  void cardFinished(Object& card, AdKind kind, bool rewardEarned);
  void privacyAnswered(Object& dialog, bool agreed);

  /// Puts a network of this fill on a new object that survives scene loads (before the
  /// first scene opens, so the scene's manager finds it).
  static HouseAdNetwork* install(Engine& engine, AdFill fill, bool mannered = false);

 private:
  Object* spawn(const char* templateName);
  void hold(bool on);

  std::unique_ptr<SimulatedAdsSdk> sdk_;
  Ref<Object> banner_;
  size_t nextTip_ = 0, nextBannerLine_ = 0;
  int cardsUp_ = 0;
};

}  // namespace wf
