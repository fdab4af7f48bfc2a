#pragma once
// A record of battles kept beside the game's own progress (the pilot's logbook: medals,
// best times, statistics). The battle screens hand it each end of a battle together with
// the writes of their own (the level's coins), so that everything the end of a battle
// saves goes to the store as one change: a crash leaves the old values or the new ones.
// The battle finds the scene's single component implementing it; none is required.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/pref_store.hpp"

namespace wf {

/// Store writes gathered for one transaction.
using StoreWrites = std::vector<std::pair<std::string, int32_t>>;

/// Stores `writes` as one change (or as part of the caller's PrefStore::Batch).
inline void storeTogether(PrefStore& prefs, const StoreWrites& writes) {
  PrefStore::Batch oneChange(prefs);
  for (const auto& [key, value] : writes) prefs.setInt(key, value);
}

enum class BattleOutcome {
  Won,   // the completion screen
  Lost,  // the failure screen (a revival may still go on to win)
  Left,  // Restart, Menu or Next: the battle's scene is about to go
};

class BattleRecord {
 public:
  virtual ~BattleRecord() = default;
  /// Adds to `writes` what this end of the battle changes in the record.
  virtual void battleEnded(BattleOutcome outcome, StoreWrites& writes) = 0;
};

}  // namespace wf
