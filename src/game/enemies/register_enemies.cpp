/*
 * Adds five component types to the caller's registry, one call per type; a further type needs its
 * header included and its own add call.
 */
#include "enemies/register_enemies.hpp"

#include "enemies/ai_controller.hpp"
#include "enemies/ai_look.hpp"
#include "enemies/battle_center.hpp"
#include "enemies/spawners.hpp"
#include "engine/data/registry.hpp"

namespace wf {

void registerEnemyComponents(ComponentRegistry& registry) {
  registry.add<AIController>();
  registry.add<BattleCenter>();
  registry.add<AILook>();
  registry.add<EnemySpawner>();
  registry.add<Spawner>();
}

}  // namespace wf
