#pragma once
// The battle's bookkeeper. When the battle scene is created it reads the chosen level
// and jet from the saved progress, gives the scenery the level's material and activates
// the level's object (whose script places the player's jet). Through the battle it
// keeps the counters of enemies left, enemies destroyed by the player and battle coins,
// shows them after every frame, asks for the level-complete screen once no enemy is
// left, slows time for a moment after each of the player's kills, and marks the battle
// lost when the player's jet dies.
#include <vector>

#include "combat/battle_bookkeeping.hpp"
#include "engine/scene/object.hpp"

namespace wf {

struct Material;
class Renderer;
class UIManager;

class GameManager : public Component, public BattleBookkeeping {
 public:
  /// Coins earned in this battle; shown, never saved.
  int battleCoins = 0;
  /// Enemies destroyed by the player in this battle.
  int enemiesDestroyed = 0;
  /// Enemies still to destroy; lowered by every death of an "Enemy". May go below 0.
  int enemiesLeft = 0;
  /// The battle screens, which hold the counter texts.
  Ref<UIManager> uiManager;
  /// One inactive object per level, by level number; each carries a LevelController.
  std::vector<Ref<Object>> levels;
  /// One template per jet, by jet number, in the hangar's order.
  std::vector<Ref<Object>> jets;
  /// Jet and level numbers read at creation (a stored number outside the lists is
  /// taken as the nearest one inside).
  int currentJet = 0;
  int currentLevel = 0;
  /// jets[currentJet]: what the level script and the revival copy for the player.
  Ref<Object> selectedJet;
  /// Scenery materials, by the level's environmentMaterialIndex.
  std::vector<Material*> environmentMaterials;
  /// The scenery renderers that take the level's material.
  std::vector<Ref<Renderer>> environmentRenderers;

  static void describe(TypeBuilder& t);

  void onCreate() override;
  void start() override;
  void lateUpdate() override;

  /// A kill by the player: adds the coins, counts one destroyed enemy, refreshes the
  /// counters and starts a HitFeedback.
  void AddScore(int coins);
  /// The player's jet died: the weapon status display switches the controls off.
  void GameOver();

  int lowerEnemiesLeft() override;

 private:
  void ApplyEnvironment();
  void RefreshCounters();
  /// Slow motion for one second of real time, a vibration, normal speed a second later.
  Sequence HitFeedback();

  Ref<Object> levelObject;
  bool completionReported = false;
};

}  // namespace wf
