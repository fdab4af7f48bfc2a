// The menu in the window, driven by a real mouse through xdotool: the whole journey
// from the splash to a won battle and back (with screenshots of every screen on the
// way), and Exit closing the game with status 0.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/frontend/journey_data.hpp"
#include "window_test_support.hpp"

namespace wf::test {
namespace {

bool haveXdotool() {
  return std::system("command -v xdotool >/dev/null 2>&1 && command -v import >/dev/null 2>&1") == 0;
}

/// Runs `script` (sh) beside the game (with --ads none in its arguments, so that the
/// house network's cards and its privacy question do not stand in the way of the clicks) under a virtual display; $GAME is the game's command
/// line, `shot NAME` saves the screen as NAME.png in $SHOTS and `click X Y` clicks there.
CommandResult driveWindow(const std::string& gameArgs, const std::string& script, const std::filesystem::path& shots) {
  const std::string body =
      "shot() { import -window root \"$SHOTS/$1.png\"; }\n"
      "click() { xdotool mousemove $1 $2 click 1; }\n" +
      std::string(WINGFIRE_BINARY) + " " + gameArgs + " & game=$!\n" +
      "xdotool search --sync --name Wingfire >/dev/null\n" + script + "\nwait $game; echo \"status $?\"\n";
  return runCommand(
      "env LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SHOTS=" +
      shellQuote(shots.string()) + " timeout 300 xvfb-run -a -n " + std::to_string(100 + getpid() % 500) +
      " -s '-screen 0 1280x720x24' sh -c " + shellQuote(body));
}

class MenuWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveXvfb() || !haveXdotool())
      GTEST_SKIP() << "xvfb-run, xdotool or ImageMagick's import is missing (scripts/deps.sh installs them)";
  }
  ScratchDir dir{"menu-e2e"};
};

// Exit, then Yes: the window closes and the game ends with status 0 by itself.
TEST_F(MenuWindow, ExitConfirmedClosesTheGameWithStatusZero) {
  const CommandResult r = driveWindow("--scene 1 --ads none --save-dir " + shellQuote(dir.path.string()),
                                      "sleep 4; click 220 507; sleep 1; click 510 439", dir.path);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("status 0"), std::string::npos) << r.output;
}

// Screens as a player sees them on the way (the clicks are where a player clicks:
// the buttons' places at 1280x720). WINGFIRE_SCREENSHOTS names a folder to keep them in
// (docs/screenshots/ has the ones the docs show). About a minute, labelled "long": the
// clicks are timed by the clock, so a machine too slow for a few frames a second would
// click before a screen is up.
TEST_F(MenuWindow, LongTheWholeJourneyByMouse) {
  const std::filesystem::path data = journeyData(dir.path), save = dir / "save";
  {
    Log quiet;
    auto store = PrefStore::open(save, quiet);
    store->setInts({{"lnxGkvcg659", 8000}, {"LevelsUnlocked", 3}});
  }
  const char* keep = std::getenv("WINGFIRE_SCREENSHOTS");
  const std::filesystem::path shots = keep && *keep ? std::filesystem::path(keep) : dir / "shots";
  std::filesystem::create_directories(shots);
  const std::string journey = R"(
    sleep 1.5; shot menu-splash
    sleep 6; shot menu-main
    click 220 412; sleep 1; shot menu-settings; click 640 573; sleep 0.5
    click 220 225; sleep 1; shot menu-loading; sleep 2.5; shot menu-levels
    click 110 479; sleep 3.5; shot menu-hangar-0
    for jet in 1 2 3 4; do click 1201 330; sleep 1.2; shot menu-hangar-$jet; done
    click 79 330; sleep 0.5; click 79 330; sleep 0.5
    click 1056 517; sleep 1; shot menu-bought
    click 1056 635; sleep 4
    xdotool keydown space; sleep 16; xdotool keyup space; shot menu-battle-won
    click 736 552; sleep 4; shot menu-back
    click 220 507; sleep 1; shot menu-exit; click 510 439)";
  const CommandResult r = driveWindow(
      "--data " + shellQuote(data.string()) + " --ads none --save-dir " + shellQuote(save.string()), journey, shots);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("status 0"), std::string::npos) << r.output;

  // The store: the Guardian bought and flown, the win's 1500 coins, no unlock (Menu).
  Log log;
  auto store = PrefStore::open(save, log);
  EXPECT_EQ(store->getInt("lnxGkvcg659", -1), 8000 - 7000 + 1500);
  EXPECT_EQ(store->getInt("Plane2", -1), 10);
  EXPECT_EQ(store->getInt("CurrentPlane", -1), 2);
  EXPECT_EQ(store->getInt("CurrentLevel", -1), 3);
  EXPECT_EQ(store->getInt("LevelsUnlocked", -1), 3);

  // Every screen was drawn, and each jet of the hangar looks different.
  for (const char* name : {"menu-splash", "menu-main", "menu-settings", "menu-loading", "menu-levels", "menu-bought",
                           "menu-battle-won", "menu-back", "menu-exit"}) {
    const Image img = Image::load(shots / (std::string(name) + ".png"));
    ASSERT_FALSE(img.empty()) << name;
    EXPECT_GT(img.distinctColours(), 20) << name;
  }
  std::vector<Image> jets;
  for (int i = 0; i < 5; ++i) jets.push_back(Image::load(shots / ("menu-hangar-" + std::to_string(i) + ".png")));
  for (int i = 0; i < 5; ++i) {
    ASSERT_FALSE(jets[static_cast<size_t>(i)].empty()) << i;
    for (int k = 0; k < i; ++k)
      EXPECT_GT(changedShare(jets[static_cast<size_t>(i)], jets[static_cast<size_t>(k)], 60), 0.02)
          << "jets " << k << " and " << i;
  }
}

}  // namespace
}  // namespace wf::test
