// The house network's manners, the window's default: interstitials paced (none before the
// first battle or in the run's first three minutes, then at most one every three minutes)
// and reported as not loaded meanwhile; the game held still and silent while a card is up;
// and the rewarded offers saying when there is no video to watch.
#include "engine/audio/audio_components.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/ui/text.hpp"
#include "game/services/fixture.hpp"
#include "services/house_ad_cards.hpp"
#include "services/interstitial_pacing.hpp"
#include "services/reward_offer.hpp"

namespace wf::test {
namespace {

TEST(InterstitialPacing, HoldsBackUntilTheFirstBattleAndThreeMinutesThenOneEveryThree) {
  struct Step {
    const char* what;
    int scene;   // the scene the run is in
    double now;  // run time, seconds
    bool allowed;
    bool closeOne;  // an interstitial ends at `now` (after the check)
  } steps[] = {
      {"the menu, early", 1, 10, false, false},
      {"the menu after the grace: no battle yet (the first Play press)", 1, 200, false, false},
      {"the first battle, inside the grace", 2, 100, false, false},
      {"the first battle past the grace", 2, 180, true, true},
      {"a minute after it", 1, 240, false, false},
      {"just short of three minutes after it", 2, 359.9, false, false},
      {"three minutes after it", 2, 360, true, true},
      {"back in the menu, three minutes later", 1, 540, true, false},
  };
  InterstitialPacing pacing;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    pacing.sceneIs(s.scene);
    EXPECT_EQ(pacing.allows(s.now), s.allowed);
    if (s.closeOne) pacing.closed(s.now);
  }
}

class AdManners : public AdsTest {
 protected:
  /// A network with its manners; `paced` false leaves only the hold under cards.
  void mannered(bool paced) {
    restart(AdFill::Fill);
    network_->holdUnderCards = true;
    network_->paceInterstitials = paced;
  }
  /// A looping sound of the world and one of the menu, playing.
  void sounds() {
    auto source = [](const char* name, const char* channel) {
      return json{{"name", name},
                  {"components",
                   json::array({{{"type", "AudioSource"}, {"clip", "engine"}, {"loop", true}, {"channel", channel}}})}};
    };
    open(json::array({source("Drone", "Engine"), source("Tune", "Music")}));
  }
  VoiceMix mixOf(const char* object) {
    const AudioSource* s = world().find(object)->getComponent<AudioSource>();
    for (const AudioVoiceInfo& v : engine().audio().voices())
      if (v.source == s) return v.mix;
    ADD_FAILURE() << object << " is not playing";
    return {};
  }
};

TEST_F(AdManners, APacedInterstitialIsNotLoadedUntilTheFirstBattleAndTheGrace) {
  mannered(true);
  open();
  initialize();
  EXPECT_FALSE(sdk().interstitial().isLoaded()) << "loaded, but held back";
  ads().ShowInterstitial();
  EXPECT_EQ(logged("Interstitial Not Loaded"), 1);
  frame();
  EXPECT_EQ(shownAd("HouseInterstitial"), nullptr);
  // The rewarded advertisement is the player's own choice: never held back.
  EXPECT_TRUE(sdk().rewarded().isLoaded());
  // Past the grace but still no battle: held back.
  runFor(180);
  EXPECT_FALSE(sdk().interstitial().isLoaded());
  sdk().sceneIs(2);
  EXPECT_TRUE(sdk().interstitial().isLoaded());
}

TEST_F(AdManners, WhileACardIsUpGameTimeStandsStillAndNothingIsHeard) {
  mannered(false);
  sounds();
  initialize();
  runFor(0.5);
  const double before = engine().time().now();
  EXPECT_GT(mixOf("Drone").gain, 0);
  ads().ShowInterstitial();
  runFor(1);
  ASSERT_NE(shownAd("HouseInterstitial"), nullptr);
  EXPECT_EQ(engine().time().now(), before);
  EXPECT_EQ(engine().time().timeScale(), 1) << "the game's own scale is left as it wrote it";
  for (const char* s : {"Drone", "Tune"}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(mixOf(s).gain, 0);
    EXPECT_EQ(mixOf(s).pitch, 0) << "held where it was";
  }
  runFor(2.5);
  shownAd("HouseInterstitial")->getComponent<HouseAdCard>()->Close();
  runFor(0.5);
  EXPECT_EQ(shownAd("HouseInterstitial"), nullptr);
  EXPECT_GT(engine().time().now(), before);
  EXPECT_GT(mixOf("Drone").gain, 0);
}

// The pause and end screens (time scale 0): the world's sounds hold, the music plays on.
TEST_F(AdManners, AtAStandstillTheWorldsSoundsHoldAndTheMusicPlaysOn) {
  restart(AdFill::None);
  sounds();
  engine().time().setTimeScale(0);
  runFor(0.5);
  EXPECT_EQ(mixOf("Drone").pitch, 0);
  EXPECT_GT(mixOf("Drone").gain, 0) << "held, not muted: it goes on from there";
  EXPECT_GT(mixOf("Tune").pitch, 0);
  engine().time().setTimeScale(1);
  frame();
  EXPECT_GT(mixOf("Drone").pitch, 0);
}

// The offers read from the manager: with nothing loaded they say so and dim; once the
// rewarded advertisement is loaded they read as made.
TEST_F(AdManners, ARewardedOfferSaysWhenThereIsNoVideo) {
  restart(AdFill::Fill);
  const json button = {
      {"name", "Revive"},
      {"components", json::array({{{"type", "RewardOffer"}}})},
      {"children",
       json::array({{{"name", "Label"}, {"components", json::array({{{"type", "Text"}, {"text", "REVIVE"}}})}}})}};
  open(json::array({button}));
  frame();
  Text* label = world().find("Revive/Label")->getComponent<Text>();
  EXPECT_EQ(label->text(), "No video right now") << "not initialised yet";
  const Color dim = label->color();
  initialize();
  EXPECT_EQ(label->text(), "REVIVE");
  EXPECT_GT(label->color().r, dim.r);
  ads().ShowRewardedAds(&demo());
  runFor(0.1);
  EXPECT_EQ(label->text(), "No video right now") << "the one loaded is on screen";
}

}  // namespace
}  // namespace wf::test
