// The difficulty presets: Normal changes nothing, the others scale each enemy once as it
// appears (its pilot, its launchers, a scaled copy of what they fire), and the level
// list's button and the menu's settings store the choice.
#include <gtest/gtest.h>

#include "combat/damage.hpp"
#include "combat/mover_missile.hpp"
#include "combat/weapon_launcher.hpp"
#include "enemies/ai_controller.hpp"
#include "engine/settings/settings.hpp"
#include "game/frontend/fixture.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_controller.hpp"
#include "threats/difficulty.hpp"
#include "threats/difficulty_director.hpp"

#include <algorithm>

namespace wf::test {
namespace {

// Each pass compares a preset with the next harder one. The bounds are not strict, so two
// neighbours may share a value, but no step may go the easier way.
TEST(DifficultyTable, NormalIsNeutralAndEachStepAsksMoreThanTheOneBefore) {
  EXPECT_TRUE(difficultyTuning(Difficulty::Normal).isNeutral());
  const Difficulty order[] = {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard, Difficulty::Ace};
  for (int i = 1; i < 4; ++i) {
    const DifficultyTuning& a = difficultyTuning(order[i - 1]);
    const DifficultyTuning& b = difficultyTuning(order[i]);
    SCOPED_TRACE(difficultyName(order[i]));
    // At i == 1, b is Normal, the one preset here allowed to be neutral. Hard and Ace must each
    // change something. Easy is only ever a, so its own neutrality is not checked.
    EXPECT_FALSE(i != 1 && b.isNeutral());
    // LE marks values that grow with difficulty, GE those that shrink: a harder enemy fires more
    // readily, with less spread, a shorter reaction delay and a quicker lock.
    EXPECT_LE(a.fireChance, b.fireChance);
    EXPECT_GE(a.spread, b.spread);
    EXPECT_GE(a.aimThreshold, b.aimThreshold);
    EXPECT_GE(a.reactionDelay, b.reactionDelay);
    EXPECT_LE(a.damageToPlayer, b.damageToPlayer);
    EXPECT_LE(a.missileAgility, b.missileAgility);
    EXPECT_GE(a.lockTime, b.lockTime);
    EXPECT_LE(a.evasion, b.evasion);
  }
}

// Tests call build() first, because get(), find() and gun() look objects up by the names it puts
// in the scene.
class DirectorTest : public GameDataTest {
 protected:
  // Two enemies sharing one round template, and the director.
  void build(int difficulty) {
    // Stored before the scene opens, so the choice is already in place when the director first
    // runs.
    engine.prefs().setInt("Settings.Difficulty", difficulty);
    openObjects(nlohmann::json::array({
        {{"name", "Round"},
         {"active", false},
         {"components", {{{"type", "Damage"}, {"damage", 10}}, {{"type", "MoverMissile"}, {"turnRate", 2}}}}},
        enemy("A"),
        enemy("B"),
        {{"name", "Battle"}, {"components", {{{"type", "DifficultyDirector"}}}}},
    }));
    // This one frame is enough for the director to tune both enemies: the tests read a count of 2
    // without needing more.
    frame();
  }
  // The numbers make the scaling easy to read: a spread of 1.0 ends up equal to the preset's
  // factor, and a fireChance of 80 is high enough for Ace to reach the upper limit.
  static nlohmann::json enemy(const char* name) {
    return {
        {"name", name},
        {"tag", "Enemy"},
        {"components", {{{"type", "AIController"}, {"fireChance", 80}, {"aimThreshold", 0.5}}}},
        {"children",
         {{{"name", "Gun"},
           {"components",
            {{{"type", "WeaponLauncher"}, {"projectileTemplate", "Round"}, {"spread", 1.0}, {"lockTime", 2.0}}}}}}}};
  }
  WeaponLauncher& gun(const char* e) { return get<WeaponLauncher>(std::string(e) + "/Gun"); }
};

TEST_F(DirectorTest, AtNormalNothingIsTouchedAndTheDirectorRestsAfterStart) {
  build(1);
  EXPECT_FALSE(get<DifficultyDirector>("Battle").enabled());
  EXPECT_EQ(get<AIController>("A").fireChance, 80);
  EXPECT_EQ(gun("A").spread, 1.0f);
  // Compares identity, not values: at Normal the launcher must still point at the original round,
  // not at an equal copy.
  EXPECT_EQ(gun("A").projectileTemplate.get(), find("Round"));
}

TEST_F(DirectorTest, AtAceEachEnemyIsScaledOnceAndItsRoundsThroughOneSharedCopy) {
  build(3);
  const DifficultyTuning& ace = difficultyTuning(Difficulty::Ace);
  frames(3);  // later frames must not scale again
  EXPECT_EQ(get<DifficultyDirector>("Battle").tunedCount(), 2);
  EXPECT_EQ(get<AIController>("A").fireChance, 100);  // 80 x 1.3, kept within 0..100
  // The aim threshold is an offset added to the enemy's own value, while spread and lock time
  // below are factors.
  EXPECT_FLOAT_EQ(get<AIController>("A").aimThreshold, 0.5f + ace.aimThreshold);
  EXPECT_FLOAT_EQ(gun("A").spread, ace.spread);
  EXPECT_FLOAT_EQ(gun("A").lockTime, 2.0f * ace.lockTime);

  Object* copy = gun("A").projectileTemplate.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, find("Round"));
  // Both launchers must hold the same object, so a shared template is copied once, not once per
  // enemy.
  EXPECT_EQ(gun("B").projectileTemplate.get(), copy);
  // 10 becomes 15 a single time. Scaling the shared copy again for B would push it higher.
  EXPECT_EQ(copy->getComponent<Damage>()->damage, 15);
  EXPECT_FLOAT_EQ(copy->getComponent<MoverMissile>()->turnRate, 2.0f * ace.missileAgility);
  EXPECT_EQ(find("Round")->getComponent<Damage>()->damage, 10);  // the template itself stays
}

TEST_F(DirectorTest, AnEnemyThatAppearsLaterIsScaledInItsFirstFrame) {
  build(0);
  // A was already tuned during build(), yet its clone counts as a new enemy.
  Object* late = engine.world().instantiate(*find("A"), {}, {});
  ASSERT_NE(late, nullptr);
  // Instantiating alone tunes nothing. The count moves from 2 to 3 only once a frame has run.
  EXPECT_EQ(get<DifficultyDirector>("Battle").tunedCount(), 2);
  frame();
  EXPECT_EQ(get<DifficultyDirector>("Battle").tunedCount(), 3);
}

TEST_F(GameDataTest, TheLevelListButtonStepsTheDifficultyRoundAndShowsIt) {
  open(1);
  frame();
  seconds(1.5);
  press("Canvas/Main/Side/Play");
  seconds(2);
  const std::string button = "Canvas/LevelSelect/Difficulty";
  EXPECT_EQ(textOf(button + "/Label"), "DIFFICULTY: NORMAL");
  // Four presses make a full circle, wrapping from Ace to Easy and ending on Normal, which is
  // stored as 1.
  for (const char* want : {"HARD", "ACE", "EASY", "NORMAL"}) {
    press(button);
    frame();
    EXPECT_EQ(textOf(button + "/Label"), std::string("DIFFICULTY: ") + want);
  }
  EXPECT_EQ(pref("Settings.Difficulty"), 1);
  EXPECT_NE(find("SettingsScreen/Screen/Box/Pages/Game")->childCount(), 0u);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

// From level 5 at Hard the battle gains a missile site (counted) and the FLARE button, and
// its waves may draw the missile jet; at Normal, or on level 4, nothing changes.
TEST_F(GameDataTest, HardAddsMissileThreatsFromLevelFiveAndNormalNothing) {
  // The stored level counts from zero: 4 is level 5, the first with threats, and 3 is level 4.
  struct Case {
    int level, difficulty;
    bool threats;
  };
  for (Case c : {Case{4, 2, true}, Case{9, 3, true}, Case{4, 1, false}, Case{3, 2, false}}) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.difficulty));
    // Both preferences are written before open(), since the battle is set up from them. Each case
    // opens the scene afresh.
    engine.prefs().setInt("CurrentLevel", c.level);
    engine.prefs().setInt("Settings.Difficulty", c.difficulty);
    open(2);
    frame();
    const auto& books = get<GameManager>("Battle");
    const auto& level = get<LevelController>("Levels/Level" + std::to_string(c.level));
    const bool lancer = std::any_of(level.enemyTemplates.begin(), level.enemyTemplates.end(),
                                    [](const Ref<Object>& t) { return t.get() && t->name() == "EnemyLancer"; });
    EXPECT_EQ(lancer, c.threats);
    EXPECT_EQ(engine.world().find("EnemyMissileSite") != nullptr, c.threats);
    EXPECT_EQ(shown("BattleUI/HUD/ThreatFlareButton"), c.threats);
    // Holds in all four cases, so where the missile site is added, the enemies left and the
    // level's total must both include it.
    EXPECT_EQ(books.enemiesLeft, level.totalEnemies);
  }
}

}  // namespace
}  // namespace wf::test
