#pragma once
// The level script, on one of the battle's level objects. When the level is activated it
// places the player's jet at the level's spawn point and opens the first checkpoint.
// Each checkpoint the player reaches opens the next and may release a wave of enemy
// jets around the newest open checkpoint, one every 1.5 s of game time. The level never
// declares itself complete: the battle is won when its enemy count reaches zero.
#include <vector>

#include "engine/scene/object.hpp"

namespace wf {

class LevelController : public Component {
 public:
  /// The checkpoints in the order they open; all inactive at the start.
  std::vector<Ref<Object>> checkpoints;
  /// Enemy jets the waves copy, one chosen at random for each jet.
  std::vector<Ref<Object>> enemyTemplates;
  /// The level's enemy total: the enemies the level places and its waves release.
  int totalEnemies = 0;
  /// Where the player's jet is placed.
  Ref<Object> playerSpawnPoint;
  /// The battle's selected jet, taken at creation.
  Ref<Object> playerTemplate;
  /// Wave jets appear at integer offsets in [-spawnRadius, spawnRadius) along x and z.
  int spawnRadius = 10;
  /// Wave jets made so far minus enemy deaths (every enemy's). Can go below 0.
  int spawnedEnemies = 0;
  /// The level's scenery material, an index into the battle's environmentMaterials.
  int environmentMaterialIndex = 0;

  static void describe(TypeBuilder& t);

  void onCreate() override;

  /// Opens the next checkpoint; past the last one it only writes a log line.
  void OpenCheckPoint();
  /// Releases a wave of `count` jets (for scene events; checkpoints start SpawnWave).
  void SpawnEnemies(int count);
  /// The wave itself: one jet every 1.5 s of game time while the total allows.
  Sequence SpawnWave(int count);

  int opened() const { return openedCheckpoints; }

 private:
  void SpawnPlayer();

  int openedCheckpoints = 0;
};

}  // namespace wf
