// The pause screen's toggles show their state on screen: with the touch pad and normal
// controls, TOUCH PAD is lit and JOYSTICK and INVERT are not; with the joystick and
// inverted controls the other way round. Two runs of the window, one screenshot each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "window_test_support.hpp"

namespace wf::test {
namespace {

// The buttons' places on the 1280x720 pause screen (inside, clear of the labels).
struct Place {
  const char* name;
  int x, y;
} const kTouchPad{"TOUCH PAD", 460, 362}, kJoystick{"JOYSTICK", 652, 362}, kInvert{"INVERT", 460, 466};

TEST(PauseToggles, TheirTwoStatesDifferOnScreen) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is missing (scripts/deps.sh installs it)";
  ScratchDir dir("toggles");
  std::ofstream(dir / "pause.json") << R"({"events": [{"time": 2.0, "button": "BattleUI/HUD/Pause"}]})";
  const char* keep = std::getenv("WINGFIRE_SCREENSHOTS");
  auto shotOf = [&](const char* name, std::vector<std::pair<std::string, int32_t>> prefs) {
    const auto save = dir / name;
    {
      Log quiet;
      auto store = PrefStore::open(save, quiet);
      for (auto& [k, v] : prefs) store->setInt(k, v);
    }
    const auto shot =
        (keep && *keep ? std::filesystem::path(keep) : dir.path) / (std::string("pause-toggles-") + name + ".png");
    const CommandResult r = runCommand(underXvfb(
        "--scene 2 --ads none --seed 1 --fixed-fps 30 --after 3 --save-dir " + shellQuote(save.string()) + " --input " +
        shellQuote((dir / "pause.json").string()) + " --screenshot " + shellQuote(shot.string())));
    EXPECT_EQ(r.status, 0) << r.output;
    return Image::load(shot);
  };
  const Image normal = shotOf("off", {}), changed = shotOf("on", {{"IsJoyStick", 10}, {"ControlsInvert", 1001}});
  ASSERT_FALSE(normal.empty());
  ASSERT_FALSE(changed.empty());
  auto lit = [](const Image& img, const Place& p) {
    const Rgb c = img.mean(p.x, p.y, 16, 40);
    return c.g > c.b + 40;  // the lit green, not the dimmed blue
  };
  for (const Place& p : {kTouchPad, kJoystick, kInvert}) {
    SCOPED_TRACE(p.name);
    const bool litFirst = std::string(p.name) == kTouchPad.name;
    EXPECT_EQ(lit(normal, p), litFirst);
    EXPECT_EQ(lit(changed, p), !litFirst);
  }
}

}  // namespace
}  // namespace wf::test
