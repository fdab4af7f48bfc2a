#include "mission/progress.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/prefs/pref_store.hpp"

namespace wf::progress {

std::string planeKey(int index) { return "Plane" + std::to_string(index); }

std::string levelTag(int level) { return "Level" + std::to_string(level) + "1"; }

int readIndex(Engine& engine, const char* key, size_t count) {
  const int stored = engine.prefs().getInt(key, 0);
  if (count == 0) return stored;
  const int last = static_cast<int>(count) - 1;
  const int index = std::clamp(stored, 0, last);
  if (index != stored)
    engine.log().write(std::string(key) + " " + std::to_string(stored) + " is outside 0.." + std::to_string(last) +
                       "; using " + std::to_string(index));
  return index;
}

void addCoins(PrefStore& prefs, int coins) { prefs.setInt(kCoins, prefs.getInt(kCoins, 0) + coins); }

void advanceLevel(PrefStore& prefs) {
  const int level = prefs.getInt(kCurrentLevel, 0);
  if (level <= kLastLevel - 1) {
    prefs.setInt(kCurrentLevel, level + 1);
    const int unlocked = prefs.getInt(kLevelsUnlocked, 0);
    if (unlocked <= kLastLevel - 1) prefs.setInt(kLevelsUnlocked, unlocked + 1);
  } else {
    prefs.setInt(kCurrentLevel, 0);
  }
}

}  // namespace wf::progress
