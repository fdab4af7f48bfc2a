#include "threats/difficulty.hpp"

#include <array>

#include "engine/settings/settings.hpp"

namespace wf {

namespace {

// Easy, Normal, Hard, Ace (docs/difficulty.md gives the reasons).
const std::array<DifficultyTuning, 4> kTunings = {{
    {.fireChance = 0.6f,
     .spread = 1.8f,
     .aimThreshold = 0.0f,
     .reactionDelay = 0.0f,
     .damageToPlayer = 0.6f,
     .missileAgility = 0.7f,
     .lockTime = 1.5f,
     .missileThreatsFrom = 0,
     .enemyFlares = false,
     .evasion = false},
    {},
    {.fireChance = 1.15f,
     .spread = 0.75f,
     .aimThreshold = 0.0f,
     .reactionDelay = 0.0f,
     .damageToPlayer = 1.2f,
     .missileAgility = 1.0f,
     .lockTime = 1.0f,
     .missileThreatsFrom = 5,
     .enemyFlares = true,
     .evasion = true},
    {.fireChance = 1.3f,
     .spread = 0.5f,
     .aimThreshold = -0.05f,
     .reactionDelay = 0.0f,
     .damageToPlayer = 1.5f,
     .missileAgility = 1.25f,
     .lockTime = 0.7f,
     .missileThreatsFrom = 5,
     .enemyFlares = true,
     .evasion = true},
}};

}  // namespace

bool DifficultyTuning::isNeutral() const {
  return fireChance == 1 && spread == 1 && aimThreshold == 0 && reactionDelay == 0 && damageToPlayer == 1 &&
         missileAgility == 1 && lockTime == 1 && missileThreatsFrom == 0 && !enemyFlares && !evasion;
}

const DifficultyTuning& difficultyTuning(Difficulty d) {
  const auto i = static_cast<size_t>(d);
  return kTunings[i < kTunings.size() ? i : 1];
}

Difficulty currentDifficulty(const PrefStore& prefs) {
  return static_cast<Difficulty>(readSetting(prefs, Setting::Difficulty));
}

const char* difficultyName(Difficulty d) {
  const auto& choices = settingInfo(Setting::Difficulty).choices;
  const auto i = static_cast<size_t>(d);
  return i < choices.size() ? choices[i] : "Normal";
}

}  // namespace wf
