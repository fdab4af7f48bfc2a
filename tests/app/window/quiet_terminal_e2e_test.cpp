// The terminal of a player who started the game from one: a won battle's log lines (the
// kills' counts, "Level Complete should be called") go to $XDG_STATE_HOME/wingfire/log.txt and not to the terminal, which
// shows only warnings and our own messages, unless --verbose asks for every line.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "window_test_support.hpp"

namespace wf::test {
namespace {

TEST(QuietTerminal, TheGamesLogGoesToItsFileAndTheTerminalOnlyWithVerbose) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is missing (scripts/deps.sh installs it)";
  ScratchDir dir("quiet-terminal");
  const auto script = dir / "fire.json";
  std::ofstream(script) << nlohmann::json{{"events", {{{"frame", 5}, {"key", "Fire"}, {"down", true}}}}}.dump();
  const std::string env = "XDG_STATE_HOME=" + shellQuote((dir / "state").string()) +
                          " XDG_DATA_HOME=" + shellQuote((dir / "data").string());
  const std::string battle = std::string(WINGFIRE_TEST_DATA_DIR) + "/services/ad_battle.json";  // won by the held gun
  const std::string args = "--scene-file " + shellQuote(battle) +
                           " --ads none --seed 1 --size 320x180 --fixed-fps 60 --quit-after 8 --input " +
                           shellQuote(script.string());
  const std::string kill = "Total Enemies currentlllly";
  const auto logFile = dir / "state/wingfire/log.txt";

  const CommandResult quiet = runCommand(underXvfb(args, env));
  ASSERT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find(kill), std::string::npos) << quiet.output;
  std::ifstream in(logFile);
  const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find(kill), std::string::npos) << "the file keeps every line:\n" << logged;

  const CommandResult verbose = runCommand(underXvfb(args + " --verbose", env));
  ASSERT_EQ(verbose.status, 0) << verbose.output;
  EXPECT_NE(verbose.output.find(kill), std::string::npos) << verbose.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "state/wingfire/log.txt.1")) << "the first run's file is kept aside";
}

}  // namespace
}  // namespace wf::test
