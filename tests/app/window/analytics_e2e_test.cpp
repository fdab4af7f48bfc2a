// The analytics file of a scripted window session: the battle started, paused from its
// screen and resumed writes its events in order as JSON lines to
// $XDG_STATE_HOME/wingfire/analytics.jsonl, and a relative XDG_STATE_HOME is ignored for
// ~/.local/state.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "window_test_support.hpp"

namespace wf::test {
namespace {

std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

TEST(WindowAnalytics, AScriptedBattleWritesItsEventsInOrder) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh installs it)";
  ScratchDir dir{"analytics"};
  const auto script = dir / "pause.json";
  // Well apart, so that frames come between them on a loaded machine too.
  std::ofstream(script) << R"({"events": [{"time": 2, "button": "BattleUI/HUD/Pause"},
                                          {"time": 4, "button": "BattleUI/Pause/Box/Resume"}]})";
  const std::string args = "--scene 2 --seed 1 --size 320x180 --ads none --quit-after 5.5 --save-dir " +
                           shellQuote((dir / "save").string()) + " --input " + shellQuote(script.string());
  CommandResult r = runCommand(underXvfb(args, "XDG_STATE_HOME=" + shellQuote((dir / "state").string())));
  ASSERT_EQ(r.status, 0) << r.output;

  const auto lines = readLines(dir / "state/wingfire/analytics.jsonl");
  ASSERT_EQ(lines.size(), 4u);
  std::vector<std::string> seen;
  double last = 0;
  for (const auto& l : lines) {
    ASSERT_TRUE(l.is_object()) << l;
    EXPECT_EQ(l.size(), 4u) << l;
    seen.push_back(l["event"].get<std::string>() + "/" + l["parameter"].get<std::string>() + "/" +
                   l["value"].get<std::string>());
    EXPECT_GE(l["t"].get<double>(), last);
    last = l["t"].get<double>();
  }
  // The start's two events first, in either order; then the pause and the resume (on a
  // machine so loaded that both presses land in one frame, the resume is written before
  // the pause sequence's report, which the sim tests cover).
  std::sort(seen.begin(), seen.begin() + 2);
  std::sort(seen.begin() + 2, seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "LevelDesignEvents/ResumeClicked/Level01", "LevelProgression/Started/Level01",
                      "LevelDesignEvents/PauseClicked/Level01", "LevelDesignEvents/ResumeClicked/Level01"}));
  EXPECT_GT(lines[2]["t"].get<double>(), 2.0) << "seconds since the window started";

  // A relative XDG_STATE_HOME counts as unset: the file goes under $HOME.
  CommandResult again =
      runCommand("cd " + shellQuote(dir.path.string()) + " && " +
                 underXvfb("--scene 2 --seed 1 --size 320x180 --ads none --quit-after 0.5 --save-dir save",
                           "XDG_STATE_HOME=relative HOME=" + shellQuote((dir / "home").string())));
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "relative"));
  EXPECT_EQ(readLines(dir / "home/.local/state/wingfire/analytics.jsonl").size(), 2u);
}

}  // namespace
}  // namespace wf::test
