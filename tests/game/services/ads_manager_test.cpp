// The advertising manager's rules on the house network in each fill mode: one manager for
// the run, shows of what is not loaded, the reward flow and who gets the reward, the banner,
// the retries, the privacy dialog, and the game behind a shown advertisement.
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/services/fixture.hpp"
#include "services/house_ad_cards.hpp"
#include "services/reward_ad_listener.hpp"
#include "services/simulated_ads_sdk.hpp"
#include "services/web_links.hpp"

namespace wf::test {
namespace {

TEST_F(AdsTest, TheFirstManagerStaysForTheRunAndALaterOneRemovesItsObject) {
  open(json::array({{{"name", "Ads2"}, {"components", json::array({{{"type", "AdsInAppManager"}}})}}}));
  AdsInAppManager* first = &ads();
  EXPECT_EQ(&first->object(), world().find("Ads"));
  EXPECT_EQ(world().find("Ads2"), nullptr);
  // The next scene brings its own manager; the first one survives the load and stays.
  open();
  EXPECT_EQ(&ads(), first);
  EXPECT_EQ(world().find("Panel") != nullptr, true);
  int managers = 0;
  for (auto& root : world().roots())
    if (root->getComponent<AdsInAppManager>()) ++managers;
  EXPECT_EQ(managers, 1);
}

// Nothing loaded: before initialisation, with no SDK, a network that never fills or one
// that never initialises. Shows are no-ops; the rewarded caller is still stored.
TEST_F(AdsTest, ShowingWhatIsNotLoadedDoesNothingButSayItForTheInterstitial) {
  struct Case {
    const char* name;
    std::optional<AdFill> fill;
    bool initialize;
  } cases[] = {{"fill, not initialised", AdFill::Fill, false},
               {"no SDK", std::nullopt, true},
               {"none", AdFill::None, true},
               {"fail", AdFill::Fail, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart(c.fill);
    open();
    if (c.initialize) initialize();
    ads().ShowInterstitial();
    ads().ShowRewardedAds(&demo());
    runFor(6);
    EXPECT_EQ(logged("Interstitial Not Loaded"), 1);
    EXPECT_EQ(logged("Interstitial Showing"), 0);
    EXPECT_EQ(shownAd("HouseInterstitial"), nullptr);
    EXPECT_EQ(shownAd("HouseRewarded"), nullptr);
    EXPECT_EQ(ads().rewardListener(), &demo());
    EXPECT_EQ(logged("Reward has been Given"), 0);
  }
}

TEST_F(AdsTest, AnInterstitialShowsClosesAfterThreeSecondsAndTheNextOneLoads) {
  open();
  initialize();
  ads().ShowInterstitial();
  EXPECT_EQ(logged("Interstitial Showing"), 1);
  frame();
  Object* card = shownAd("HouseInterstitial");
  ASSERT_NE(card, nullptr);
  Object* close = card->find("Card/Close");
  EXPECT_FALSE(close->activeSelf());
  EXPECT_EQ(card->find("Card/Countdown")->getComponent<Text>()->text(), "You can close this in 3");
  EXPECT_FALSE(card->find("Card/Tip")->getComponent<Text>()->text().empty());
  // Too early: the close does nothing.
  card->getComponent<HouseAdCard>()->Close();
  runFor(2.9);
  EXPECT_NE(shownAd("HouseInterstitial"), nullptr);
  EXPECT_FALSE(close->activeSelf());
  runFor(0.2);
  EXPECT_TRUE(close->activeSelf());
  card->getComponent<HouseAdCard>()->Close();
  runFor(0.1);
  EXPECT_EQ(shownAd("HouseInterstitial"), nullptr);
  EXPECT_EQ(logged("Interstitial closed"), 1);
  EXPECT_EQ(logged("Loading Interstitial"), 2) << "the closing asks for the next one";
  EXPECT_FALSE(sdk().interstitial().isLoaded());
  runFor(0.6);
  EXPECT_TRUE(sdk().interstitial().isLoaded());
}

// The reward flow, with the listener kept until the next ShowRewardedAds.
TEST_F(AdsTest, ARewardedAdPaysItsListenerWhenItsCountdownRunsOutAndNothingWhenSkipped) {
  open();
  initialize();
  ads().ShowRewardedAds(&demo());
  frame();
  Object* card = shownAd("HouseRewarded");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->find("Card/Countdown/Label")->getComponent<Text>()->text(), "Reward in 5");
  EXPECT_TRUE(card->find("Card/Close")->activeSelf()) << "it can be skipped at any time";
  runFor(4.8);
  EXPECT_EQ(logged("Reward has been Given"), 0);
  runFor(0.4);
  EXPECT_EQ(logged("Reward has been Given"), 1);
  EXPECT_EQ(shownAd("HouseRewarded"), nullptr);
  EXPECT_EQ(logged("Rewarded ad closed"), 1);
  runFor(0.6);
  ASSERT_TRUE(sdk().rewarded().isLoaded()) << "the closing loaded the next one";

  // Skipped with Esc: closed with no reward; the stored listener hears nothing.
  ads().ShowRewardedAds(&demo());
  runFor(1);
  ASSERT_NE(shownAd("HouseRewarded"), nullptr);
  engine().input().setKey("Cancel", true);
  frame();
  engine().input().setKey("Cancel", false);
  frame();
  EXPECT_EQ(shownAd("HouseRewarded"), nullptr);
  runFor(6);
  EXPECT_EQ(logged("Reward has been Given"), 1);
  EXPECT_EQ(logged("Rewarded ad closed"), 2);
  EXPECT_EQ(ads().rewardListener(), &demo()) << "kept until the next ShowRewardedAds";
}

// A caller that is no listener, and a listener destroyed while its advertisement is up
// (a battle left meanwhile): the advertisement shows, the reward reaches nobody.
TEST_F(AdsTest, ARewardWithNoLiveListenerIsDropped) {
  for (bool destroyListener : {false, true}) {
    SCOPED_TRACE(destroyListener ? "destroyed listener" : "caller is no listener");
    restart(AdFill::Fill);
    open();
    initialize();
    ads().ShowRewardedAds(destroyListener ? static_cast<Component*>(&demo()) : &other());
    frame();
    EXPECT_NE(shownAd("HouseRewarded"), nullptr);
    if (destroyListener) world().destroy(world().find("Panel"));
    runFor(5.2);
    EXPECT_EQ(ads().rewardListener(), nullptr);
    EXPECT_EQ(logged("Rewarded ad earned its reward; no listener, dropped"), 1);
    EXPECT_EQ(logged("Reward has been Given"), 0);
  }
}

TEST_F(AdsTest, TheBannerComesAfterInitialisationAndShowBannerRequestsOneWhenThereIsNone) {
  open(json::array(), {{"showBannerOnInit", false}});
  ads().HideBanner();  // no banner: nothing happens
  initialize();
  EXPECT_EQ(ads().banner(), nullptr);
  EXPECT_EQ(logged("Requesting Banner"), 0);
  ads().ShowBanner();
  EXPECT_EQ(logged("Requesting Banner"), 1);
  runFor(0.6);
  Object* strip = shownAd("HouseBanner");
  ASSERT_NE(strip, nullptr);
  ads().HideBanner();
  EXPECT_EQ(shownAd("HouseBanner"), nullptr);
  ads().ShowBanner();
  EXPECT_NE(shownAd("HouseBanner"), nullptr);
  EXPECT_EQ(logged("Requesting Banner"), 1) << "the view there is shown again";
  EXPECT_EQ(sdk().bannerCount(), 1u);
}

// Every failure asks again at once, answered a frame later; a run of the menu (one more
// InitializeAdsSdk each visit) neither doubles the reward nor the banners.
TEST_F(AdsTest, AFlakyNetworkIsRetriedUntilEverythingLoadsAndARewardIsPaidOnce) {
  restart(AdFill::Flaky);
  open();
  network_->failRate = 0.6f;
  sdk().failRate = 0.6f;
  for (int visit = 0; visit < 3; ++visit) {
    ads().InitializeAdsSdk();
    runFor(0.5);
  }
  runFor(10);
  EXPECT_TRUE(sdk().initialized());
  EXPECT_TRUE(sdk().interstitial().isLoaded());
  EXPECT_TRUE(sdk().rewarded().isLoaded());
  EXPECT_EQ(sdk().bannerCount(), 1u) << "each failed banner replaced by one new view";
  EXPECT_NE(shownAd("HouseBanner"), nullptr);
  const auto& lines = engine().log().lines();
  const auto loadFailures = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("Interstitial failed to load", 0) == 0 || l.rfind("Rewarded ad failed to load", 0) == 0;
  });
  EXPECT_GT(loadFailures, 0) << "the seed gives some failures to retry";
  sdk().failRate = 0;
  ads().ShowRewardedAds(&demo());
  runFor(5.5);
  EXPECT_EQ(logged("Reward has been Given"), 1);
}

TEST_F(AdsTest, APermanentlyFailingSdkKeepsReinitialisingWithABoundedLog) {
  restart(AdFill::Fail);
  open();
  ads().InitializeAdsSdk();
  runFor(60);  // 3600 attempts, one a frame
  const size_t linesAfterAMinute = engine().log().lines().size();
  runFor(60);
  EXPECT_EQ(engine().log().lines().size(), linesAfterAMinute);
  EXPECT_LE(linesAfterAMinute, 2u * Log::kVerbatimRepeats + 2);
  EXPECT_LE(sdk().pendingEvents(), 1u);
  const std::string& last = engine().log().lines().back();
  EXPECT_EQ(last.rfind("Ads SDK initialisation failed; initialising again (repeated ", 0), 0u) << last;
  ads().ShowInterstitial();
  EXPECT_EQ(logged("Interstitial Not Loaded"), 1);
}

TEST_F(AdsTest, ThePrivacyDialogIsAskedOnceWithTheColoursOfTheConfiguration) {
  restart(AdFill::Fill, /*privacyAnswered=*/false);
  open();
  ads().InitializeAdsSdk();
  runFor(1);
  Object* dialog = shownAd("HousePrivacyDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(sdk().initialized()) << "initialisation waits for the answer";
  auto color = [&](const char* path) {
    Object* o = dialog->find(path);
    if (auto* t = o->getComponent<Text>()) return t->color();
    return o->getComponent<Image>()->color();
  };
  EXPECT_EQ(color("Box/TitleBar"), (Color{0, 1, 0, 1}));
  EXPECT_EQ(color("Box/TitleBar/Title"), (Color{0, 0, 0, 1}));
  EXPECT_EQ(color("Box"), (Color{1, 1, 1, 1}));
  EXPECT_EQ(color("Box/Body"), (Color{0, 0, 0, 1}));
  EXPECT_EQ(color("Box/Agree"), (Color{0, 0, 1, 1}));
  EXPECT_EQ(color("Box/Agree/Label"), (Color{1, 1, 1, 1}));
  dialog->getComponent<HousePrivacyDialog>()->OpenPrivacyPolicy();
  EXPECT_EQ(engine().device().requests().back().argument, links::privacyPolicy());
  dialog->getComponent<HousePrivacyDialog>()->Decline();
  runFor(1);
  EXPECT_EQ(engine().prefs().getInt(SimulatedAdsSdk::kPrivacyKey, 0), SimulatedAdsSdk::kDeclined);
  EXPECT_TRUE(sdk().initialized());
  EXPECT_EQ(shownAd("HousePrivacyDialog"), nullptr);
  // The next start of the menu does not ask again.
  ads().InitializeAdsSdk();
  runFor(1);
  EXPECT_EQ(shownAd("HousePrivacyDialog"), nullptr);
}

// The game behind a card takes no input: no touches, keys or axes for its components,
// no pointer, hotkey or scripted press for the screens behind.
TEST_F(AdsTest, TheGameBehindAShownAdvertisementReceivesNoInput) {
  json hud = {
      {"name", "Hud"},
      {"components", json::array({{{"type", "Canvas"}}})},
      {"children",
       json::array({{{"name", "Fire"}, {"template", "UiButton"}, {"overrides", {{"Button", {{"hotkey", "Fire"}}}}}}})}};
  open(json::array({hud}));
  initialize();
  Button* fire = world().find("Hud/Fire")->getComponent<Button>();
  Input& in = engine().input();
  auto pressEverything = [&] {
    in.setKey("Fire", true);
    in.setAxis("Horizontal", 0.5f);
    in.touchDown(3, {640, 360});
    engine().ui().queuePress("Hud/Fire", UiSystem::PressKind::Click);
    frame();
    in.setKey("Fire", false);
    in.touchUp(3, {640, 360});
    frame();
    frame();
  };
  ads().ShowInterstitial();
  frame();
  pressEverything();
  EXPECT_EQ(fire->clicks(), 0);
  EXPECT_EQ(logged("button Hud/Fire not pressable (behind a modal screen)"), 1);
  in.setKey("Fire", true);
  in.touchDown(4, {100, 100});
  frame();
  EXPECT_FALSE(in.key("Fire"));
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_EQ(in.rawTouches().size(), 1u);
  in.setKey("Fire", false);
  in.touchUp(4, {100, 100});
  runFor(3.1);
  shownAd("HouseInterstitial")->getComponent<HouseAdCard>()->Close();
  runFor(0.1);
  pressEverything();
  EXPECT_GE(fire->clicks(), 2) << "the hotkey and the scripted press reach it again";
  EXPECT_EQ(in.axis("Horizontal"), 0.5f);
}

// The SDK's contract: an event comes in a frame after the call that caused it, never
// inside the call, and a request under way answers a second request too.
TEST(SimulatedAdsSdk, AnswersInALaterFrameNeverInsideTheCall) {
  Time time;
  SimulatedAdsSdk sdk(AdFill::Fail, 1, time, nullptr, nullptr);
  int answers = 0;
  sdk.addInitializedHandler([&](bool ok, const std::string&) {
    EXPECT_FALSE(ok);
    ++answers;
    sdk.initialize();  // again at once, as the manager does
  });
  time.beginFrame(16667);
  sdk.initialize();
  sdk.initialize();
  sdk.update();
  EXPECT_EQ(answers, 0) << "not in the frame of the call";
  for (int f = 1; f <= 5; ++f) {
    time.beginFrame(16667);
    sdk.update();
    EXPECT_EQ(answers, f) << "one answer a frame, however often it was asked";
  }
}

}  // namespace
}  // namespace wf::test
