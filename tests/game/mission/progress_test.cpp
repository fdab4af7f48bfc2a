// The saved progress: the level advance of the battle's Next, the analytics level tag,
// the ownership keys, and stored indices outside their lists.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "mission/progress.hpp"

namespace wf::test {
namespace {

TEST(Progress, NextAdvancesTheLevelAndUnlocksOneMoreWhateverWasPlayed) {
  struct Case {
    int level, unlocked;  // -1: absent
    int nextLevel, nextUnlocked;
  } cases[] = {
      {-1, -1, 1, 1},                // empty store: level 0 played
      {3, 9, 4, 9},                  // never past 9
      {0, 5, 1, 6},                  // a replay of the first level still unlocks one more
      {8, 8, 9, 9},   {9, 4, 0, 4},  // the last level wraps and unlocks nothing
      {12, 9, 0, 9},                 // a number from outside the game wraps the same way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << "/" << c.unlocked);
    Engine e;
    if (c.level >= 0) e.prefs().setInt("CurrentLevel", c.level);
    if (c.unlocked >= 0) e.prefs().setInt("LevelsUnlocked", c.unlocked);
    progress::advanceLevel(e.prefs());
    EXPECT_EQ(e.prefs().getInt("CurrentLevel", -7), c.nextLevel);
    EXPECT_EQ(e.prefs().getInt("LevelsUnlocked", -7), c.nextUnlocked);
  }
}

TEST(Progress, TagsAndKeysAreTextNotArithmetic) {
  EXPECT_EQ(progress::levelTag(0), "Level01");
  EXPECT_EQ(progress::levelTag(4), "Level41");
  EXPECT_EQ(progress::levelTag(9), "Level91");
  EXPECT_EQ(progress::planeKey(0), "Plane0");
  EXPECT_EQ(progress::planeKey(12), "Plane12");
}

TEST(Progress, AStoredIndexOutsideItsListIsTakenAsTheNearestWithOneLogLine) {
  struct Case {
    int stored;  // -99: absent
    size_t count;
    int index;
    bool logged;
  } cases[] = {{-99, 10, 0, false}, {9, 10, 9, false}, {10, 10, 9, true},
               {-1, 10, 0, true},   {3, 1, 0, true},   {5, 0, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " of " << c.count);
    Engine e;
    if (c.stored != -99) e.prefs().setInt("CurrentPlane", c.stored);
    EXPECT_EQ(progress::readIndex(e, "CurrentPlane", c.count), c.index);
    EXPECT_EQ(e.log().lines().size(), c.logged ? 1u : 0u);
  }
}

}  // namespace
}  // namespace wf::test
