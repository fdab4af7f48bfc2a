/*
 * Describes the counter of spawned enemies as state, not as a field.
 */
#include "mission/level_controller.hpp"

#include "engine/data/type_builder.hpp"

namespace wf {

void LevelController::describe(TypeBuilder& t) {
  t.name("LevelController");
  t.state("spawnedEnemies", &LevelController::spawnedEnemies);
}

}  // namespace wf
