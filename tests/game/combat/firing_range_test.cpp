// The player's jet on the firing range, through the sim: holding the "Fire" key, the gun
// brings down the three targets ahead, then (after "Weapon") the missile pod the two
// further off, each kill logged and counted; and a jet shot down on the move leaves a
// wreck that flies on.
#include <filesystem>

#include "app/sim/sim.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/combat/fixture.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

/// Runs a scene of tests/data/combat at 50 frames a second with its input script and
/// returns the report (null when the sim refused the run).
json runRange(const std::string& scene, const std::string& input, double seconds, std::vector<std::string> watches) {
  TempDir dir;
  const std::filesystem::path data = std::filesystem::path(WINGFIRE_TEST_DATA_DIR) / "combat";
  SimOptions o;
  o.dataDir = WINGFIRE_DATA_DIR;
  o.sceneFile = data / scene;
  o.inputFile = data / input;
  o.seconds = seconds;
  o.fps = 50;
  o.report = (dir / "report.json").string();
  o.watches = std::move(watches);
  if (runSim(o) != 0) return nullptr;
  return json::parse(readFile(dir / "report.json"));
}

TEST(FiringRange, TheGunAndTheLockedMissilesDestroyTheRow) {
  // Each of the player's kills slows the game for a moment, so the row takes 12 s.
  const json report =
      runRange("firing_range.json", "firing_range_input.json", 12,
               {"Gun1.DamageManager.hitPoints", "Gun3.DamageManager.hitPoints", "Far1.DamageManager.hitPoints",
                "Far2.DamageManager.hitPoints", "Player/MissilePod.WeaponLauncher.lockedTarget",
                "Player.WeaponController.currentWeapon"});
  ASSERT_FALSE(report.is_null());

  // Every target went down.
  EXPECT_FALSE(report["tags"].contains("Enemy")) << report["tags"].dump();
  EXPECT_EQ(report["tags"].value("Player", 0), 1);
  std::vector<std::string> kills;
  for (const auto& line : report["log"])
    if (line.get<std::string>().rfind("Total Enemies currentlllly", 0) == 0) kills.push_back(line);
  EXPECT_EQ(kills.size(), 5u) << report["log"].dump();

  // Gun targets lose 20 a hit, in steps of 20, and die at the fifth hit.
  const json& watch = report["watch"];
  for (const char* name : {"Gun1.DamageManager.hitPoints", "Gun3.DamageManager.hitPoints"}) {
    SCOPED_TRACE(name);
    std::vector<int> seen;
    for (const auto& v : watch[name]) {
      if (v.is_null()) break;
      if (seen.empty() || seen.back() != v.get<int>()) seen.push_back(v.get<int>());
    }
    EXPECT_EQ(seen, (std::vector<int>{100, 80, 60, 40, 20}));
  }
  // The far targets (60 hit points) die to one missile blast of 60 each.
  for (const char* name : {"Far1.DamageManager.hitPoints", "Far2.DamageManager.hitPoints"}) {
    SCOPED_TRACE(name);
    std::vector<int> seen;
    for (const auto& v : watch[name]) {
      if (v.is_null()) break;
      if (seen.empty() || seen.back() != v.get<int>()) seen.push_back(v.get<int>());
    }
    EXPECT_EQ(seen, (std::vector<int>{60}));
  }
  bool locked = false;
  for (const auto& v : watch["Player/MissilePod.WeaponLauncher.lockedTarget"]) locked = locked || !v.is_null();
  EXPECT_TRUE(locked) << "the missile pod locked on";
  EXPECT_EQ(watch["Player.WeaponController.currentWeapon"].back(), 1);
}

TEST(FiringRange, AShotDownJetsWreckKeepsItsCourseAndTumbles) {
  const json report =
      runRange("moving_target.json", "hold_fire_input.json", 3,
               {"Runner.transform.position", "JetWreck.transform.position", "JetWreck.transform.rotation"});
  ASSERT_FALSE(report.is_null());
  const json& watch = report["watch"];
  const json& runner = watch["Runner.transform.position"];
  const json& wreck = watch["JetWreck.transform.position"];
  const json& turn = watch["JetWreck.transform.rotation"];
  size_t death = 0;
  while (death < runner.size() && !runner[death].is_null()) ++death;
  ASSERT_LT(death + 20, wreck.size()) << "the gun never brought the runner down";
  ASSERT_FALSE(wreck[death].is_null());

  // The runner's speed along its course just before it died, and the wreck's after.
  const double runnerSpeed = (runner[death - 1][2].get<double>() - runner[death - 6][2].get<double>()) / 5 * 50;
  const double wreckSpeed = (wreck[death + 15][2].get<double>() - wreck[death][2].get<double>()) / 15 * 50;
  EXPECT_GT(runnerSpeed, 50);
  EXPECT_NEAR(wreckSpeed, runnerSpeed, runnerSpeed * 0.1);
  // It tumbles: its attitude keeps changing.
  int changes = 0;
  for (size_t i = death + 1; i < death + 20; ++i) changes += turn[i] != turn[i - 1];
  EXPECT_GE(changes, 18);
}

}  // namespace
}  // namespace wf::test
