#pragma once
// Two small spawners that keep a population alive around their own position.
// EnemySpawner releases enemy jets over time, one every spawnInterval seconds while
// fewer than maxAlive objects carry the enemy tag. Spawner keeps up to maxCount copies
// of one template, counted in frames, placed 20 units up and stretched along x.
// Copies are independent: the spawners keep no reference to them.
#include <string>
#include <vector>

#include "engine/scene/object.hpp"
#include "engine/scene/tag_list.hpp"

namespace wf {

class EnemySpawner : public Component {
 public:
  bool spawnEnabled = true;
  /// The enemy jets to copy; one is chosen at random for each spawn.
  std::vector<Ref<Object>> enemyTemplates;
  /// Minimum seconds between two spawns.
  float spawnInterval = 3;
  /// No spawn while this many live objects carry enemyTag.
  int maxAlive = 10;
  /// Copies appear at integer offsets in [-spawnRadius, spawnRadius) along x and z.
  int spawnRadius = 10;
  /// Counted, and given to every copy.
  std::string enemyTag = "Enemy";

  static void describe(TypeBuilder& t);

  void start() override;
  void update() override;

 private:
  float lastSpawnTime = 0;
  int nextTemplate = 0;
  TagIdCache enemyTagId_;
};

class Spawner : public Component {
 public:
  /// The object to copy; its tag is the tag that is counted.
  Ref<Object> templateObject;
  /// Frames since the last spawn (counted by the spawner, not set in data).
  float frameCounter = 0;
  /// Frames between spawns; 0 or less means 10.
  int spawnIntervalFrames = 0;
  /// No spawn while this many live objects carry the template's tag.
  float maxCount = 0;
  /// Copies appear at integer offsets in [-spawnRadius, spawnRadius) along x and z.
  int spawnRadius = 0;

  static void describe(TypeBuilder& t);

  void start() override;
  void update() override;
};

/// Live, active objects carrying the tag. One whose destruction was asked for this frame
/// still counts: it is there until the frame ends.
int countLiveWithTag(const World& world, TagId tag);

}  // namespace wf
