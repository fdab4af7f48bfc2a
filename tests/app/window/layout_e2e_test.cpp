// The layout follows the real drawable size: with fullscreen saved, --size 800x600 opens
// an 800x600 window laid out for it, and a real mouse click lands on what is drawn
// there (EXIT, then YES, closes the game).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "window_test_support.hpp"

namespace wf::test {
namespace {

TEST(WindowLayout, ASizeGivenWithFullscreenSavedLaysOutInTheWindowAndClicksLandOnWhatIsDrawn) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is missing (scripts/deps.sh installs it)";
  ScratchDir dir("layout");
  const auto save = dir / "save";
  {
    Log quiet;
    PrefStore::open(save, quiet)->setInt("Settings.Fullscreen", 1);
  }
  const std::string game = "--scene 1 --ads none --size 800x600 --save-dir " + shellQuote(save.string());
  const auto shot = dir / "menu.png";
  const CommandResult r =
      runCommand(underXvfb(game + " --fixed-fps 30 --after 3 --screenshot " + shellQuote(shot.string())));
  ASSERT_EQ(r.status, 0) << r.output;
  const Image img = Image::load(shot);
  EXPECT_EQ(img.width, 800);
  EXPECT_EQ(img.height, 600);
  // EXIT's red where the 800x600 layout puts it (38, 303, 200 x 40).
  const Rgb exit = img.mean(60, 313, 150, 20);
  EXPECT_GT(exit.r, exit.g + 60) << "EXIT is drawn where the window's layout has it";

  if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xdotool is not installed (scripts/deps.sh installs it)";
  // Clicks in the window's own coordinates, where EXIT and then YES are drawn.
  const std::string script = wingfire() + " " + game +
                             " & w=$(xdotool search --sync --name Wingfire | head -1); sleep 4;"
                             " xdotool mousemove --window $w 138 323 click 1; sleep 1;"
                             " xdotool mousemove --window $w 319 351 click 1; wait $!; echo \"status $?\"";
  const CommandResult c = runCommand(
      "env LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 timeout 60 xvfb-run -a -n " +
      std::to_string(100 + getpid() % 500) + " -s '-screen 0 1280x720x24' sh -c " + shellQuote(script));
  EXPECT_NE(c.output.find("status 0"), std::string::npos) << "EXIT then YES did not close the game:\n" << c.output;
}

}  // namespace
}  // namespace wf::test
