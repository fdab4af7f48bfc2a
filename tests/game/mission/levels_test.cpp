// The ten levels of scene 2 as authored: each level's total is what it places plus what
// its waves release, the enemies it places own their weapons, its checkpoints sit where
// the script expects them, and each one starts in the sim with its first checkpoint open
// and no wave out yet.
#include <set>

#include "app/sim/sim.hpp"
#include "combat/damage_manager.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/data/loader.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "flight/flight_system.hpp"
#include "game/mission/fixture.hpp"
#include "mission/check_target.hpp"
#include "mission/player_manager.hpp"

namespace wf::test {
namespace {

class Levels : public BattleTest {
 protected:
  Levels()
      : scene(loadSceneFile(std::filesystem::path(WINGFIRE_DATA_DIR) / "scenes/2_battle.json", engine().registry(),
                            engine().templates(), &engine().assets())) {}
  GameManager& manager() {
    for (auto& root : scene.roots)
      if (auto* gm = root->getComponentInChildren<GameManager>()) return *gm;
    throw std::runtime_error("scene 2 has no GameManager");
  }
  SceneData scene;
};

/// Calls f on every object below `o` (not on `o` itself).
template <class F>
void forEachBelow(const Object& o, F&& f) {
  for (auto& c : o.children()) {
    f(*c);
    forEachBelow(*c, f);
  }
}

TEST_F(Levels, EachLevelsTotalIsWhatItPlacesAndReleases) {
  GameManager& gm = manager();
  ASSERT_EQ(gm.levels.size(), 10u);
  std::set<Material*> materials;
  for (size_t k = 0; k < gm.levels.size(); ++k) {
    SCOPED_TRACE("level " + std::to_string(k));
    Object* level = gm.levels[k].get();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->activeSelf());
    auto* script = level->getComponent<LevelController>();
    ASSERT_NE(script, nullptr);
    int placed = 0, released = 0;
    std::vector<Object*> checkTargets;
    forEachBelow(*level, [&](Object& o) {
      if (o.compareTag("Enemy") && o.getComponent<DamageManager>()) {
        ++placed;
        // Left to the default, a placed enemy's weapons would belong to the scene's
        // "Levels" object, and its rounds would hit the enemy itself.
        forEachBelow(o, [&](Object& part) {
          if (auto* gun = part.getComponent<WeaponLauncher>()) {
            EXPECT_EQ(gun->owner.get(), &o) << part.path();
          }
        });
      }
      if (auto* cp = o.getComponent<CheckTarget>()) {
        checkTargets.push_back(&o);
        if (cp->spawnsWave) released += cp->waveSize;
        EXPECT_EQ(o.parent()->parent(), level) << o.path() << ": the script is two levels up";
      }
    });
    EXPECT_EQ(script->totalEnemies, placed + released);
    EXPECT_GT(released, 0);
    // The route lists every checkpoint, in order, all closed at the start.
    ASSERT_EQ(script->checkpoints.size(), checkTargets.size());
    for (size_t i = 0; i < checkTargets.size(); ++i) {
      EXPECT_EQ(script->checkpoints[i].get(), checkTargets[i]);
      EXPECT_FALSE(checkTargets[i]->activeSelf());
    }
    ASSERT_FALSE(script->enemyTemplates.empty());
    for (auto& t : script->enemyTemplates) EXPECT_TRUE(t->compareTag("Enemy")) << t->name();
    ASSERT_NE(script->playerSpawnPoint.get(), nullptr);
    ASSERT_LT(static_cast<size_t>(script->environmentMaterialIndex), gm.environmentMaterials.size());
    materials.insert(gm.environmentMaterials[static_cast<size_t>(script->environmentMaterialIndex)]);
  }
  EXPECT_EQ(materials.size(), 10u) << "every level has its own look";
}

TEST_F(Levels, TheJetsAreThePlayersInAtLeastThreeTunings) {
  GameManager& gm = manager();
  ASSERT_GE(gm.jets.size(), 3u);
  std::set<std::pair<float, int>> tunings;
  for (auto& jet : gm.jets) {
    ASSERT_NE(jet.get(), nullptr);
    EXPECT_TRUE(jet->compareTag("Player")) << jet->name();
    EXPECT_NE(jet->getComponent<PlayerManager>(), nullptr) << jet->name();
    tunings.insert({jet->getComponent<FlightSystem>()->baseSpeed, jet->getComponent<DamageManager>()->hitPoints});
  }
  EXPECT_GE(tunings.size(), 3u);
}

TEST_F(Levels, EveryLevelStartsInTheSimWithItsFirstCheckpointOpen) {
  const GameManager& gm = manager();
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE("level " + std::to_string(k));
    const std::string level = "Levels/Level" + std::to_string(k);
    SimOptions o;
    o.dataDir = WINGFIRE_DATA_DIR;
    o.scene = 2;
    o.frames = 3;
    o.prefs = {{"CurrentLevel", k}};
    o.report = (dir / "report.json").string();
    o.watches = {level + "/Route/CP1.transform.active", level + "/Route/CP2.transform.active",
                 level + ".LevelController.spawnedEnemies", "Battle.GameManager.enemiesLeft"};
    ASSERT_EQ(runSim(o), 0);
    const json r = json::parse(readFile(dir / "report.json"));
    const json& w = r["watch"];
    EXPECT_EQ(w[o.watches[0]].back(), true);
    EXPECT_EQ(w[o.watches[1]].back(), false);
    EXPECT_EQ(w[o.watches[2]].back(), 0) << "no wave at the start";
    EXPECT_EQ(w[o.watches[3]].back(), gm.levels[static_cast<size_t>(k)]->getComponent<LevelController>()->totalEnemies);
    EXPECT_EQ(r["tags"]["Player"], 1);
    EXPECT_EQ(r["analytics"][0], json::array({"LevelProgression", "Started", "Level" + std::to_string(k) + "1"}));
  }
}

}  // namespace
}  // namespace wf::test
