// Whole battles through the built binary's sim: a short battle won with the gun (waves,
// kills in slow motion, completion, the coins, Next into scene 2's next level), one lost
// in a crash (the failure screen, Restart), and scene 2 paused and resumed from the
// screen, the keys and the keyboard's focus, with the control settings written.
#include "engine/data/loader.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/mission/fixture.hpp"

namespace wf::test {
namespace {

const fs::path kMission = fs::path(WINGFIRE_TEST_DATA_DIR) / "mission";

/// Runs `wingfire sim` with these arguments and returns its report.
json simReport(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), "sim");
  args.insert(args.end(), {"--report", (dir / "report.json").string()});
  const RunResult r = runWingfire(args, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  return json::parse(readFile(dir / "report.json"), nullptr, false);
}

/// The frames (from 1) where a watched value changes, with its new value.
std::vector<std::pair<int, json>> changes(const json& values) {
  std::vector<std::pair<int, json>> out;
  for (size_t i = 0; i < values.size(); ++i)
    if (i == 0 || values[i] != values[i - 1]) out.emplace_back(static_cast<int>(i + 1), values[i]);
  return out;
}

std::vector<std::string> parameters(const json& report) {
  std::vector<std::string> out;
  for (const auto& e : report["analytics"]) out.push_back(e[1].get<std::string>() + " " + e[2].get<std::string>());
  return out;
}

TEST(BattleSim, AWonBattleSavesItsCoinsAndNextStartsTheNextLevel) {
  TempDir dir;
  const json r = simReport(
      dir, {"--scene-file", (kMission / "short_battle.json").string(), "--seconds", "15", "--input",
            (kMission / "win_input.json").string(), "--watch", "time.timeScale", "--watch", "time.gameTime", "--watch",
            "time.realTime", "--watch", "Levels/Straight.LevelController.spawnedEnemies", "--watch",
            "Levels/Straight/Route/CP2.transform.active", "--watch", "BattleUI/Complete.transform.active"});
  ASSERT_TRUE(r.is_object());
  const json& w = r["watch"];
  // The first checkpoint opens the second, and the wave comes out 1.5 s of game time apart.
  std::vector<double> spawnedAt;
  const json& spawned = w["Levels/Straight.LevelController.spawnedEnemies"];
  for (size_t i = 1; i < spawned.size() && !spawned[i].is_null(); ++i)
    if (spawned[i].get<int>() > spawned[i - 1].get<int>()) spawnedAt.push_back(w["time.gameTime"][i].get<double>());
  ASSERT_EQ(spawnedAt.size(), 2u);
  EXPECT_NEAR(spawnedAt[1] - spawnedAt[0], 1.5, 0.02);
  EXPECT_EQ(changes(w["Levels/Straight/Route/CP2.transform.active"])[1].second, true);

  // Each kill slows the game to half speed for 2 s of real time, with a vibration after 1 s.
  const auto scale = changes(w["time.timeScale"]);
  ASSERT_GE(scale.size(), 5u);
  for (size_t k : {1u, 3u}) {
    EXPECT_EQ(scale[k].second, 0.5);
    const double from = w["time.realTime"][static_cast<size_t>(scale[k].first - 1)].get<double>();
    const double to = w["time.realTime"][static_cast<size_t>(scale[k + 1].first - 1)].get<double>();
    EXPECT_NEAR(to - from, 2.0, 0.02);
  }
  EXPECT_EQ(r["device"], json::parse(R"([["vibrate"], ["vibrate"]])"));
  // The completion screen, then the freeze; Next stores the advance and opens scene 2.
  EXPECT_EQ(changes(w["BattleUI/Complete.transform.active"])[1].second, true);
  EXPECT_EQ(scale.back().second, 1.0) << "the new battle runs";
  EXPECT_EQ(scale[scale.size() - 2].second, 0.0);
  EXPECT_EQ(parameters(r),
            (std::vector<std::string>{"Started Level01", "ResumeClicked Level01", "Completed Level01",
                                      "NextClicked Level01", "Started Level11", "ResumeClicked Level11"}));
  EXPECT_EQ(r["prefs"]["lnxGkvcg659"], 1500);
  EXPECT_EQ(r["prefs"]["CurrentLevel"], 1);
  EXPECT_EQ(r["prefs"]["LevelsUnlocked"], 1);
  EXPECT_EQ(r["scene"], 2);
}

TEST(BattleSim, ACrashEndsInTheFailureScreenAndRestartPlaysTheLevelAgain) {
  TempDir dir;
  const json r =
      simReport(dir, {"--scene-file", (kMission / "short_battle.json").string(), "--pref", "CurrentLevel=1",
                      "--seconds", "6", "--input", (kMission / "lose_input.json").string(), "--watch", "time.timeScale",
                      "--watch", "BattleUI/Failed.transform.active", "--watch", "time.gameTime"});
  ASSERT_TRUE(r.is_object());
  const json& w = r["watch"];
  const auto failed = changes(w["BattleUI/Failed.transform.active"]);
  const auto scale = changes(w["time.timeScale"]);
  ASSERT_GE(failed.size(), 2u);
  ASSERT_GE(scale.size(), 2u);
  EXPECT_EQ(failed[1].second, true);
  EXPECT_EQ(scale[1].second, 0.0);
  const double shownAt = w["time.gameTime"][static_cast<size_t>(failed[1].first - 1)].get<double>();
  const double frozenAt = w["time.gameTime"][static_cast<size_t>(scale[1].first - 1)].get<double>();
  EXPECT_NEAR(frozenAt - shownAt, 0.125, 0.02);
  // Without an advertising manager the revive button does nothing; Restart leaves.
  EXPECT_EQ(parameters(r),
            (std::vector<std::string>{"Started Level11", "ResumeClicked Level11", "Failed Level11",
                                      "RestartClicked Level11", "Started Level11", "ResumeClicked Level11"}));
  EXPECT_EQ(r["scene"], 2);
  EXPECT_FALSE(r["prefs"].contains("lnxGkvcg659"));
}

TEST(BattleSim, TheBattleIsPausedAndResumedFromTheScreenTheKeysAndTheFocus) {
  TempDir dir;
  const std::vector<std::string> watched = {"time.timeScale", "BattleUI/HUD.transform.active",
                                            "BattleUI/Pause.transform.active", "BattleUI/HUD/Joystick.transform.active",
                                            "BattleUI/Pause/Box/Invert/Label.Text.text"};
  std::vector<std::string> args = {"--scene", "2",       "--seconds",
                                   "6",       "--input", (kMission / "pause_input.json").string()};
  for (const auto& p : watched) args.insert(args.end(), {"--watch", p});
  const json r = simReport(dir, args);
  ASSERT_TRUE(r.is_object());
  const json& w = r["watch"];
  auto at = [&](int frame) {
    std::vector<std::string> row;
    for (const auto& p : watched) row.push_back(w[p][static_cast<size_t>(frame - 1)].dump());
    return row;
  };
  using Row = std::vector<std::string>;
  // scale, HUD, pause screen, stick, inversion label
  EXPECT_EQ(at(29), (Row{"1.0", "true", "false", "false", "\"INVERT CONTROLS\""}));
  EXPECT_EQ(at(34), (Row{"1.0", "false", "true", "false", "\"INVERT CONTROLS\""})) << "the pause waits 0.1 s";
  EXPECT_EQ(at(40), (Row{"0.0", "false", "true", "false", "\"INVERT CONTROLS\""}));
  EXPECT_EQ(at(65), (Row{"1.0", "true", "false", "true", "\"INVERT CONTROLS\""})) << "the joystick button";
  EXPECT_EQ(at(100), (Row{"0.0", "false", "true", "false", "\"INVERT CONTROLS\""}))
      << "the pause key (the stick hides with the HUD)";
  EXPECT_EQ(at(125), (Row{"1.0", "true", "false", "true", "\"RESET CONTROLS\""})) << "the inversion button";
  EXPECT_EQ(at(185), (Row{"1.0", "true", "false", "false", "\"RESET CONTROLS\""})) << "the touch pad button";
  EXPECT_EQ(at(250), (Row{"0.0", "false", "true", "false", "\"RESET CONTROLS\""})) << "the pause key";
  EXPECT_EQ(at(275), (Row{"1.0", "true", "false", "false", "\"RESET CONTROLS\""})) << "Esc resumes";
  EXPECT_EQ(at(310), (Row{"0.0", "true", "false", "false", "\"RESET CONTROLS\""})) << "paused and resumed within 0.1 s";
  EXPECT_EQ(at(335), (Row{"0.0", "false", "true", "false", "\"RESET CONTROLS\""})) << "the pause screen again";
  EXPECT_EQ(parameters(r),
            (std::vector<std::string>{"Started Level01", "ResumeClicked Level01", "PauseClicked Level01",
                                      "ResumeClicked Level01", "PauseClicked Level01", "ResumeClicked Level01",
                                      "PauseClicked Level01", "ResumeClicked Level01", "PauseClicked Level01",
                                      "ResumeClicked Level01", "ResumeClicked Level01", "PauseClicked Level01",
                                      "PauseClicked Level01", "MainMenuClicked Level01"}))
      << "the pause pressed while frozen ends its real-time wait too";
  EXPECT_EQ(r["prefs"]["ControlsInvert"], 1001);
  EXPECT_EQ(r["prefs"]["IsJoyStick"], 0);
  EXPECT_EQ(r["scene"], 1) << "Menu, reached by the focus, leaves for the menu";
  // Each pause asks the scene's advertising manager, whose SDK no menu initialised.
  const json& log = r["log"];
  EXPECT_EQ(std::count(log.begin(), log.end(), "Interstitial Not Loaded"), 6) << log.dump();
  EXPECT_EQ(log.size(), 6u) << log.dump();
}

}  // namespace
}  // namespace wf::test
