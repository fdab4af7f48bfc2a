/*
 * Both handlers look up the battle's objects by type at the moment of death and skip whichever is
 * absent. An enemy's death goes to the level's count and, for a player's kill, to
 * GameManager::AddScore. The player's death sets the lost state, then runs the inherited handling,
 * and opens the failure screen last.
 */
#include "mission/death_handlers.hpp"

#include "combat/game_tags.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/scene/world.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_controller.hpp"
#include "mission/player_manager.hpp"
#include "mission/ui_manager.hpp"

namespace wf {

void EnemyDead::describe(TypeBuilder& t) {
  FlightOnDead::describe(t);
  t.name("EnemyDead");
  t.state("reward", &EnemyDead::reward);
}

void PlayerDead::describe(TypeBuilder& t) {
  FlightOnDead::describe(t);
  t.name("PlayerDead");
}

void EnemyDead::OnDead(const Ref<Object>& killer) {
  // Runs whoever the killer was: SpawnWave ends once spawnedEnemies exceeds totalEnemies, so each
  // death makes room for another wave jet.
  if (auto* level = world().findObjectOfType<LevelController>()) level->spawnedEnemies -= 1;
  // Only the player's kills pay: not an enemy's, a crash's or the object's own blast.
  if (Object* k = killer.get())
    if (k->getComponent<PlayerManager>())
      if (auto* gm = world().findObjectOfType<GameManager>()) gm->AddScore(reward);
}

void PlayerDead::OnDead(const Ref<Object>& killer) {
  if (auto* gm = world().findObjectOfType<GameManager>()) gm->GameOver();
  FlightOnDead::OnDead(killer);
  if (object().compareTag(kPlayerTag))
    if (auto* ui = world().findObjectOfType<UIManager>()) ui->LevelFailed();
}

}  // namespace wf
