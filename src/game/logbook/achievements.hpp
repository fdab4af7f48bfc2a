#pragma once
// The pilot's achievements: each a figure read from the logbook (a counter, a best, the
// medals, the jets owned, the survival record) and the mark it must reach. They are
// checked wherever the logbook is written (each end of a battle, with its writes, and in
// the menu after a purchase); one earned is kept as "Logbook.Achievement.<id>" = 1 in the
// same change and announced once by a toast. A pending one waits for a part of the game
// that is not built yet and cannot be earned.
#include <functional>
#include <string>
#include <vector>

#include "mission/battle_record.hpp"

namespace wf {

class Object;
class PrefStore;
class World;

struct Achievement {
  enum class Measure {
    Key,           // the stored value of `key`
    GoldMedals,    // levels with a gold medal
    LevelsWon,     // levels with a best time
    JetsOwned,     // jets owned of the game's jets
    SurvivalWave,  // the best survival run's wave
    Pending,       // waits for a part of the game still to come
  };
  const char* id;
  const char* title;
  const char* text;
  Measure measure;
  const char* key;   // for Measure::Key
  int target;        // for JetsOwned: 0 means every jet
  int shownPer = 1;  // the page shows the figure and mark divided by this (seconds as minutes)
};

namespace achievements {

/// The figure of `a` with the store read through `get` (and `jets` jets in the game).
int progress(const Achievement& a, const std::function<int(const std::string&)>& get, int jets);
/// The mark `a` must reach with `jets` jets in the game.
int target(const Achievement& a, int jets);
std::string earnedKey(const Achievement& a);
/// The achievements earned by the store with `writes` on top of it and not yet kept;
/// adds their flags to `writes`.
std::vector<const Achievement*> earn(const PrefStore& prefs, StoreWrites& writes, int jets);
/// Jets in the game: the menu's or the battle's list.
int jetCount(World& world);
/// Puts a toast up for each of `earned` (over the scene, one after another).
void announce(World& world, const Object* toastTemplate, const std::vector<const Achievement*>& earned);

}  // namespace achievements

/// Every achievement, in the page's order.
const std::vector<Achievement>& allAchievements();

}  // namespace wf
