#pragma once
// The four difficulty presets and what each scales. Normal leaves every rule as it is
// (every factor 1, every switch off), so a battle at Normal is the battle as built.
// The table and the reasons: docs/difficulty.md.
#include <cstdint>

namespace wf {

class PrefStore;

enum class Difficulty : int32_t { Easy = 0, Normal = 1, Hard = 2, Ace = 3 };

struct DifficultyTuning {
  /// Times each enemy pilot's fireChance (kept within 0..100).
  float fireChance = 1;
  /// Times the spread of the enemies' launchers (below 1: they aim tighter).
  float spread = 1;
  /// Added to each enemy pilot's firing-cone cosine (above 0: it holds fire longer).
  float aimThreshold = 0;
  /// Added to each enemy pilot's wait before it first hunts, seconds.
  float reactionDelay = 0;
  /// Times the damage of every round and missile the enemies fire.
  float damageToPlayer = 1;
  /// Times the turn rate of the enemies' missiles.
  float missileAgility = 1;
  /// Times the lock time of the enemies' seekers.
  float lockTime = 1;
  /// Missile-carrying jets and missile sites join the battle from this level (counted
  /// from 1; 0: never).
  int missileThreatsFrom = 0;
  /// Enemies with flares release them at a missile launched at them.
  bool enemyFlares = false;
  /// The evasive behaviour flies beside the enemy pilot.
  bool evasion = false;

  bool isNeutral() const;
};

const DifficultyTuning& difficultyTuning(Difficulty d);
/// The stored choice ("Settings.Difficulty"), Normal when absent.
Difficulty currentDifficulty(const PrefStore& prefs);
const char* difficultyName(Difficulty d);

}  // namespace wf
