/*
 * Works out which achievements have just been reached and passes them to the toast. A fixed table
 * gives each one a measure and a target, progress counts the measure through a lookup, and earn
 * compares the two. The store is only read here: earn appends its marks to the caller's list of
 * writes, which must reach the store for the achievements to stay earned. Showing them is a
 * separate step, done by announce.
 */
#include "logbook/achievements.hpp"

#include <algorithm>

#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "frontend/main_menu_manager.hpp"
#include "logbook/achievement_toast.hpp"
#include "logbook/logbook_keys.hpp"
#include "logbook/survival_table.hpp"
#include "mission/game_manager.hpp"
#include "mission/progress.hpp"

namespace wf {

const std::vector<Achievement>& allAchievements() {
  using M = Achievement::Measure;
  // The ids form part of the stored keys, so changing one loses the mark of players who have
  // earned it. The list is static, which keeps the pointers handed out by earn valid.
  static const std::vector<Achievement> list = {
      {"first_win", "FIRST VICTORY", "Win a battle", M::Key, logbook::kWon, 1},
      {"five_wins", "ON A ROLL", "Win 5 battles", M::Key, logbook::kWon, 5},
      {"veteran", "VETERAN", "Fly 25 battles", M::Key, logbook::kBattles, 25},
      {"long_haul", "LONG HAUL", "Fly for an hour", M::Key, logbook::kFlightSeconds, 3600, 60},
      {"ace", "ACE", "5 kills", M::Key, logbook::kKills, 5},
      {"centurion", "CENTURION", "100 kills", M::Key, logbook::kKills, 100},
      {"gunslinger", "GUNSLINGER", "50 gun kills", M::Key, logbook::kKillsGun, 50},
      {"fox_two", "FOX TWO", "25 missile kills", M::Key, logbook::kKillsMissile, 25},
      {"rocketeer", "ROCKETEER", "10 rocket kills", M::Key, logbook::kKillsRocket, 10},
      {"gun_buster", "GUN BUSTER", "20 ground guns", M::Key, "Logbook.Kills.turret", 20},
      {"giant_slayer", "GIANT SLAYER", "10 heavies", M::Key, "Logbook.Kills.heavy", 10},
      {"ten_in_a_life", "ONE-PILOT ARMY", "10 kills in one life", M::Key, logbook::kBestLifeKills, 10},
      {"untouched", "UNTOUCHED", "Win without a hit", M::Key, logbook::kFlawlessWins, 1},
      {"sharpshooter", "SHARPSHOOTER", "Win with 30% hits", M::Key, logbook::kBestWinAccuracy, 30},
      {"comeback", "COMEBACK", "Win after a revival", M::Key, logbook::kRevivalWins, 1},
      {"first_gold", "GOLD STANDARD", "A gold medal", M::GoldMedals, nullptr, 1},
      {"all_gold", "GOLDEN WINGS", "Gold on every level", M::GoldMedals, nullptr, 10},
      {"island_cleared", "ISLAND CLEARED", "Win all ten levels", M::LevelsWon, nullptr, 10},
      {"survivor", "SURVIVOR", "Survival wave 5", M::SurvivalWave, nullptr, 5},
      {"last_standing", "LAST ONE STANDING", "Survival wave 10", M::SurvivalWave, nullptr, 10},
      {"full_hangar", "FULL HANGAR", "Own every jet", M::JetsOwned, nullptr, 0},
      {"flare_dodge", "SMOKE AND MIRRORS", "Flares beat a missile", M::Key, logbook::kFlareDodges, 1},
  };
  return list;
}

namespace achievements {

int progress(const Achievement& a, const std::function<int(const std::string&)>& get, int jets) {
  using M = Achievement::Measure;
  int n = 0;
  switch (a.measure) {
    case M::Key:
      // A Key entry must name a key, since a std::string cannot be built from nullptr.
      return get(a.key);
    case M::GoldMedals:
      // Each comparison adds 0 or 1, and the last level is included in the count.
      for (int level = 0; level <= progress::kLastLevel; ++level) n += get(logbook::medalKey(level)) == 3;
      return n;
    case M::LevelsWon:
      // A best time above zero is what marks a level as won.
      for (int level = 0; level <= progress::kLastLevel; ++level) n += get(logbook::bestTimeKey(level)) > 0;
      return n;
    case M::JetsOwned:
      for (int jet = 0; jet < jets; ++jet) n += get(progress::planeKey(jet)) == progress::kOwned;
      return n;
    case M::SurvivalWave:
      return get("Logbook.Survival0.Wave");
    case M::Pending:
      return 0;
  }
  return 0;
}

int target(const Achievement& a, int jets) {
  // A target of 0 stands for the whole fleet: with 6 jets it becomes 6.
  return a.measure == Achievement::Measure::JetsOwned && a.target == 0 ? jets : a.target;
}

std::string earnedKey(const Achievement& a) { return std::string("Logbook.Achievement.") + a.id; }

// Judges stored values together with writes still waiting. If the store holds 4 wins and the list
// sets 5, the lookup gives 5 and the five-win achievement is reached at once.
std::vector<const Achievement*> earn(const PrefStore& prefs, StoreWrites& writes, int jets) {
  auto get = [&](const std::string& key) {
    // The latest write wins, as it will in the store.
    for (auto it = writes.rbegin(); it != writes.rend(); ++it)
      if (it->first == key) return it->second;
    return prefs.getInt(key, 0);
  };
  std::vector<const Achievement*> earned;
  for (const Achievement& a : allAchievements()) {
    if (a.measure == Achievement::Measure::Pending || get(earnedKey(a)) != 0) continue;
    const int mark = target(a, jets);
    // Without the test for a positive mark, a jet count of 0 would award the fleet achievement, as
    // 0 >= 0 holds.
    if (mark > 0 && progress(a, get, jets) >= mark) earned.push_back(&a);
  }
  // A later call skips these achievements if it is given the same list or a store that has taken
  // the writes.
  for (const Achievement* a : earned) writes.emplace_back(earnedKey(*a), 1);
  return earned;
}

// Takes the count from the menu if the world has one, otherwise from the battle. With neither it
// returns 0, which leaves the fleet achievement out of reach.
int jetCount(World& world) {
  if (const auto* menu = world.findObjectOfType<MainMenuManager>()) return static_cast<int>(menu->jets.size());
  if (const auto* battle = world.findObjectOfType<GameManager>()) return static_cast<int>(battle->jets.size());
  return 0;
}

void announce(World& world, const Object* toastTemplate, const std::vector<const Achievement*>& earned) {
  if (earned.empty() || !toastTemplate) return;
  AchievementToast* toast = world.findObjectOfType<AchievementToast>();
  // An existing toast is used again, so new messages join its queue. Otherwise a copy of the
  // template is made, and it must carry the component on its top object or nothing is shown.
  if (!toast) {
    Object* copy = world.instantiate(*toastTemplate, {}, {});
    toast = copy ? copy->getComponent<AchievementToast>() : nullptr;
  }
  if (!toast) return;
  for (const Achievement* a : earned) toast->Queue(a->title, a->text);
}

}  // namespace achievements
}  // namespace wf
