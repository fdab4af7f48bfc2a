#pragma once
// The survival arena's records: the ten best runs, each its wave reached, its kills, its
// time and score and the pilot's name, kept under "Logbook.Survival<R>.*" (R the rank,
// 0 the best). A run is better than another when it reached a later wave, then when it
// made more kills, then when it took less time; a run equal to one in the table goes
// below it. Names are up to 8 characters (A-Z, 0-9, space, '-'), four to an integer.
#include <string>
#include <vector>

#include "engine/prefs/pref_store.hpp"
#include "mission/battle_record.hpp"

namespace wf::survival {

inline constexpr int kTableSize = 10;
inline constexpr int kNameLength = 8;
inline constexpr const char* kDefaultName = "PILOT";
/// Set by the menu's SURVIVAL button for the next load of the arena, cleared there.
inline constexpr const char* kNextRunKey = "Logbook.Survival.Next";

struct Run {
  int wave = 0;
  int kills = 0;
  int tenths = 0;  // time flown, tenths of a second
  int score = 0;
  std::string name = kDefaultName;
};

/// True when `a` ranks above `b`.
bool better(const Run& a, const Run& b);
/// The table as stored, best first (empty places left out).
std::vector<Run> readTable(const PrefStore& prefs);
/// Where `run` would stand in `table` (0 the best), or -1 when it would be 11th or worse.
int rankOf(const std::vector<Run>& table, const Run& run);
/// The writes that put `run` into the stored table at its rank, moving the runs below it
/// down and dropping the one pushed out; none when it does not make the table. Returns
/// the rank (or -1).
int enter(const PrefStore& prefs, const Run& run, StoreWrites& writes);
/// The writes that rename the run at `rank`.
void rename(int rank, const std::string& name, StoreWrites& writes);
/// Upper case and the allowed characters only, at most kNameLength; the default when empty.
std::string cleanName(const std::string& name);

}  // namespace wf::survival
