/*
 * Counts coins, kills and enemies left with plain arithmetic that clamps nothing.
 */
#include "mission/game_manager.hpp"

#include "engine/data/type_builder.hpp"

namespace wf {

void GameManager::describe(TypeBuilder& t) {
  t.name("GameManager");
  t.state("battleCoins", &GameManager::battleCoins);
  t.state("enemiesDestroyed", &GameManager::enemiesDestroyed);
  t.state("enemiesLeft", &GameManager::enemiesLeft);
}

void GameManager::AddScore(int coins) {
  battleCoins = battleCoins + coins;
  enemiesDestroyed = enemiesDestroyed + 1;
}

void GameManager::GameOver() {}

int GameManager::lowerEnemiesLeft() {
  // Lowers first, then returns the new count: 1 gives 0, and 0 gives -1.
  enemiesLeft -= 1;
  return enemiesLeft;
}

}  // namespace wf
