// The logbook as the built game keeps it: the autopilot wins level 1 in the sim and the
// store holds the win's best time and the medal the level's figures give (level 1's
// MedalRules in data/scenes/2_battle.json: gold within 15 s with 80 hit points and 12 %
// hits, bronze within 120 s; seed 1 wins in 11.0 s with 100 hit points and 18 % hits,
// seed 3 in 44.6 s); and three battles in a row add up.
#include <cmath>

#include <nlohmann/json.hpp>

#include "logbook/logbook_keys.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;
namespace keys = logbook;

/// The sim's report of the autopilot flying from level 1 for `seconds`, the store
/// starting with `prefs`.
json fly(int seed, int seconds, const std::vector<std::string>& prefs = {}) {
  TempDir dir;
  std::vector<std::string> args = {"sim",       "--scene",
                                   "2",         "--autopilot",
                                   "--seed",    std::to_string(seed),
                                   "--seconds", std::to_string(seconds),
                                   "--report",  (dir / "report.json").string()};
  for (const auto& p : prefs) args.insert(args.end(), {"--pref", p});
  const RunResult run = runWingfire(args, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  return json::parse(readFile(dir / "report.json"));
}

TEST(LogbookSim, AWinKeepsTheFastestTimeAndTheBestMedal) {
  const std::string best = keys::bestTimeKey(0), medal = keys::medalKey(0);
  struct Row {
    const char* what;
    int seed, seconds;
    std::vector<std::string> before;
    int wantMedal;
    int wantBest;  // 0: this win's own time
  } rows[] = {
      {"a first win, gold", 1, 20, {}, 3, 0},
      {"a first win, bronze", 3, 55, {}, 1, 0},
      {"a slower win keeps the best time", 1, 20, {best + "=5000"}, 3, 5000},
      {"a faster win replaces it", 1, 20, {best + "=60000"}, 3, 0},
      {"a bronze win keeps an earlier gold", 3, 55, {medal + "=3", best + "=10000"}, 3, 10000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const json r = fly(row.seed, row.seconds, row.before);
    ASSERT_FALSE(r["autopilot"].empty());
    const json& won = r["autopilot"][0];
    ASSERT_TRUE(won["won"].get<bool>());
    const json& prefs = r["prefs"];
    EXPECT_EQ(prefs.value(medal, 0), row.wantMedal);
    const int thisWin = static_cast<int>(std::lround(won["seconds"].get<double>() * 1000));
    if (row.wantBest == 0) {
      EXPECT_NEAR(prefs.value(best, 0), thisWin, 20) << "within a frame of the autopilot's own clock";
    } else {
      EXPECT_EQ(prefs.value(best, 0), row.wantBest);
    }
  }
}

TEST(LogbookSim, ThreeBattlesAddUp) {
  // Levels 1, 2 and 3 won in 11.0 + 58.2 + 281.5 s of game time; the fourth is still on.
  const json r = fly(1, 400);
  const json& p = r["prefs"];
  ASSERT_GE(r["autopilot"].size(), 3u);
  int kills = 0;
  double seconds = 0;
  for (int i = 0; i < 3; ++i) {
    kills += r["autopilot"][i]["kills"].get<int>();
    seconds += r["autopilot"][i]["seconds"].get<double>();
  }
  auto at = [&](const std::string& key) { return p.value(key, 0); };
  EXPECT_EQ(at(keys::kBattles), 3);
  EXPECT_EQ(at(keys::kWon), 3);
  EXPECT_EQ(at(keys::kKills), kills);
  EXPECT_EQ(at(keys::kKillsGun) + at(keys::kKillsMissile) + at(keys::kKillsRocket) + at(keys::kKillsOther), kills);
  int byKind = 0;
  for (const char* kind : keys::kEnemyKinds) byKind += at(keys::killsOfKindKey(kind));
  EXPECT_EQ(byKind, kills);
  EXPECT_NEAR(at(keys::kFlightSeconds), seconds, 3.5);
  EXPECT_EQ(at(keys::jetSecondsKey(0)), at(keys::kFlightSeconds));
  EXPECT_GT(at(keys::kRoundsHit), 0);
  EXPECT_LE(at(keys::kRoundsHit), at(keys::kRoundsFired));
  EXPECT_GT(at(keys::kMissilesHit), 0);
  EXPECT_LE(at(keys::kMissilesHit), at(keys::kMissilesFired));
  for (int level = 0; level < 3; ++level) EXPECT_GT(at(keys::bestTimeKey(level)), 0) << level;
  EXPECT_EQ(at(keys::bestTimeKey(3)), 0) << "the fourth battle has not ended";
}

}  // namespace
}  // namespace wf::test
