/*
 * All the work happens once, at creation, by altering what GameManager and the level script
 * already hold. It leaves early when the difficulty or level number rules missiles out, then adds
 * the jet template and button, and last the ground site. The site has stricter conditions, so a
 * level can gain missile jets without one.
 */
#include "mission/level_threats.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/world.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_controller.hpp"
#include "threats/difficulty.hpp"

namespace wf {

void LevelThreats::describe(TypeBuilder& t) {
  t.name("LevelThreats");
  t.field("missileJet", &LevelThreats::missileJet);
  t.field("missileSite", &LevelThreats::missileSite);
  t.field("sitePlaces", &LevelThreats::sitePlaces);
  t.field("flareButton", &LevelThreats::flareButton);
  t.field("hud", &LevelThreats::hud);
  t.state("sites", &LevelThreats::sites);
}

void LevelThreats::onCreate() {
  const DifficultyTuning& d = difficultyTuning(currentDifficulty(engine().prefs()));
  auto* books = getComponent<GameManager>();
  // currentLevel counts from 0 and missileThreatsFrom from 1: a value of 3 takes effect at
  // currentLevel 2. Zero or less turns the threats off.
  if (d.missileThreatsFrom <= 0 || !books || books->currentLevel + 1 < d.missileThreatsFrom) return;
  Object* levelObject = nullptr;
  if (books->currentLevel >= 0 && static_cast<size_t>(books->currentLevel) < books->levels.size())
    levelObject = books->levels[static_cast<size_t>(books->currentLevel)].get();
  auto* level = levelObject ? levelObject->getComponent<LevelController>() : nullptr;
  if (!level) return;
  // Adds one entry to the list that SpawnWave draws from, so with three templates the missile jet
  // becomes one of four.
  if (missileJet.live()) level->enemyTemplates.push_back(missileJet);
  if (const Object* button = flareButton.get())
    if (Object* parent = hud.get()) world().instantiate(*button, parent->position(), parent->rotation(), parent);

  const Object* site = missileSite.get();
  const auto index = static_cast<size_t>(books->currentLevel);
  if (!site || index >= sitePlaces.size() || sitePlaces[index].y < 0) return;
  // Straight down to the ground from high above the place.
  const Vec3 above{sitePlaces[index].x, 1500, sitePlaces[index].z};
  // The ray spans heights 1500 down to -1500; if it meets no ground, no site is placed.
  const auto ground = physicsOf(*this).raycast(above, Vec3{0, -1, 0}, 3000, kDefaultRaycastLayers, false);
  if (!ground) return;
  if (!world().instantiate(*site, ground->point + Vec3{0, 1.5f, 0}, Quat::identity())) return;
  sites += 1;
  // Counted only once the site exists, or the battle would wait for an enemy that is not there.
  // GameManager has already copied totalEnemies into enemiesLeft, so both must be raised.
  level->totalEnemies += 1;
  books->enemiesLeft += 1;
}

}  // namespace wf
