// Every level can be won: the autopilot, flying the starting jet through the player's
// controls, wins each of the ten levels with seeds 1 to 3 (one ctest test a level, each
// printing the lines of the levels table in docs/levels.md). And the soak: half an hour
// of game time over all levels in a row, Next after each win and Restart after each loss,
// with the world's objects and the process's memory flat. Both are long (label "long";
// .ci/run runs them after the suite) and deterministic: a seed always plays the same way.
#include <algorithm>
#include <iostream>

#include "app/sim/sim.hpp"
#include "game/mission/fixture.hpp"
#include "mission/autopilot.hpp"

namespace wf::test {
namespace {

json runAutopilot(const TempDir& dir, SimOptions o) {
  o.dataDir = WINGFIRE_DATA_DIR;
  o.scene = 2;
  o.autopilot = true;
  o.report = (dir / "report.json").string();
  EXPECT_EQ(runSim(o), 0);
  return json::parse(readFile(dir / "report.json"));
}

class AutopilotWins : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotWins, LongEveryLevelWithSeedsOneToThree) {
  const int level = GetParam();
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempDir dir;
    SimOptions o;
    o.seed = seed;
    o.battles = 1;
    o.seconds = 1500;
    o.prefs = {{"CurrentLevel", level}};
    const json r = runAutopilot(dir, o);
    ASSERT_EQ(r["autopilot"].size(), 1u) << "no end within " << *o.seconds << " s";
    const json& b = r["autopilot"][0];
    EXPECT_EQ(b["level"], level);
    EXPECT_EQ(b["won"], true);
    AutopilotBattle line;
    line.level = level;
    line.won = b["won"];
    line.seconds = b["seconds"];
    line.hitPoints = b["hitPoints"];
    line.kills = b["kills"];
    line.missilesFired = b["missilesFired"];
    std::cout << "seed " << seed << ": " << line.describe() << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Battle, AutopilotWins, ::testing::Range(0, 10),
                         [](const auto& row) { return "Level" + std::to_string(row.param + 1); });

TEST(AutopilotSoak, LongHalfAnHourOverAllLevelsInARowStaysFlat) {
  TempDir dir;
  SimOptions o;
  o.seconds = 1800;
  o.sampleEvery = 60;
  const json r = runAutopilot(dir, o);
  const json& battles = r["autopilot"];
  const json& samples = r["samples"];
  ASSERT_GE(samples.size(), 30u);
  // From level 1 onward, a level after each battle.
  ASSERT_GE(battles.size(), 5u);
  for (size_t i = 0; i < battles.size(); ++i) std::cout << battles[i].dump() << "\n";
  int objectsMost = 0;
  for (const json& s : samples) objectsMost = std::max(objectsMost, s["objects"].get<int>());
  // The island and the battle screens are most of it; a battle adds its enemies, rounds,
  // wrecks and effects, and takes them with it when the next one loads.
  EXPECT_LT(objectsMost, 2 * samples[0]["objects"].get<int>() + 400) << samples.dump();
  // The heap in use: no more after the second quarter hour than a tenth on top of what
  // the first left (a battle's own objects come and go with it), besides the sound
  // system's log of every play, which grows to its bound of 65536 (an entry, its object's
  // path and the list's spare room come to less than 0.4 KiB).
  const json &mid = samples[15], &end = samples.back();
  const double logGrowth = 0.4 * (end["soundPlays"].get<double>() - mid["soundPlays"].get<double>());
  EXPECT_LT(end["heapKiB"].get<double>(), mid["heapKiB"].get<double>() * 1.1 + logGrowth) << samples.dump();
}

}  // namespace
}  // namespace wf::test
