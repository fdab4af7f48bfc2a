// The survival arena's top ten: where a run enters, what it pushes out, the names; and a
// run in the arena itself, from the jet's loss to the name typed in, beside a plain
// skirmish that still saves nothing.
#include "combat/damage_info.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_code.hpp"
#include "engine/scene/tag.hpp"
#include "game/frontend/fixture.hpp"
#include "logbook/logbook_keys.hpp"
#include "logbook/name_entry.hpp"
#include "logbook/survival_table.hpp"

namespace wf::test {
namespace {

using Record = survival::Run;

// The fourth field follows from the wave, so wave 8 gives 800 and no test here can vary it alone.
// The time is in tenths of a second: 600 is one minute.
Record run(int wave, int kills, int tenths, std::string name = "PILOT") {
  return Record{wave, kills, tenths, wave * 100, std::move(name)};
}

/// A store holding `table` as the survival records.
std::unique_ptr<PrefStore> storeWith(Log& log, const std::vector<Record>& table) {
  auto store = PrefStore::inMemory(log);
  for (const Record& r : table) {
    // enter() hands back its changes as key and number pairs. They go into the store before the
    // next record is entered, so that record is ranked against the ones already there.
    StoreWrites w;
    survival::enter(*store, r, w);
    for (const auto& [k, v] : w) store->setInt(k, v);
  }
  return store;
}

std::vector<int> waves(const std::vector<Record>& table) {
  std::vector<int> out;
  for (const Record& r : table) out.push_back(r.wave);
  return out;
}

TEST(SurvivalTable, ARunEntersAtItsRankAndTheEleventhIsNotKept) {
  // Ten runs, waves 10 down to 1, no kills, 60 s each.
  std::vector<Record> ten;
  // Entered best first, each run lands below the ones before it, and the name keeps the wave it
  // came with.
  for (int w = 10; w >= 1; --w) ten.push_back(run(w, 0, 600, "R" + std::to_string(w)));
  struct Row {
    const char* what;
    Record entered;
    // Counted from 0, with -1 for a run that is not kept. Wave 8 with 5 kills gets 2: waves 10 and
    // 9 stay above it, and the kills put it over the old wave 8 although it took 90 s against 60.
    int rank;
    std::vector<int> wavesAfter;
  } rows[] = {
      {"a later wave goes first", run(12, 0, 900), 0, {12, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
      {"the same wave with more kills goes above", run(8, 5, 900), 2, {10, 9, 8, 8, 7, 6, 5, 4, 3, 2}},
      {"the same wave and kills in less time goes above", run(3, 0, 500), 7, {10, 9, 8, 7, 6, 5, 4, 3, 3, 2}},
      {"an equal run goes below the one already there", run(1, 0, 600), -1, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"an eleventh-best run is not kept", run(1, 0, 700), -1, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Log log;
    auto store = storeWith(log, ten);
    StoreWrites writes;
    EXPECT_EQ(survival::enter(*store, row.entered, writes), row.rank);
    // A refused run must ask for no writes at all, or applying them would disturb a table that
    // should stay as it was.
    if (row.rank < 0) {
      EXPECT_TRUE(writes.empty());
    }
    for (const auto& [k, v] : writes) store->setInt(k, v);
    const std::vector<Record> after = survival::readTable(*store);
    EXPECT_EQ(waves(after), row.wavesAfter);
    // The waves alone cannot tell the new run from an old one of the same wave. The time can: at
    // rank 7 the new wave 3 has 500 tenths, the old one 600.
    if (row.rank >= 0) {
      EXPECT_EQ(after[static_cast<size_t>(row.rank)].tenths, row.entered.tenths);
    }
  }
}

TEST(SurvivalTable, NamesAreCleanedAndKeptToEightCharacters) {
  struct Row {
    const char* typed;
    const char* kept;
  } rows[] = {
      {"ace", "ACE"}, {"Red-5 x", "RED-5 X"}, {"longer than eight", "LONGER T"}, {"!!", "PILOT"}, {"", "PILOT"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    Log log;
    // The name goes in with a run and is read back from the store, so this checks what is kept,
    // not just what is typed. A space counts as a character: "LONGER T" is eight long.
    auto store = storeWith(log, {run(1, 0, 100, row.typed)});
    EXPECT_EQ(survival::readTable(*store).front().name, row.kept);
  }
}

class SurvivalArena : public GameDataTest {
 protected:
  void fly(bool survival, const std::vector<Record>& table = {}) {
    for (const Record& r : table) {
      StoreWrites w;
      survival::enter(engine.prefs(), r, w);
      for (const auto& [k, v] : w) engine.prefs().setInt(k, v);
    }
    // The records and this flag are stored before the scene opens, so the battle finds them when
    // it is created.
    if (survival) engine.prefs().setInt(survival::kNextRunKey, 1);
    open(3);
    frame();
  }
  // Returns the first enemy that is neither a turret nor already on its way out, or null if there
  // is none. The walk cannot stop early, so the test of found keeps later matches from replacing
  // the first.
  Object* anEnemyJet() {
    Object* found = nullptr;
    engine.world().forEachWithTag(internTag("Enemy"), [&](Object& o) {
      if (!found && !o.destroyPending() && o.name().rfind("Turret", 0) != 0) found = &o;
    });
    return found;
  }
  void loseTheJet() {
    Object* jet = find("Player");
    // The empty reference names no attacker, so nobody is credited with this loss.
    jet->sendMessage(kApplyDamage, DamageInfo{100000, Ref<Object>()});
    seconds(2.5);
  }
};

TEST_F(SurvivalArena, ALostRunEntersTheTableAndTakesTheTypedName) {
  std::vector<Record> ten;
  // Same wave and no kills, so only time orders them: OLD0 with 10 s is first and OLD9 with 100 s
  // is tenth, the one a new record pushes out.
  for (int i = 0; i < 10; ++i) ten.push_back(run(1, 0, 100 * (i + 1), "OLD" + std::to_string(i)));
  fly(true, ten);
  // These three seconds are the run's length. The table should show about 30 tenths, so the 2.5 s
  // that pass after the loss must not be counted.
  seconds(3);
  Object* enemy = anEnemyJet();
  ASSERT_NE(enemy, nullptr);
  // Naming the player as attacker is what makes this a kill of the run and of the logbook.
  enemy->sendMessage(kApplyDamage, DamageInfo{100000, find("Player")->ref()});
  loseTheJet();

  const std::vector<Record> table = survival::readTable(engine.prefs());
  ASSERT_EQ(table.size(), 10u);
  EXPECT_EQ(table[0].kills, 1) << "one kill beats the wave-1 runs without any";
  EXPECT_EQ(table[0].name, "PILOT") << "kept under the default name until one is given";
  EXPECT_NEAR(table[0].tenths, 30, 2);
  EXPECT_EQ(table[1].name, "OLD0");
  EXPECT_EQ(table[9].name, "OLD8") << "the old tenth is gone";
  EXPECT_EQ(engine.prefs().getInt(logbook::kBattles, 0), 1);
  EXPECT_EQ(engine.prefs().getInt(logbook::kDeathsGround, 0), 1);
  EXPECT_EQ(engine.prefs().getInt(logbook::kKills, 0), 1);

  Object* entry = find("Skirmish/LogbookNameEntry");
  ASSERT_NE(entry, nullptr) << "a record asks for the name";
  EXPECT_EQ(textOf("Skirmish/LogbookNameEntry/Box/NameBox/Name"), "PILOT_");
  press("Skirmish/LogbookNameEntry/KeyA");  // the first key replaces the default name
  press("Skirmish/LogbookNameEntry/KeyC");
  engine.input().codePressed(key::letter('E'));  // typed on a keyboard
  frame();
  // The text goes A, AC, ACE, back to AC, then ACE again. An Erase that did nothing would leave
  // ACEE.
  press("Skirmish/LogbookNameEntry/Erase");
  engine.input().codePressed(key::letter('E'));
  frame();
  EXPECT_EQ(textOf("Skirmish/LogbookNameEntry/Box/NameBox/Name"), "ACE_");
  press("Skirmish/LogbookNameEntry/OK");
  EXPECT_EQ(survival::readTable(engine.prefs())[0].name, "ACE");
  EXPECT_EQ(textOf("Skirmish/Failed/Box/Hint"), "Record number 1: ACE");
  // The entry is looked for only after another frame, which gives its removal time to take effect.
  frame();
  EXPECT_EQ(find("Skirmish/LogbookNameEntry"), nullptr);
  EXPECT_EQ(engine.prefs().getInt(survival::kNextRunKey, 0), 1) << "TRY AGAIN flies survival again";
}

TEST_F(SurvivalArena, ARunBelowTheTenthIsNotKeptAndAsksNoName) {
  std::vector<Record> ten;
  // Nine waves and 50 kills put all ten out of reach of a jet lost at the start.
  for (int i = 0; i < 10; ++i) ten.push_back(run(9, 50, 100));
  fly(true, ten);
  loseTheJet();
  EXPECT_EQ(waves(survival::readTable(engine.prefs())), std::vector<int>(10, 9));
  EXPECT_EQ(find("Skirmish/LogbookNameEntry"), nullptr);
  EXPECT_EQ(textOf("Skirmish/Failed/Box/Hint"), "Not in the top 10 this time.");
}

TEST_F(SurvivalArena, APlainSkirmishStillSavesNothing) {
  fly(false);
  loseTheJet();
  EXPECT_TRUE(shown("Skirmish/Failed"));
  // Goes through the whole store instead of asking for known keys, so a logbook key added later is
  // caught too. rfind from position 0 gives 0 only when the key begins with the prefix.
  for (const auto& [key, value] : engine.prefs().all()) EXPECT_NE(key.rfind("Logbook.", 0), 0u) << key;
}

}  // namespace
}  // namespace wf::test
