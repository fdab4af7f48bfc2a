#include "mission/game_manager.hpp"

namespace wf {

void GameManager::AddScore(int coins) {
  battleCoins = battleCoins + coins;
  enemiesDestroyed = enemiesDestroyed + 1;
}

void GameManager::GameOver() {}

}  // namespace wf
