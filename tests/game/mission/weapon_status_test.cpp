// The weapon status display: the icon of the current weapon, the reloading notice and
// its percentage, and the player's controls switched on in play and off once lost.
#include <cmath>
#include <limits>
#include <regex>

#include "engine/data/loader.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/mission/fixture.hpp"

namespace wf::test {
namespace {

class WeaponStatus : public BattleTest {
 protected:
  void SetUp() override {
    LevelSpec plan;
    plan.total = 3;
    open({plan});
    frame();
  }
  WeaponController& rack() { return *player()->getComponent<WeaponController>(); }
  WeaponLauncher& weapon(int i) { return *rack().launchers[static_cast<size_t>(i)]; }
  /// Puts weapon `i` into a reload with `remaining` of it still to run.
  void reloading(int i, float remaining) {
    weapon(i).ammo = 0;
    weapon(i).reloadRemaining = remaining;
  }
  /// One GUI pass, with nothing else of the frame moving the launchers' fields.
  void pass() { engine().world().findObjectOfType<GameUI>()->onGui(); }
  bool notice() { return shown("HUD/Reload"); }
};

TEST_F(WeaponStatus, TheReloadTextIsTheShareDoneInWholePercentHeldToNinetyNine) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float remaining;
    const char* text;
  } cases[] = {{0.25f, "RELOADING 75%"},   {1, "RELOADING 0%"},   {0.999f, "RELOADING 0%"},
               {0.0001f, "RELOADING 99%"}, {inf, "RELOADING 0%"}, {std::nanf(""), "RELOADING 0%"},
               {-inf, "RELOADING 99%"}};
  for (const Case& c : cases) EXPECT_EQ(GameUI::ReloadText(c.remaining), c.text) << c.remaining;
}

TEST_F(WeaponStatus, TheNoticeFollowsTheCurrentWeapon) {
  reloading(0, 0.25f);
  pass();
  EXPECT_TRUE(notice());
  EXPECT_EQ(text("HUD/Reload/Text"), "RELOADING 75%");
  // A reload in its first frame, its fraction not yet worked out: hidden.
  reloading(0, 0);
  pass();
  EXPECT_FALSE(notice());
  // Switching from a reloading gun to a loaded pod hides it; to an endless weapon keeps it.
  reloading(0, 0.5f);
  pass();
  rack().currentWeapon = 1;
  pass();
  EXPECT_FALSE(notice());
  rack().currentWeapon = 0;
  pass();
  EXPECT_TRUE(notice());
  rack().currentWeapon = 2;
  reloading(2, 0.5f);
  pass();
  EXPECT_TRUE(notice()) << "an endless weapon neither shows nor hides it";
  EXPECT_EQ(text("HUD/Reload/Text"), "RELOADING 50%");
}

TEST_F(WeaponStatus, TheIconFollowsEveryWeaponChange) {
  const char* icons[] = {"HUD/Weapon/Gun", "HUD/Weapon/Missile", "HUD/Weapon/Rocket"};
  for (int current : {1, 2, 0, 1}) {
    rack().currentWeapon = current;
    pass();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(icons[i]), i == current) << current << " " << i;
  }
}

TEST_F(WeaponStatus, OnceTheBattleIsLostTheControlsStayOff) {
  auto* controls = player()->getComponent<PlayerController>();
  ASSERT_TRUE(controls->controlsEnabled);
  battle().GameOver();
  for (int f = 0; f < 3; ++f) {
    controls->controlsEnabled = true;  // whoever switches them on
    frame();
    EXPECT_FALSE(controls->controlsEnabled);
  }
  reloading(0, 0.5f);
  frame();
  EXPECT_FALSE(notice()) << "nothing else is updated";
}

TEST_F(WeaponStatus, AJetReplacedInPlayIsFoundAgain) {
  engine().world().destroy(player());
  frames(2);
  find("RevivalPoint")->setActive(true);
  auto* controls = player()->getComponent<PlayerController>();
  controls->controlsEnabled = false;
  frames(2);
  EXPECT_TRUE(controls->controlsEnabled);
  reloading(0, 0.25f);
  pass();
  EXPECT_TRUE(notice()) << "the new jet's rack is read";
}

// A weapon with no reload time: its fraction is not a number or infinite while it
// reloads, and the notice never shows a percentage outside 0..99.
TEST_F(WeaponStatus, AReloadOfNoLengthShowsASanePercentage) {
  WeaponLauncher& gun = weapon(0);
  gun.reloadTime = 0;
  gun.fireInterval = 0;
  const std::regex sane("RELOADING [0-9]{1,2}%");
  for (int f = 0; f < 30; ++f) {
    rack().LaunchWeapon();
    frame();
    if (notice()) {
      EXPECT_TRUE(std::regex_match(text("HUD/Reload/Text"), sane)) << text("HUD/Reload/Text");
    }
  }
}

}  // namespace
}  // namespace wf::test
