// The battle screens: the start, the pause, completion and failure sequences and their
// timing, leaving the battle, the rewards, the control settings, the health bars and
// the control buttons, through the real screens of data/templates/battle_ui.json.
#include "engine/data/loader.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "flight/camera_effects.hpp"
#include "flight/flight_view.hpp"
#include "game/mission/fixture.hpp"

namespace wf::test {
namespace {

class Screens : public BattleTest {
 protected:
  /// A battle with enemies left, so nothing completes by itself.
  void openBattle(bool withAds = false) {
    LevelSpec plan;
    plan.total = 3;
    plan.placed = 3;
    open({plan}, withAds);
  }
};

TEST_F(Screens, EveryBattleStartShowsTheHudUnpausedWithOneResume) {
  struct Case {
    float scaleBefore;
    int stored;  // "IsJoyStick"; -1: absent
    bool joystick;
    int written;
  } cases[] = {{0, -1, false, 0}, {0.5f, 10, true, 10}, {1, 1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    restart();
    engine().time().setTimeScale(c.scaleBefore);
    if (c.stored >= 0) engine().prefs().setInt("IsJoyStick", c.stored);
    openBattle();
    frame();
    EXPECT_EQ(scale(), 1);
    EXPECT_EQ(events("ResumeClicked"), 1);
    EXPECT_TRUE(shown("HUD"));
    EXPECT_FALSE(shown("Pause"));
    EXPECT_EQ(shown("HUD/Joystick"), c.joystick);
    EXPECT_EQ(player()->getComponent<PlayerController>()->joystickControl, c.joystick);
    EXPECT_EQ(pref("IsJoyStick"), c.written);
  }
}

// Each sequence runs to its end whatever is pressed meanwhile. The pause's wait counts
// real time, the completion's and the failure's game time.
TEST_F(Screens, ThePauseFreezesTheGameATenthOfASecondLater) {
  openBattle();
  frame();
  screens().PauseGame();
  EXPECT_FALSE(shown("HUD"));
  EXPECT_TRUE(shown("Pause"));
  runFor(0.08);
  EXPECT_EQ(scale(), 1);
  runFor(0.04);
  EXPECT_EQ(scale(), 0);
  EXPECT_EQ(eventList().back(), "LevelDesignEvents/PauseClicked/Level01");
  screens().ResumeGame();
  EXPECT_EQ(scale(), 1);
  EXPECT_TRUE(shown("HUD"));
  EXPECT_FALSE(shown("Pause"));

  // Pause and resume within 0.1 s: the game freezes behind the HUD.
  screens().PauseGame();
  runFor(0.04);
  screens().ResumeGame();
  runFor(0.1);
  EXPECT_EQ(scale(), 0);
  EXPECT_TRUE(shown("HUD"));
  EXPECT_FALSE(shown("Pause"));
  const auto list = eventList();
  EXPECT_EQ(
      std::vector<std::string>(list.end() - 2, list.end()),
      (std::vector<std::string>{"LevelDesignEvents/ResumeClicked/Level01", "LevelDesignEvents/PauseClicked/Level01"}));

  // Frozen like that, pausing and resuming again lets the game run on: the pause's short
  // wait counts real time, so it ends although game time stands still.
  screens().PauseGame();
  frames(6);
  EXPECT_EQ(eventList().back(), "LevelDesignEvents/PauseClicked/Level01");
  screens().ResumeGame();
  frames(10);
  EXPECT_EQ(scale(), 1);
  EXPECT_TRUE(shown("HUD"));
}

TEST_F(Screens, CompletionShowsItsScreenAddsTheFixedCoinsThenFreezes) {
  engine().prefs().setInt("lnxGkvcg659", 200);
  openBattle();
  frame();
  battle().AddScore(700);
  engine().time().setTimeScale(1);
  const double start = now();
  screens().LevelComplete();
  runFor(0.98);
  EXPECT_FALSE(shown("Complete"));
  EXPECT_EQ(pref("lnxGkvcg659"), 200);
  runFor(0.04);
  EXPECT_TRUE(shown("Complete"));
  EXPECT_FALSE(shown("HUD"));
  EXPECT_EQ(pref("lnxGkvcg659"), 1700) << "1500, whatever the battle coins";
  EXPECT_EQ(events("Completed"), 0);
  runFor(1);
  EXPECT_NEAR(now() - start, 1.625, 0.021);
  EXPECT_EQ(scale(), 0);
  EXPECT_EQ(eventList().back(), "LevelProgression/Completed/Level01");
}

TEST_F(Screens, ThePlayersDeathEndsInTheFailureScreenWithAtMostOneInterstitial) {
  openBattle(/*withAds=*/true);
  frame();
  for (int death = 1; death <= 2; ++death) {
    SCOPED_TRACE(death);
    Object* jet = player();
    kill(jet);
    frame();
    EXPECT_EQ(engine().world().findObjectOfType<GameUI>()->battleState, 1);
    const double start = now();
    runFor(1.1);
    EXPECT_TRUE(shown("Failed"));
    EXPECT_FALSE(shown("HUD"));
    runFor(0.1);
    EXPECT_NEAR(now() - start, 1.125, 0.021);
    EXPECT_EQ(scale(), 0);
    EXPECT_EQ(events("Failed"), death);
    EXPECT_EQ(logged("Interstitial Not Loaded"), 1) << "one failure interstitial per battle";
    // The reward of a revival ad brings a new jet and the HUD back.
    screens().RevivePlayerAD();
    screens().OnRewardAdCompleted();
    EXPECT_EQ(scale(), 1);
    frame();
  }
}

TEST_F(Screens, LeavingTheBattle) {
  struct Case {
    void (UIManager::*press)();
    const char* event;
    const char* scene;
    float scaleAfter;  // from 0 on the screen
  } cases[] = {
      {&UIManager::Restart, "LevelDesignEvents/RestartClicked/Level31", "no scene 2", 1},
      {&UIManager::Menu, "LevelDesignEvents/MainMenuClicked/Level31", "no scene 1", 1},
      {&UIManager::NextLevel, "LevelDesignEvents/NextClicked/Level31", "no scene 2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    restart();
    engine().prefs().setInt("CurrentLevel", 3);
    engine().prefs().setInt("LevelsUnlocked", 5);
    open(std::vector<LevelSpec>(4, LevelSpec{.total = 3}));
    frame();
    engine().time().setTimeScale(0);
    (screens().*c.press)();
    EXPECT_EQ(eventList().back(), c.event) << "tagged with the level played";
    frame();
    EXPECT_EQ(scale(), c.scaleAfter);
    ASSERT_FALSE(engine().log().lines().empty());
    EXPECT_EQ(engine().log().lines().back().rfind(c.scene, 0), 0u) << engine().log().lines().back();
    const bool next = c.press == &UIManager::NextLevel;
    EXPECT_EQ(pref("CurrentLevel"), next ? 4 : 3);
    EXPECT_EQ(pref("LevelsUnlocked"), next ? 6 : 5);
  }
}

TEST_F(Screens, RewardsReviveThePlayerOrDoubleTheCoins) {
  engine().prefs().setInt("lnxGkvcg659", 100);
  openBattle();
  frame();
  battle().AddScore(300);
  // Revive: the failure screen goes, the HUD and a new jet come, time runs.
  kill(player());
  runFor(1.5);
  ASSERT_EQ(scale(), 0);
  screens().RevivePlayerAD();  // no advertising manager: only the request is noted
  frame();
  EXPECT_TRUE(shown("Failed"));
  screens().OnRewardAdCompleted();
  EXPECT_EQ(logged("Reward Revive Should Be Given"), 1);
  EXPECT_EQ(scale(), 1);
  EXPECT_FALSE(shown("Failed"));
  EXPECT_FALSE(shown("Failed/Box/Revive"));
  EXPECT_TRUE(shown("HUD"));
  ASSERT_NE(player(), nullptr);
  EXPECT_EQ(player()->position(), (Vec3{0, 80, -100}));

  // Double coins: 1500 more, the three texts filled, the button hidden; the request
  // stays, so a later reward grants it again.
  screens().DoubleCoinsAD();
  screens().OnRewardAdCompleted();
  EXPECT_EQ(logged("Reward Double Coins Should Be Given"), 1);
  EXPECT_EQ(pref("lnxGkvcg659"), 1600);
  EXPECT_EQ(text("Complete/Box/LevelCoins"), "Level Coins: 1500");
  EXPECT_EQ(text("Complete/Box/BattleCoins"), "Battle Coins: 300");
  EXPECT_EQ(text("Complete/Box/TotalCoins"), "Total Coins: 1600");
  EXPECT_FALSE(find("BattleUI/Complete/Box/DoubleCoins")->activeSelf());
  screens().OnRewardAdCompleted();
  EXPECT_EQ(pref("lnxGkvcg659"), 3100);
}

TEST_F(Screens, TheControlSettingsWriteTheStoreAndResume) {
  openBattle();
  frame();
  const int resumes = events("ResumeClicked");
  screens().UserControlsInvert();
  EXPECT_EQ(pref("ControlsInvert"), 1001);
  EXPECT_EQ(text("Pause/Box/Invert/Label"), "RESET CONTROLS");
  screens().UserControlsInvert();
  EXPECT_EQ(pref("ControlsInvert"), 0);
  EXPECT_EQ(text("Pause/Box/Invert/Label"), "INVERT CONTROLS");
  screens().JoystickControl();
  EXPECT_EQ(pref("IsJoyStick"), 10);
  EXPECT_TRUE(shown("HUD/Joystick"));
  EXPECT_TRUE(player()->getComponent<PlayerController>()->joystickControl);
  screens().TouchPadControls();
  EXPECT_EQ(pref("IsJoyStick"), 0);
  EXPECT_FALSE(shown("HUD/Joystick"));
  EXPECT_EQ(events("ResumeClicked"), resumes + 4);

  // Without a PlayerController in the scene the scheme buttons store nothing.
  engine().world().destroy(player());
  frame();
  screens().JoystickControl();
  EXPECT_EQ(pref("IsJoyStick"), 0);
  EXPECT_EQ(events("ResumeClicked"), resumes + 5);
}

TEST_F(Screens, TheInversionLabelStartsFromTheStore) {
  for (int stored : {1, 1001}) {
    SCOPED_TRACE(stored);
    restart();
    engine().prefs().setInt("ControlsInvert", stored);
    openBattle();
    frame();
    EXPECT_EQ(text("Pause/Box/Invert/Label"), stored == 1001 ? "RESET CONTROLS" : "INVERT CONTROLS");
  }
}

TEST_F(Screens, TheHealthBarShowsHitPointsOverAHundredAndTheTrailFollowsPerFrame) {
  openBattle();
  frame();
  auto* hp = player()->getComponent<DamageManager>();
  Image* bar = find("BattleUI/HUD/Health/Fill")->getComponent<Image>();
  Image* trail = find("BattleUI/HUD/Health/Trail")->getComponent<Image>();
  hp->hitPoints = 250;
  frame();
  EXPECT_EQ(bar->fillAmount(), 1);
  hp->hitPoints = 50;
  frame();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
  hp->hitPoints = 100;
  frame();
  EXPECT_EQ(trail->fillAmount(), 1) << "a gain at once";
  hp->hitPoints = 60;
  for (int f = 1; f <= 28; ++f) {
    frame(0.001);  // per frame, not per second
    if (f == 26) {
      EXPECT_NEAR(trail->fillAmount(), 0.61f, 1e-5);
    }
    if (f == 27) {
      EXPECT_NEAR(trail->fillAmount(), 0.595f, 1e-5);
    }
  }
  EXPECT_FLOAT_EQ(trail->fillAmount(), 0.6f);
}

TEST_F(Screens, TheControlButtonsDriveThePlayersJetAndDoNothingWithoutOne) {
  openBattle();
  frame();
  auto* controls = player()->getComponent<PlayerController>();
  auto* shake = find("ChaseCamera")->getComponent<ShakeThisCamera>();
  screens().StartShooting();
  EXPECT_TRUE(controls->isFiring());
  EXPECT_TRUE(shake->shaking);
  screens().EndShooting();
  EXPECT_FALSE(controls->isFiring());
  EXPECT_FALSE(shake->shaking);
  screens().IncreaseSpeed();
  EXPECT_TRUE(controls->isBoosting());
  screens().NormalSpeed();
  EXPECT_FALSE(controls->isBoosting());
  find("BattleUI/HUD/Reload")->setActive(true);
  screens().WeaponChange();
  EXPECT_EQ(player()->getComponent<WeaponController>()->currentWeapon, 1);
  EXPECT_FALSE(shown("HUD/Reload"));
  auto* view = find("ChaseCamera")->getComponent<FlightView>();
  Object* cockpit = engine().world().createObject("Cockpit", player());
  cockpit->addComponent<Camera>();
  view->AddCamera(cockpit);
  const int cameraBefore = view->current();
  screens().CameraChange();
  EXPECT_NE(view->current(), cameraBefore);

  // Between a death and a revival every one of them does nothing.
  kill(player());
  frame();
  for (auto press : {&UIManager::StartShooting, &UIManager::EndShooting, &UIManager::IncreaseSpeed,
                     &UIManager::NormalSpeed, &UIManager::WeaponChange, &UIManager::CameraChange})
    (screens().*press)();
  EXPECT_EQ(view->current(), cameraBefore + 1);
  EXPECT_FALSE(shake->shaking);
}

// The desktop keys act through the HUD's buttons in a battle: one press of "Weapon" is
// one weapon on (not two, as if the jet's own key handling ran as well), and "Fire"
// shakes the camera as the fire button does.
TEST_F(Screens, TheDesktopKeysGoThroughTheHudButtons) {
  openBattle();
  frames(2);
  auto press = [&](const char* key, bool down) {
    engine().input().setKey(key, down);
    frame();
  };
  press("Weapon", true);
  press("Weapon", false);
  EXPECT_EQ(player()->getComponent<WeaponController>()->currentWeapon, 1);
  press("Fire", true);
  EXPECT_TRUE(player()->getComponent<PlayerController>()->isFiring());
  EXPECT_TRUE(find("ChaseCamera")->getComponent<ShakeThisCamera>()->shaking);
  press("Fire", false);
  EXPECT_FALSE(player()->getComponent<PlayerController>()->isFiring());
}

}  // namespace
}  // namespace wf::test
