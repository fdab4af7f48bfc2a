#pragma once
// A battle put together from JSON: the game's templates (the real battle screens among
// them) plus a jet and a target drone of the tests' own, and a scene with a GameManager,
// levels described in a few lines, a revival point, a chase camera and the placed
// battle screens. Frames are 0.02 s by default, one physics step each.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/damage_manager.hpp"
#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "flight/player_controller.hpp"
#include "mission/game_manager.hpp"
#include "mission/game_ui.hpp"
#include "mission/level_controller.hpp"
#include "mission/ui_manager.hpp"
#include "support/files.hpp"
#include "support/game_test.hpp"

namespace wf::test {

using json = nlohmann::json;

/// The tests' own templates: two jets told apart by their hit points (the first with a
/// rack of a gun, a missile pod and an endless rocket pod, and a flight model that holds
/// it still), and a drone that only dies.
inline json testTemplates() {
  return json::parse(R"([
    {"name": "Jet", "tag": "Player", "components": [
      {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 1},
      {"type": "FlightSystem", "baseSpeed": 0, "boostSpeed": 0}, {"type": "PlayerController"}, {"type": "DesktopControls"},
      {"type": "WeaponController"},
      {"type": "DamageManager", "hitPoints": 100}, {"type": "PlayerDead"}, {"type": "PlayerManager"}],
     "children": [
      {"name": "Gun", "components": [{"type": "WeaponLauncher", "icon": "icon_gun", "ammo": 5, "clipSize": 5}]},
      {"name": "Pod", "components": [{"type": "WeaponLauncher", "icon": "icon_missile", "ammo": 2, "clipSize": 2}]},
      {"name": "Rockets", "components": [{"type": "WeaponLauncher", "icon": "icon_rocket", "infiniteAmmo": true}]}]},
    {"name": "Jet2", "tag": "Player", "components": [
      {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 1},
      {"type": "PlayerController"}, {"type": "DamageManager", "hitPoints": 250}, {"type": "PlayerDead"},
      {"type": "PlayerManager"}]},
    {"name": "Drone", "tag": "Enemy", "components": [
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "SphereCollider", "radius": 1},
      {"type": "DamageManager", "hitPoints": 20}, {"type": "EnemyDead"}]}
  ])");
}

/// One level of the test battle.
struct LevelSpec {
  int total = 0;
  std::vector<Vec3> checkpoints{{0, 50, 100}, {0, 50, 200}, {0, 50, 300}};
  std::vector<int> waves{};  // wave size per checkpoint (0: none), as long as needed
  int placed = 0;            // drones placed in the level
  Vec3 spawn{0, 50, 0};
  float spawnYaw = 0;
  int material = 0;
};

class BattleTest : public GameTest {
 protected:
  BattleTest() { loadTemplates(); }

  /// A fresh engine with the templates loaded and an empty world, for the next row of a table.
  void restart() {
    GameTest::restart();
    loadTemplates();
  }
  /// The game's templates and the tests' own.
  void loadTemplates() {
    Engine& e = engine();
    e.templates().loadFolder(std::filesystem::path(WINGFIRE_DATA_DIR) / "templates", e.registry(), &e.assets());
    templates(testTemplates());
  }

  static json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

  static json levelEntry(int index, const LevelSpec& plan) {
    const std::string name = "Level" + std::to_string(index);
    json route = json::array(), checkpoints = json::array(), placed = json::array();
    for (size_t i = 0; i < plan.checkpoints.size(); ++i) {
      const std::string cp = "CP" + std::to_string(i + 1);
      const int wave = i < plan.waves.size() ? plan.waves[i] : 0;
      json target = {{"type", "CheckTarget"}};
      if (wave > 0) target.update({{"spawnsWave", true}, {"waveSize", wave}});
      route.push_back(
          {{"name", cp},
           {"active", false},
           {"position", vec(plan.checkpoints[i])},
           {"components", json::array({target, {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 5}}})}});
      checkpoints.push_back("Levels/" + name + "/Route/" + cp);
    }
    for (int i = 0; i < plan.placed; ++i)
      placed.push_back({{"name", "Drone" + std::to_string(i + 1)},
                        {"template", "Drone"},
                        {"position", json::array({-500 - 20 * i, 50, 0})}});
    return {{"name", name},
            {"active", false},
            {"components", json::array({{{"type", "LevelController"},
                                         {"checkpoints", checkpoints},
                                         {"enemyTemplates", json::array({{{"template", "Drone"}}})},
                                         {"totalEnemies", plan.total},
                                         {"playerSpawnPoint", "Levels/" + name + "/Spawn"},
                                         {"spawnRadius", 10},
                                         {"environmentMaterialIndex", plan.material}}})},
            {"children",
             json::array(
                 {{{"name", "Spawn"}, {"position", vec(plan.spawn)}, {"rotation", json::array({0, plan.spawnYaw, 0})}},
                  {{"name", "Route"}, {"children", route}},
                  {{"name", "Placed"}, {"children", placed}}})}};
  }

  /// Opens a battle of these levels (as scene 2) with the store as it is now.
  void open(const std::vector<LevelSpec>& levels = {LevelSpec{}}, bool withAds = false) {
    json levelList = json::array(), levelObjects = json::array();
    for (size_t i = 0; i < levels.size(); ++i) {
      levelList.push_back("Levels/Level" + std::to_string(i));
      levelObjects.push_back(levelEntry(static_cast<int>(i), levels[i]));
    }
    json objects = json::array({
        {{"name", "Battle"},
         {"components", json::array({{{"type", "GameManager"},
                                      {"uiManager", "BattleUI"},
                                      {"levels", levelList},
                                      {"jets", json::array({{{"template", "Jet"}}, {{"template", "Jet2"}}})},
                                      {"environmentMaterials", json::array({"terrain_meadow", "terrain_snow"})},
                                      {"environmentRenderers", json::array({"Ground"})}},
                                     {{"type", "AudioSource"}, {"clip", "chime"}, {"playOnAwake", false}}})}},
        {{"name", "Ground"},
         {"components", json::array({{{"type", "MeshRenderer"}, {"mesh", "box"}, {"material", "default"}}})}},
        {{"name", "Levels"}, {"children", levelObjects}},
        {{"name", "RevivalPoint"},
         {"active", false},
         {"position", json::array({0, 80, -100})},
         {"rotation", json::array({0, 90, 0})},
         {"components", json::array({{{"type", "PlayerRevivalManager"}}})}},
        {{"name", "ChaseCamera"},
         {"position", json::array({0, 60, -20})},
         {"components", json::array({{{"type", "Camera"}},
                                     {{"type", "FlightView"}},
                                     {{"type", "ShakeThisCamera"}, {"uiManager", "BattleUI"}}})}},
        {{"name", "BattleUI"},
         {"template", "BattleUI"},
         {"overrides", {{"UIManager", {{"revivalPoint", "RevivalPoint"}}}}}},
    });
    if (withAds) objects.push_back({{"name", "Ads"}, {"components", json::array({{{"type", "AdsInAppManager"}}})}});
    engine().openScene(writeJson(dir / "battle.json", {{"scene", "Battle"}, {"objects", objects}}), 2);
  }

  // ---- the battle's pieces ------------------------------------------------------------
  GameManager& battle() { return *engine().world().findObjectOfType<GameManager>(); }
  UIManager& screens() { return *engine().world().findObjectOfType<UIManager>(); }
  LevelController& level() {
    return *battle().levels[static_cast<size_t>(battle().currentLevel)]->getComponent<LevelController>();
  }
  Object* find(const std::string& path) { return engine().world().find(path); }
  Object* checkpoint(int level, int index) {
    return find("Levels/Level" + std::to_string(level) + "/Route/CP" + std::to_string(index));
  }
  std::string text(const std::string& path) { return find("BattleUI/" + path)->getComponent<Text>()->text(); }
  bool shown(const std::string& path) { return find("BattleUI/" + path)->activeInHierarchy(); }
  /// The player's jet (the first live object tagged "Player"), or nullptr.
  Object* player() {
    auto jets = engine().world().findWithTag("Player");
    return jets.empty() ? nullptr : jets.front();
  }
  std::vector<Object*> drones() { return engine().world().findWithTag("Enemy"); }
  /// Kills an enemy as `killer` would (none: a crash or another enemy's round).
  void kill(Object* enemy, Object* killer = nullptr) {
    enemy->sendMessage(kApplyDamage, DamageInfo{1000, killer ? killer->ref() : Ref<Object>()});
  }
  /// Puts the player's jet into a checkpoint; the trigger fires in the next physics step.
  void flyInto(Object* cp) {
    player()->setPosition(cp->position());
    frame();
  }

  // ---- what came out ------------------------------------------------------------------
  int events(const std::string& parameter) {
    int n = 0;
    for (auto& e : engine().analytics().events()) n += e.parameter == parameter;
    return n;
  }
  std::vector<std::string> eventList() {
    std::vector<std::string> out;
    for (auto& e : engine().analytics().events()) out.push_back(e.name + "/" + e.parameter + "/" + e.value);
    return out;
  }
  int logged(const std::string& line) {
    const auto& lines = engine().log().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  int pref(const std::string& key) { return engine().prefs().getInt(key, 0); }
  float scale() { return engine().time().timeScale(); }

  /// Runs frames until `seconds` of game time have passed, or the game is frozen.
  void runFor(double seconds, double frameSeconds = 0.02) {
    const double end = now() + seconds - 1e-6;
    while (now() < end && scale() > 0) frame(frameSeconds);
  }

  TempDir dir;
};

}  // namespace wf::test
