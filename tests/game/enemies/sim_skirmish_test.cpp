// Enemy pilots in the sim: three jets around a battle centre and the player's jet on a
// slow circuit, firing back through a turret. The pilots acquire the player, attack,
// fire, break off and attack again; over long runs the player is hit and enemies die.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "support/files.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;

const char* const kPilots[] = {"Fighter", "Heavy", "Interceptor"};

json runCircuit(TempDir& dir, double seconds, int seed, const std::vector<std::string>& watches) {
  std::vector<std::string> args{"sim",
                                "--scene-file",
                                std::string(WINGFIRE_TEST_DATA_DIR) + "/enemies/circuit.json",
                                "--seconds",
                                std::to_string(seconds),
                                "--seed",
                                std::to_string(seed),
                                "--report",
                                "-"};
  for (auto& w : watches) args.insert(args.end(), {"--watch", w});
  RunResult r = runWingfire(args, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  return json::parse(r.out);
}

TEST(SimSkirmish, PilotsAcquireAttackFireBreakOffAndAttackAgain) {
  TempDir dir;
  std::vector<std::string> watches;
  for (const char* p : kPilots) {
    watches.push_back(std::string(p) + ".AIController.state");
    watches.push_back(std::string(p) + ".AIController.target");
  }
  json report = runCircuit(dir, 60, 1, watches);
  for (const char* p : kPilots) {
    SCOPED_TRACE(p);
    const json& states = report["watch"][std::string(p) + ".AIController.state"];
    const json& targets = report["watch"][std::string(p) + ".AIController.target"];
    std::set<std::string> seen;
    int attacksAfterATurn = 0;
    for (size_t i = 0; i < states.size(); ++i) {
      if (states[i].is_null()) break;  // shot down
      seen.insert(states[i].get<std::string>());
      if (i > 0 && states[i - 1] == "TurnPosition" && states[i] == "Attacking") ++attacksAfterATurn;
      if (states[i] == "Attacking") {
        EXPECT_EQ(targets[i], "Player");
      }
    }
    EXPECT_TRUE(seen.count("Attacking"));
    EXPECT_TRUE(seen.count("TurnPosition"));
    EXPECT_GE(attacksAfterATurn, 2);
  }
  // The pilots' guns fire: rounds are in the air.
  EXPECT_GT(report["tags"].value("Bullet", 0), 0);
}

TEST(SimSkirmish, OverLongRunsThePlayerIsHitAndEnemiesDie) {
  TempDir dir;
  int hitPointsLost = 0, enemiesLost = 0;
  for (int seed = 1; seed <= 3; ++seed) {
    json report = runCircuit(dir, 400, seed, {"Player.DamageManager.hitPoints"});
    // A player shot down is gone from the watch: all its hit points are lost.
    const json& last = report["watch"]["Player.DamageManager.hitPoints"].back();
    hitPointsLost += 100 - (last.is_null() ? 0 : last.get<int>());
    enemiesLost += 3 - report["tags"].value("Enemy", 0);
  }
  EXPECT_GT(hitPointsLost, 0);
  EXPECT_GT(enemiesLost, 0);
}

}  // namespace
}  // namespace wf::test
