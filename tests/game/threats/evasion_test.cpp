// The evasive pilot beside the enemy pilot (Hard and Ace): a fighter with a seeker
// missile fired at it from 600 m behind is hit every time when flown plainly (Normal)
// and gets away every time when it breaks across the missile's path (Hard), over ten
// seeded runs each through the binary; and once the missile is gone it flies as before.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/bounded_run.hpp"

namespace wf::test {
namespace {

const std::filesystem::path kEvadeRange =
    std::filesystem::path(WINGFIRE_TEST_DATA_DIR) / "threats" / "evade_range.json";

nlohmann::json run(int difficulty, int seed, std::vector<std::string> extra = {}) {
  TempDir dir;
  std::vector<std::string> args = {"--data",
                                   WINGFIRE_DATA_DIR,
                                   "sim",
                                   "--scene-file",
                                   kEvadeRange.string(),
                                   "--seconds",
                                   "10",
                                   "--seed",
                                   std::to_string(seed),
                                   "--pref",
                                   "Settings.Difficulty=" + std::to_string(difficulty)};
  args.insert(args.end(), extra.begin(), extra.end());
  const BoundedRun r = runBounded(args, dir.path(), 60);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
}

TEST(EvasivePilot, BreaksAwayFromAMissileThatAPlainPilotDoesNot) {
  int plain = 0, evasive = 0;
  for (int seed = 1; seed <= 10; ++seed) {
    plain += run(1, seed)["tags"].value("Enemy", 0);
    evasive += run(2, seed)["tags"].value("Enemy", 0);
  }
  EXPECT_EQ(plain, 0);
  EXPECT_EQ(evasive, 10);
}

TEST(EvasivePilot, OnlyTheHarderPresetsAddItAndItHandsControlBack) {
  const auto hard = run(2, 1, {"--watch", "Bandit.EvasivePilot.mode"});
  const auto& mode = hard["watch"]["Bandit.EvasivePilot.mode"];
  ASSERT_FALSE(mode.empty());
  bool broke = false;
  for (const auto& m : mode) broke |= m == "Break";
  EXPECT_TRUE(broke);
  EXPECT_EQ(mode.back(), "None");  // the missile gone, the pilot flies on its own
  const auto normal = run(1, 1, {"--watch", "Bandit.EvasivePilot.mode"});
  for (const auto& m : normal["watch"]["Bandit.EvasivePilot.mode"]) EXPECT_TRUE(m.is_null());
}

}  // namespace
}  // namespace wf::test
