// A battle played in the window through an input script (frame times from the clock) is
// kept as a replay, and the headless sim plays it back to the same end.
#include <gtest/gtest.h>

#include "app/window/window_test_support.hpp"

namespace wf::test {
namespace {

TEST(ReplayWindow, AWindowBattleReplaysHeadlessToTheSameEnd) {
  if (!haveXvfb()) GTEST_SKIP() << "no xvfb-run";
  ScratchDir dir{"replay-e2e"};
  const auto script = dir / "script.json";
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    std::fputs(R"({"events": [
      {"frame": 20, "key": "Fire", "down": true},
      {"frame": 60, "axis": "Horizontal", "value": 0.6},
      {"frame": 90, "drag": {"id": 0, "from": [300, 300], "to": [420, 260], "frames": 30}},
      {"frame": 130, "key": "Fire", "down": false},
      {"frame": 140, "axis": "Vertical", "value": -0.4},
      {"frame": 150, "key": "Pause", "down": true}, {"frame": 152, "key": "Pause", "down": false},
      {"frame": 200, "key": "Pause", "down": true}, {"frame": 202, "key": "Pause", "down": false},
      {"frame": 220, "acceleration": [0.2, 0, -0.9]}]})",
               f);
    std::fclose(f);
  }
  const CommandResult played =
      runCommand(underXvfb("--scene 2 --ads none --quit-after 5 --input " + shellQuote(script.string()) +
                           " --save-dir " + shellQuote(dir.path.string())));
  ASSERT_EQ(played.status, 0) << played.output;
  std::vector<std::filesystem::path> replays;
  for (auto& e : std::filesystem::directory_iterator(dir / "replays")) replays.push_back(e.path());
  ASSERT_EQ(replays.size(), 1u);
  const CommandResult again =
      runCommand(wingfire() + " sim --replay " + shellQuote(replays[0].string()) + " --report /dev/null");
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find("matches the recording"), std::string::npos) << again.output;
}

// From the splash through the menu, the level list and the hangar into the battle (the
// taps are where a player taps at 1280x720, timed by frames at a fixed 60 a second): the
// battle entered by a load replays too, with the menu's advertising manager carried over.
TEST(ReplayWindow, LongABattleEnteredFromTheMenuReplaysHeadless) {
  if (!haveXvfb()) GTEST_SKIP() << "no xvfb-run";
  ScratchDir dir{"replay-menu-e2e"};
  const std::string script = std::string(WINGFIRE_TEST_DATA_DIR) + "/replays/menu_battle_input.json";
  const CommandResult played = runCommand(underXvfb(
      "--scene 0 --ads none --fixed-fps 60 --input " + shellQuote(script) + " --save-dir " +
      shellQuote(dir.path.string()) + " --screenshot " + shellQuote((dir / "end.png").string()) + " --after 40"));
  ASSERT_EQ(played.status, 0) << played.output;
  std::vector<std::filesystem::path> replays;
  for (auto& e : std::filesystem::directory_iterator(dir / "replays")) replays.push_back(e.path());
  ASSERT_EQ(replays.size(), 1u);
  const CommandResult again =
      runCommand(wingfire() + " sim --replay " + shellQuote(replays[0].string()) + " --report /dev/null");
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find("matches the recording"), std::string::npos) << again.output;
}

}  // namespace
}  // namespace wf::test
