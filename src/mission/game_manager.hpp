#pragma once
// The battle's bookkeeper. Only the part the combat death handlers use lives here so
// far: the enemies-left counter, the player's score and the lost battle.
#include "combat/battle_bookkeeping.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class GameManager : public Component, public BattleBookkeeping {
 public:
  /// Coins earned in this battle.
  int battleCoins = 0;
  /// Enemies destroyed by the player in this battle.
  int enemiesDestroyed = 0;
  /// Enemies still to destroy; lowered by every death of an "Enemy". May go below 0.
  int enemiesLeft = 0;

  static void describe(TypeBuilder& t);

  /// A kill by the player: adds the coins and counts one destroyed enemy.
  void AddScore(int coins);
  /// The player's jet died: the battle is lost.
  void GameOver();

  int lowerEnemiesLeft() override;
};

}  // namespace wf
