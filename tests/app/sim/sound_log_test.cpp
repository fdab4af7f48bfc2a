// The sound of a scripted battle, from the sim's --sound-log: the battle theme from the
// start, the kills' blasts heard from afar, the menus' clicks, and the sound standing
// still while the game is paused, frozen on the completion screen and held under the
// rewarded card (with the window's manners: --ad-pacing on).
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "support/files.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;

TEST(SoundLog, AScriptedBattleHasItsThemeBlastsAndClicksAndIsStillUnderPauseAndCards) {
  TempDir dir;
  // Fire held from the start wins the battle; a pause from 0.5 s to 2 s; the double-coins
  // card from 10 s to its end at 15 s.
  writeJson(dir / "input.json", json::parse(R"({"events": [
    {"frame": 2, "button": "AdsBoot/Init"}, {"frame": 5, "key": "Fire", "down": true},
    {"time": 0.5, "button": "BattleUI/HUD/Pause"}, {"time": 2, "button": "BattleUI/Pause/Box/Resume"},
    {"time": 10, "button": "BattleUI/Complete/Box/DoubleCoins"}]})"));
  const fs::path battle = fs::path(WINGFIRE_TEST_DATA_DIR) / "services" / "ad_battle.json";
  const RunResult r =
      runWingfire({"sim", "--scene-file", battle.string(), "--ads", "fill", "--ad-pacing", "on", "--pref",
                   "HouseAdsPrivacyChoice=1", "--seconds", "17", "--input", (dir / "input.json").string(),
                   "--sound-log", "--report", (dir / "report.json").string()},
                  dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const json sound = json::parse(readFile(dir / "report.json"))["sound"];
  const json& plays = sound["plays"];
  auto played = [&](const std::string& clip) {
    return std::find_if(plays.begin(), plays.end(), [&](const json& p) { return p["clip"] == clip; });
  };
  ASSERT_NE(played("music_battle"), plays.end());
  EXPECT_EQ((*played("music_battle"))["channel"], "Music");
  EXPECT_LE((*played("music_battle"))["frame"].get<int>(), 1) << "from the start";
  const long blasts = std::count_if(plays.begin(), plays.end(), [](const json& p) {
    return p["clip"] == "explosion" && p["gain"].get<double>() > 0.1;  // heard, a few hundred units away
  });
  EXPECT_EQ(blasts, 2) << "both kills";
  EXPECT_NE(played("ui_back"), plays.end()) << "Resume is the pause screen's way back";
  EXPECT_NE(played("ui_confirm"), plays.end()) << "Double coins";
  EXPECT_EQ(std::count_if(plays.begin(), plays.end(), [](const json& p) { return p["channel"] == "Interface"; }), 2)
      << "the HUD's pause button, in no panel, makes no click";

  // When the sound stood still: [from, to) in real time, and whether it was held silent.
  struct Span {
    double from, to;
    bool held;
  };
  std::vector<Span> still;
  for (const json& s : sound["stillness"]) {
    const double t = s["time"];
    if (!still.empty() && still.back().to < 0) still.back().to = t;
    if (s["worldStill"].get<bool>() || s["held"].get<bool>()) still.push_back({t, -1, s["held"]});
  }
  ASSERT_EQ(still.size(), 4u) << sound["stillness"];
  EXPECT_NEAR(still[0].from, 0.6, 0.05) << "the pause, once its 0.1 s have passed";
  EXPECT_NEAR(still[0].to, 2.0, 0.05);
  EXPECT_FALSE(still[0].held) << "the pause screen's clicks and music go on";
  EXPECT_TRUE(still[2].held) << "the rewarded card";
  EXPECT_NEAR(still[2].from, 10.0, 0.05);
  EXPECT_NEAR(still[2].to, 15.0, 0.05);
  // Nothing of the world starts while it stands still.
  for (const json& p : plays) {
    if (p["channel"] != "Effects" && p["channel"] != "Engine") continue;
    const double t = p["time"];
    for (const Span& s : still) EXPECT_FALSE(t > s.from + 0.02 && (s.to < 0 || t < s.to - 0.02)) << p;
  }
}

}  // namespace
}  // namespace wf::test
