// The advertising flows of a battle through the built binary's sim, with the house network
// filling (--ads fill) and with nothing ever loaded (--ads none): the pause interstitial, a
// death revived by a rewarded advertisement and a second death, and a won battle's coins
// doubled. The scene is the mission's short battle with the manager and a button that
// initialises it (tests/data/services/ad_battle.json).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "support/files.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;
const fs::path kBattle = fs::path(WINGFIRE_TEST_DATA_DIR) / "services" / "ad_battle.json";

struct SimRun {
  json report;
  int count(const std::string& line) const {
    const auto& log = report["log"];
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
  /// The frame (from 0) at a time of real time (seconds).
  size_t frameAt(double seconds) const {
    const auto& times = report["watch"]["time.realTime"];
    size_t i = 0;
    while (i + 1 < times.size() && times[i].get<double>() < seconds) ++i;
    return i;
  }
  json at(const std::string& watch, double seconds) const { return report["watch"][watch][frameAt(seconds)]; }
  /// The first frame from `seconds` on where the watched value is `value`.
  size_t firstFrom(double seconds, const std::string& watch, const json& value) const {
    const auto& values = report["watch"][watch];
    size_t i = frameAt(seconds);
    while (i + 1 < values.size() && values[i] != value) ++i;
    return i;
  }
};

/// Runs the ad battle for `seconds` with the fill, the level and these input events
/// (after the initialising press), watching real time and `watches`.
SimRun runBattle(const std::string& fill, int level, double seconds, json events, std::vector<std::string> watches) {
  TempDir dir;
  events.insert(events.begin(), json{{"frame", 2}, {"button", "AdsBoot/Init"}});
  writeJson(dir / "input.json", {{"events", events}});
  std::vector<std::string> args{"sim",
                                "--scene-file",
                                kBattle.string(),
                                "--ads",
                                fill,
                                "--seconds",
                                std::to_string(seconds),
                                "--pref",
                                "CurrentLevel=" + std::to_string(level),
                                "--pref",
                                "HouseAdsPrivacyChoice=1",
                                "--input",
                                (dir / "input.json").string(),
                                "--report",
                                (dir / "report.json").string(),
                                "--watch",
                                "time.realTime"};
  for (auto& w : watches) args.insert(args.end(), {"--watch", w});
  const RunResult r = runWingfire(args, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  return {json::parse(readFile(dir / "report.json"), nullptr, false)};
}

TEST(AdsSim, ThePauseAsksForAnInterstitial) {
  for (const char* fill : {"fill", "none"}) {
    SCOPED_TRACE(fill);
    const SimRun run = runBattle(fill, 0, 3, json::array({{{"time", 2}, {"button", "BattleUI/HUD/Pause"}}}),
                                 {"HouseAds/HouseInterstitial.transform.active"});
    const bool filled = std::string(fill) == "fill";
    EXPECT_EQ(run.count("Interstitial Showing"), filled ? 1 : 0);
    EXPECT_EQ(run.count("Interstitial Not Loaded"), filled ? 0 : 1);
    EXPECT_EQ(run.at("HouseAds/HouseInterstitial.transform.active", 2.9), filled ? json(true) : json(nullptr));
  }
}

// Level 1 crashes at once; the revival point is low and nose down, so the revived jet
// crashes too. The failure interstitial is closed after its 3 s, then Revive is pressed.
TEST(AdsSim, ADeathIsRevivedByARewardedAdOnceAndTheSecondDeathHasNoInterstitial) {
  const json events = json::array({{{"time", 5.5}, {"button", "HouseAds/HouseInterstitial/Card/Close"}},
                                   {{"time", 6}, {"button", "BattleUI/Failed/Box/Revive"}}});
  const std::vector<std::string> watches{
      "BattleUI/Failed.transform.active", "BattleUI/Failed/Box/Revive.transform.active",
      "tag:Player[0].transform.position", "ChaseCamera.FlightView.target",
      "ChaseCamera.transform.position",   "HouseAds/HouseRewarded.transform.active"};
  const SimRun fill = runBattle("fill", 1, 15, events, watches);
  EXPECT_EQ(fill.at("BattleUI/Failed.transform.active", 4), true);
  EXPECT_EQ(fill.at("HouseAds/HouseRewarded.transform.active", 8), true) << "the rewarded card counts down";
  EXPECT_EQ(fill.at("BattleUI/Failed.transform.active", 8), true);
  // Paid at 11 s: a new jet at the revival point, followed by the chase camera.
  EXPECT_EQ(fill.count("Reward Revive Should Be Given"), 1);
  const size_t revival = fill.firstFrom(8, "BattleUI/Failed.transform.active", false);
  EXPECT_NEAR(fill.report["watch"]["time.realTime"][revival].get<double>(), 11, 0.1);
  const json revived = fill.report["watch"]["tag:Player[0].transform.position"][revival];
  ASSERT_TRUE(revived.is_array()) << revived;
  EXPECT_NEAR(revived[0].get<double>(), 0, 1.5);
  EXPECT_NEAR(revived[1].get<double>(), 60, 1.5);
  EXPECT_NEAR(revived[2].get<double>(), 0, 1.5);
  EXPECT_TRUE(fill.at("ChaseCamera.FlightView.target", 4).is_null()) << "the wreck is gone";
  EXPECT_FALSE(fill.report["watch"]["ChaseCamera.FlightView.target"][revival].is_null());
  const json jet = fill.report["watch"]["tag:Player[0].transform.position"][revival + 30];
  const json camera = fill.report["watch"]["ChaseCamera.transform.position"][revival + 30];
  double d2 = 0;
  for (int k = 0; k < 3; ++k) d2 += std::pow(jet[k].get<double>() - camera[k].get<double>(), 2);
  EXPECT_LT(std::sqrt(d2), 40) << "the chase camera follows the new jet";
  // The second death: the failure screen with no revive and no second interstitial.
  EXPECT_EQ(fill.at("BattleUI/Failed.transform.active", 14.9), true);
  EXPECT_EQ(fill.at("BattleUI/Failed/Box/Revive.transform.active", 14.9), false);
  EXPECT_EQ(fill.count("Interstitial Showing"), 1);
  EXPECT_EQ(fill.count("Interstitial Not Loaded"), 0);

  // Nothing loaded: the same battle, and Revive does nothing.
  const SimRun none = runBattle("none", 1, 8, events, watches);
  EXPECT_EQ(none.count("Interstitial Not Loaded"), 1);
  EXPECT_EQ(none.count("Reward Revive Should Be Given"), 0);
  EXPECT_EQ(none.at("BattleUI/Failed.transform.active", 7.9), true);
  EXPECT_EQ(none.at("BattleUI/Failed/Box/Revive.transform.active", 7.9), true);
  EXPECT_EQ(none.at("HouseAds/HouseRewarded.transform.active", 7.9), nullptr);
}

// Level 0 is won with the held gun around 6 s; the completion interstitial is closed,
// then the coins are doubled by a rewarded advertisement.
TEST(AdsSim, AWonBattlesCoinsAreDoubledByARewardedAd) {
  const json events = json::array({{{"frame", 5}, {"key", "Fire"}, {"down", true}},
                                   {{"time", 9.5}, {"button", "HouseAds/HouseInterstitial/Card/Close"}},
                                   {{"time", 10}, {"button", "BattleUI/Complete/Box/DoubleCoins"}}});
  const std::vector<std::string> watches{
      "BattleUI/Complete/Box/DoubleCoins.transform.active", "BattleUI/Complete/Box/LevelCoins.Text.text",
      "BattleUI/Complete/Box/BattleCoins.Text.text", "BattleUI/Complete/Box/TotalCoins.Text.text"};
  const SimRun fill = runBattle("fill", 0, 16, events, watches);
  EXPECT_EQ(fill.report["prefs"]["lnxGkvcg659"], 3000);
  EXPECT_EQ(fill.count("Reward Double Coins Should Be Given"), 1);
  EXPECT_EQ(fill.at("BattleUI/Complete/Box/DoubleCoins.transform.active", 15.9), false);
  EXPECT_EQ(fill.at("BattleUI/Complete/Box/LevelCoins.Text.text", 15.9), "Level Coins: 1500");
  const std::string battleCoins = fill.at("BattleUI/Complete/Box/BattleCoins.Text.text", 15.9);
  EXPECT_EQ(battleCoins.rfind("Battle Coins: ", 0), 0u) << battleCoins;
  EXPECT_EQ(fill.at("BattleUI/Complete/Box/TotalCoins.Text.text", 15.9), "Total Coins: 3000");

  const SimRun none = runBattle("none", 0, 12, events, watches);
  EXPECT_EQ(none.report["prefs"]["lnxGkvcg659"], 1500);
  EXPECT_EQ(none.at("BattleUI/Complete/Box/DoubleCoins.transform.active", 11.9), true);
  EXPECT_EQ(none.count("Reward Double Coins Should Be Given"), 0);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

// The game's own way in: the menu's opening initialises the SDK (after the privacy
// question), its transitions show interstitials over which nothing behind can be pressed,
// and the manager the menu brought serves the battle, whose own one removes itself.
TEST(AdsSim, TheMenusManagerServesTheWholeRun) {
  TempDir dir;
  writeJson(dir / "input.json", json::parse(R"({"events": [
    {"time": 2.0, "button": "HouseAds/HousePrivacyDialog/Box/Agree"},
    {"time": 2.5, "button": "Canvas/Main/Side/Play"},
    {"time": 5.0, "button": "Canvas/LevelSelect/Level0"},
    {"time": 6.7, "button": "HouseAds/HouseInterstitial/Card/Close"},
    {"time": 7.0, "button": "Canvas/LevelSelect/Level0"},
    {"time": 9.5, "button": "Canvas/Hangar/Deal/Start"},
    {"time": 13.7, "button": "HouseAds/HouseInterstitial/Card/Close"},
    {"time": 15.0, "button": "BattleUI/HUD/Pause"},
    {"time": 18.5, "button": "HouseAds/HouseInterstitial/Card/Close"}]})"));
  const RunResult r = runWingfire({"sim", "--scene", "1", "--ads", "fill", "--seconds", "19", "--input",
                                   (dir / "input.json").string(), "--report", (dir / "report.json").string()},
                                  dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const json report = json::parse(readFile(dir / "report.json"));
  const SimRun run{report};
  EXPECT_EQ(report["scene"], 2);
  EXPECT_EQ(report["prefs"]["HouseAdsPrivacyChoice"], 1);
  EXPECT_EQ(run.count("Ads SDK initialised: success true, error none"), 1);
  EXPECT_EQ(run.count("button Canvas/LevelSelect/Level0 not pressable (behind a modal screen)"), 1);
  EXPECT_EQ(run.count("Interstitial Showing"), 3) << "Play, the battle's start and the pause";
  EXPECT_EQ(run.count("Interstitial Not Loaded"), 0);
  // The menu's manager, kept through the load, still hears the SDK in the battle.
  EXPECT_EQ(run.count("Interstitial closed"), 3);
  EXPECT_EQ(report["analytics"][0], json::parse(R"(["MainMenuEvents", "DesignEvent", "MainScreen-First"])"));
}

}  // namespace
}  // namespace wf::test
