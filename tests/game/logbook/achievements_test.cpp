// Achievements: what earns them (with the writes of the moment on top of the store), that
// each is kept and announced once, and the toasts in a battle and
// in the menu after the last jet is bought.
#include "logbook/achievements.hpp"
#include "engine/data/loader.hpp"
#include "game/frontend/fixture.hpp"
#include "logbook/achievement_toast.hpp"
#include "logbook/logbook_keys.hpp"
#include "mission/progress.hpp"

namespace wf::test {
namespace {

// Keeps the order of the list, so the comparison with a row's earned ids checks their sequence as
// well as which ones there are.
std::vector<std::string> ids(const std::vector<const Achievement*>& list) {
  std::vector<std::string> out;
  for (const Achievement* a : list) out.push_back(a->id);
  return out;
}

TEST(Achievements, AreEarnedOnceFromTheStoreAndTheWritesOfTheMoment) {
  // In each row, stored is put into the store beforehand, writes are the pending ones handed to
  // earn, and earned lists the ids expected back. In "the latest write counts" the store says 4
  // kills and the writes say 3, then 5: only the last value reaches the five that ace needs.
  struct Row {
    const char* what;
    std::vector<std::pair<std::string, int32_t>> stored;
    StoreWrites writes;
    std::vector<std::string> earned;
  } rows[] = {
      {"nothing yet", {}, {}, {}},
      {"a first win in the writes", {}, {{logbook::kWon, 1}}, {"first_win"}},
      {"kept once", {{logbook::kWon, 1}, {"Logbook.Achievement.first_win", 1}}, {}, {}},
      {"the latest write counts", {{logbook::kKills, 4}}, {{logbook::kKills, 3}, {logbook::kKills, 5}}, {"ace"}},
      {"gold on every level",
       {},
       [] {
         StoreWrites w;
         // Two writes for each of the ten levels make 20 entries. The three flags that earn then
         // appends bring the list to 23, a difference of 3.
         for (int l = 0; l < 10; ++l)
           w.emplace_back(logbook::medalKey(l), 3), w.emplace_back(logbook::bestTimeKey(l), 1000);
         return w;
       }(),
       {"first_gold", "all_gold", "island_cleared"}},
      {"every jet owned",
       {},
       [] {
         StoreWrites w;
         for (int j = 0; j < 5; ++j) w.emplace_back(progress::planeKey(j), progress::kOwned);
         return w;
       }(),
       {"full_hangar"}},
      {"four of five jets is not every jet",
       {},
       [] {
         StoreWrites w;
         // Jets 0 to 3 only; the missing fifth must hold the award back.
         for (int j = 0; j < 4; ++j) w.emplace_back(progress::planeKey(j), progress::kOwned);
         return w;
       }(),
       {}},
      {"survival's wave 5", {{"Logbook.Survival0.Wave", 5}}, {}, {"survivor"}},
      {"a missile the flares drew off", {}, {{logbook::kFlareDodges, 1}}, {"flare_dodge"}},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    Log log;
    // A new store for each row, so a flag or count from one row can't decide the next.
    auto store = PrefStore::inMemory(log);
    for (const auto& [k, v] : row.stored) store->setInt(k, v);
    StoreWrites writes = row.writes;
    // Taken before earn, which appends its flags to the same list; the growth is then the number
    // of flags alone.
    const size_t before = writes.size();
    EXPECT_EQ(ids(achievements::earn(*store, writes, 5)), row.earned);
    EXPECT_EQ(writes.size() - before, row.earned.size()) << "one flag each";
  }
  EXPECT_GE(allAchievements().size(), 20u);
}

class AchievementsInTheMenu : public GameDataTest {};

TEST_F(AchievementsInTheMenu, BuyingTheLastJetEarnsTheFullHangarWithAToast) {
  PrefStore& p = engine.prefs();
  p.setInt(progress::kCoins, 20000);
  // The fifth jet, index 4, is the only one missing, so the purchase below completes the set and
  // nothing is due at the start.
  for (int j = 0; j < 4; ++j) p.setInt(progress::planeKey(j), progress::kOwned);
  open(1);
  seconds(2);
  EXPECT_EQ(engine.world().findObjectOfType<AchievementToast>(), nullptr) << "nothing new at the start";
  press("Canvas/Main/Side/Play");
  seconds(2.5);
  press("Canvas/LevelSelect/Level0");
  seconds(2.5);
  // Four steps to the right lead from the first jet to index 4, the one left to buy.
  for (int i = 0; i < 4; ++i) press("Canvas/Hangar/Right");
  press("Canvas/Hangar/Deal/Buy/BuyButton");
  ASSERT_EQ(p.getInt(progress::planeKey(4), 0), progress::kOwned);
  frame();
  EXPECT_EQ(p.getInt("Logbook.Achievement.full_hangar", 0), 1);
  auto* toast = engine.world().findObjectOfType<AchievementToast>();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->card->activeInHierarchy());
  EXPECT_EQ(toast->titleText->text(), "FULL HANGAR");
  seconds(4);
  // The toast object outlives its message: only the card is hidden, which is why the pointer can
  // still be used here.
  EXPECT_FALSE(toast->card->activeInHierarchy()) << "gone after a few seconds";
}

TEST_F(AchievementsInTheMenu, ThePageListsEveryAchievementWithItsProgress) {
  PrefStore& p = engine.prefs();
  // The win's flag is stored as well, so exactly one achievement counts as earned; three kills
  // leave ace unfinished.
  p.setInts({{logbook::kKills, 3}, {logbook::kWon, 1}, {"Logbook.Achievement.first_win", 1}});
  open(1);
  seconds(2);
  press("Canvas/Main/PilotLog");
  press("Canvas/LogbookPilotPage/Achievements");
  const std::string page = "Canvas/LogbookAchievementsPage/";
  ASSERT_TRUE(shown(page + "Left"));
  EXPECT_EQ(textOf(page + "Summary"), "1 OF " + std::to_string(allAchievements().size()) + " EARNED");
  const std::string left = textOf(page + "Left/Progress"), right = textOf(page + "Right/Progress");
  EXPECT_EQ(left.substr(0, left.find('\n')), "DONE") << "first victory";
  EXPECT_NE(left.find("\n3/5\n"), std::string::npos) << "ace: 3 of 5 kills\n" << left;
  // The text ends in a newline, so the search starts one character before it and finds the break
  // ahead of the last line. With "3/5\n0/1\n", 8 characters long, it starts at 6, finds 3 and
  // takes the text from 4, "0/1\n".
  EXPECT_EQ(right.substr(right.rfind('\n', right.size() - 2) + 1), "0/1\n") << "the flares one, last";
}

}  // namespace
}  // namespace wf::test
