/*
 * Both spawners count live objects by tag instead of tracking their copies: they stop at the cap,
 * then check their timer, then place a copy at a random offset. EnemySpawner goes by the clock and
 * picks its template one spawn ahead, in start and again after each attempt. Spawner goes by its
 * count of updates and clears that count only once a copy was made.
 */
#include "enemies/spawners.hpp"

#include "combat/combat_util.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/world.hpp"

namespace wf {

void EnemySpawner::describe(TypeBuilder& t) {
  t.name("EnemySpawner");
  t.stage(Stage::Pilots);
  t.field("spawnEnabled", &EnemySpawner::spawnEnabled);
  t.field("enemyTemplates", &EnemySpawner::enemyTemplates);
  t.field("spawnInterval", &EnemySpawner::spawnInterval);
  t.field("maxAlive", &EnemySpawner::maxAlive);
  t.field("spawnRadius", &EnemySpawner::spawnRadius);
  t.field("enemyTag", &EnemySpawner::enemyTag);
  t.state("lastSpawnTime", &EnemySpawner::lastSpawnTime);
  t.state("nextTemplate", &EnemySpawner::nextTemplate);
}

void Spawner::describe(TypeBuilder& t) {
  t.name("Spawner");
  t.stage(Stage::Pilots);
  t.field("template", &Spawner::templateObject);
  t.state("frameCounter", &Spawner::frameCounter);
  t.field("spawnIntervalFrames", &Spawner::spawnIntervalFrames);
  t.field("maxCount", &Spawner::maxCount);
  t.field("spawnRadius", &Spawner::spawnRadius);
}

int countLiveWithTag(const World& world, TagId tag) {
  int n = 0;
  world.forEachWithTag(tag, [&](Object&) { ++n; });
  return n;
}

void EnemySpawner::start() {
  nextTemplate = engine().random().range(0, static_cast<int>(enemyTemplates.size()));
  lastSpawnTime = nowOf(*this);
}

void EnemySpawner::update() {
  if (!spawnEnabled) return;
  const TagId tag = enemyTagId_.of(enemyTag);
  if (countLiveWithTag(world(), tag) >= maxAlive) return;
  const float now = nowOf(*this);
  // Strictly later: with the last spawn at 10 s and an interval of 3, the first update past 13 s
  // spawns. Time spent at the cap counts towards the wait.
  if (now <= lastSpawnTime + spawnInterval) return;
  lastSpawnTime = now;
  Random& random = engine().random();
  const int dx = random.range(-spawnRadius, spawnRadius);
  const int dz = random.range(-spawnRadius, spawnRadius);
  const Vec3 p = object().position() + Vec3{static_cast<float>(dx), 0, static_cast<float>(dz)};
  // An empty list leaves no valid index, so nothing is copied.
  if (nextTemplate >= 0 && static_cast<size_t>(nextTemplate) < enemyTemplates.size())
    if (const Object* source = enemyTemplates[static_cast<size_t>(nextTemplate)].get()) {
      // Tagged so that it counts towards maxAlive, whatever tag its template carries.
      if (Object* copy = world().instantiate(*source, p, Quat::identity())) copy->setTag(tagName(tag));
    }
  nextTemplate = random.range(0, static_cast<int>(enemyTemplates.size()));
}

void Spawner::start() {
  // The spawner's marker is not drawn.
  if (auto* marker = getComponent<Renderer>()) marker->setEnabled(false);
}

void Spawner::update() {
  const Object* source = templateObject.get();
  const int n = source ? countLiveWithTag(world(), source->tag()) : 0;
  frameCounter += 1;
  if (!source) return;
  // The counter keeps counting while full, so a spawn follows at once when one goes.
  if (static_cast<float>(n) >= maxCount) return;
  const int interval = spawnIntervalFrames > 0 ? spawnIntervalFrames : 10;
  // With an interval of 10 the tenth update since the last spawn is the one that spawns.
  if (frameCounter < static_cast<float>(interval)) return;
  Random& random = engine().random();
  const int dx = random.range(-spawnRadius, spawnRadius);
  const int dz = random.range(-spawnRadius, spawnRadius);
  const Vec3 p = object().position() + Vec3{static_cast<float>(dx), 20, static_cast<float>(dz)};
  Object* copy = world().instantiate(*source, p, Quat::identity());
  if (!copy) return;  // the world is full
  const float sx = copy->localScale().x;
  const float k = static_cast<float>(random.range(5, 20));
  // Only x is random, a whole number from 5 to 19; y and z both take the old x scale, so (2, 3, 4)
  // may become (12, 2, 2).
  copy->setLocalScale({k, sx, sx});
  // Reached only with a copy made; after a refused one the count stands and the next update tries
  // again.
  frameCounter = 0;
}

}  // namespace wf
