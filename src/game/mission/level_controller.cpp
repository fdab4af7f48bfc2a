/*
 * Activation places the player and opens checkpoint 0; after that the level moves only when
 * OpenCheckPoint or a wave is called from outside. openedCheckpoints ties the two together: it is
 * the index of the next checkpoint to open, and one less is the place where waves appear. A wave
 * is a sequence spread over game time, so it reads the counters and the checkpoint afresh for each
 * jet.
 */
#include "mission/level_controller.hpp"

#include "core/random.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "mission/game_manager.hpp"

namespace wf {

void LevelController::describe(TypeBuilder& t) {
  t.name("LevelController");
  t.field("checkpoints", &LevelController::checkpoints);
  t.field("enemyTemplates", &LevelController::enemyTemplates);
  t.field("totalEnemies", &LevelController::totalEnemies);
  t.field("playerSpawnPoint", &LevelController::playerSpawnPoint);
  t.state("playerTemplate", &LevelController::playerTemplate);
  t.field("spawnRadius", &LevelController::spawnRadius);
  t.state("openedCheckpoints", &LevelController::openedCheckpoints);
  t.state("spawnedEnemies", &LevelController::spawnedEnemies);
  t.field("environmentMaterialIndex", &LevelController::environmentMaterialIndex);
  t.operation("OpenCheckPoint", &LevelController::OpenCheckPoint);
  t.operation("SpawnEnemies", &LevelController::SpawnEnemies);
}

void LevelController::onCreate() {
  // GameManager must have set selectedJet before it activates this object; otherwise the template
  // is empty and SpawnPlayer places nothing.
  if (auto* battle = world().findObjectOfType<GameManager>()) playerTemplate = battle->selectedJet;
  SpawnPlayer();
  OpenCheckPoint();
}

void LevelController::SpawnPlayer() {
  const Object* jet = playerTemplate.get();
  const Object* spawn = playerSpawnPoint.get();
  if (jet && spawn) world().instantiate(*jet, spawn->position(), spawn->rotation());
}

void LevelController::OpenCheckPoint() {
  if (openedCheckpoints < static_cast<int>(checkpoints.size())) {
    // An empty entry opens nothing but is still counted, so the route moves past it at the next
    // call.
    if (Object* next = checkpoints[static_cast<size_t>(openedCheckpoints)].get()) next->setActive(true);
    openedCheckpoints += 1;
  } else {
    engine().log().write("Level Complete should be called");
  }
}

void LevelController::SpawnEnemies(int count) { startSequence(SpawnWave(count)); }

Sequence LevelController::SpawnWave(int count) {
  for (int i = 0; i < count; ++i) {
    // Tested before each jet and not once per wave, because enemies may die or other waves may add
    // jets during the waits.
    if (spawnedEnemies > totalEnemies) co_return;
    // Guards the template draw and the index openedCheckpoints - 1 below, which would be -1 with
    // no checkpoint open.
    if (enemyTemplates.empty() || openedCheckpoints == 0) co_return;
    Random& random = engine().random();
    const Object* source =
        enemyTemplates[static_cast<size_t>(random.range(0, static_cast<int>(enemyTemplates.size())))].get();
    // The newest open checkpoint as it is now: a wave still running when the player
    // reaches the next checkpoint carries on there.
    const Object* checkpoint = checkpoints[static_cast<size_t>(openedCheckpoints - 1)].get();
    // The upper bound is excluded: a radius of 10 gives whole offsets from -10 to 9. Height is not
    // varied.
    const int dx = random.range(-spawnRadius, spawnRadius);
    const int dz = random.range(-spawnRadius, spawnRadius);
    // If the template or checkpoint is gone, this turn makes no jet but still takes its place in
    // the count and its wait.
    if (source && checkpoint) {
      const Vec3 at = checkpoint->position() + Vec3{static_cast<float>(dx), 0, static_cast<float>(dz)};
      world().instantiate(*source, at, Quat::identity());
      spawnedEnemies += 1;
    }
    // The first jet appears at once; a wave of 3 places jets at 0, 1.5 and 3 seconds.
    co_await seconds(1.5f);
  }
}

}  // namespace wf
