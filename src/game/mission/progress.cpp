#include "mission/progress.hpp"

#include <algorithm>
#include <cstdint>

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
    engine.log().notice(std::string(key) + " " + std::to_string(stored) + " is outside 0.." + std::to_string(last) +
                        "; using " + std::to_string(index));
  return index;
}

void addCoins(PrefStore& prefs, int coins) {
  // A total near the top of the store's range stays at the top instead of wrapping negative.
  const int64_t sum = int64_t{prefs.getInt(kCoins, 0)} + coins;
  prefs.setInt(kCoins, static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
}

void advanceLevel(PrefStore& prefs) {
  // The next level and its unlock are one change: a kill between them never leaves the
  // level current but locked.
  PrefStore::Batch batch(prefs);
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
