// The skirmish (scene 3): endless waves with a score, the pause screen, and the failure
// screen that leads back to a new skirmish or the menu.
#include "combat/damage_info.hpp"
#include "engine/scene/tag.hpp"
#include "fixture.hpp"
#include "frontend/skirmish_manager.hpp"

namespace wf::test {
namespace {

class Skirmish : public GameDataTest {
 protected:
  void SetUp() override {
    open(3);
    frame();
  }
  SkirmishManager& skirmish() { return get<SkirmishManager>("Skirmish"); }
  /// The enemy jets up now (the turrets stay put).
  std::vector<Object*> jets() {
    std::vector<Object*> out;
    engine.world().forEachWithTag(internTag("Enemy"), [&](Object& o) {
      if (!o.destroyPending() && o.name().rfind("Turret", 0) != 0) out.push_back(&o);
    });
    return out;
  }
  void shootDown(Object& o) { o.sendMessage(kApplyDamage, DamageInfo{100000, find("Player")->ref()}); }
};

// Each wave is one jet larger; every kill scores 100 times the wave's number; the next
// wave comes 4 s after the last jet of the one before went down.
TEST_F(Skirmish, WavesGrowAndKillsScoreByTheWave) {
  int expectScore = 0;
  for (int wave = 1; wave <= 3; ++wave) {
    SCOPED_TRACE(wave);
    EXPECT_EQ(skirmish().currentWave(), wave);
    EXPECT_TRUE(shown("Skirmish/HUD/WaveBanner"));
    EXPECT_EQ(textOf("Skirmish/HUD/WaveBanner/Text"), "WAVE " + std::to_string(wave));
    const std::vector<Object*> up = jets();
    ASSERT_EQ(static_cast<int>(up.size()), 2 + wave) << "the scene's three jets, then one more each time";
    for (Object* j : up) {
      shootDown(*j);
      expectScore += 100 * wave;
    }
    frame();
    EXPECT_EQ(skirmish().currentScore(), expectScore);
    EXPECT_EQ(textOf("Skirmish/HUD/Board/Score"), "SCORE " + std::to_string(expectScore));
    seconds(4);
    EXPECT_EQ(skirmish().currentWave(), wave) << "the next wave waits 4 s";
    seconds(0.1);
  }
  EXPECT_EQ(textOf("Skirmish/HUD/Board/Wave"), "WAVE 4");
}

TEST_F(Skirmish, PauseFreezesAndEscResumes) {
  press("Skirmish/HUD/Pause");
  EXPECT_TRUE(shown("Skirmish/Pause"));
  EXPECT_FALSE(shown("Skirmish/HUD"));
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
  key(kCancelKey);
  EXPECT_FALSE(shown("Skirmish/Pause"));
  EXPECT_TRUE(shown("Skirmish/HUD"));
  EXPECT_EQ(engine.time().timeScale(), 1.0f);

  press("Skirmish/HUD/Pause");
  press("Skirmish/Pause/Box/Menu");
  frame();
  EXPECT_EQ(engine.currentScene(), 1);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

// A lost jet brings up the failure screen with the score, frozen; the player can start
// again or leave for the menu, by pointer or keys.
TEST_F(Skirmish, ALostJetEndsInTheFailureScreenWithAWayOut) {
  shootDown(*jets().front());
  frame();
  at("Player").sendMessage(kApplyDamage, DamageInfo{100000, {}});
  seconds(1.9);
  EXPECT_FALSE(shown("Skirmish/Failed")) << "the wreck falls for 2 s first";
  seconds(0.2);
  EXPECT_TRUE(shown("Skirmish/Failed"));
  EXPECT_FALSE(shown("Skirmish/HUD"));
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_EQ(textOf("Skirmish/Failed/Box/Result"), "SCORE 100 - WAVE 1");
  press("Skirmish/HUD/Pause");  // gone with the HUD: nothing happens
  EXPECT_TRUE(shown("Skirmish/Failed"));

  key(kSubmitKey);  // the focus starts on Try again
  frame();
  EXPECT_EQ(engine.currentScene(), 3);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_EQ(skirmish().currentScore(), 0) << "a fresh skirmish";
  EXPECT_EQ(skirmish().currentWave(), 1);
}

}  // namespace
}  // namespace wf::test
