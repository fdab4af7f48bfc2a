// The pilot's logbook of a battle through the real battle screens (the BattleUI template
// carries the BattleTally): how a battle is counted when it is won, lost, revived and
// won, or left, what brought the player down, and kills by weapon adding up.
#include "logbook/battle_tally.hpp"
#include "combat/mover_missile.hpp"
#include "engine/data/loader.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/time/time.hpp"
#include "game/mission/fixture.hpp"
#include "logbook/achievement_toast.hpp"
#include "logbook/logbook_keys.hpp"
#include "threats/countermeasures.hpp"

namespace wf::test {
namespace {

namespace keys = logbook;

class BattleTallyTest : public BattleTest {
 protected:
  /// A projectile of the player's: a gun round, or a missile (seeking or not).
  Object* projectile(const std::string& name, bool missile = false, bool seeker = false) {
    // Nothing has to fly into its target: the object only serves as the source named in a damage
    // message. Without a MoverMissile it counts as a gun round; with one, the seeker flag
    // separates a missile from a rocket.
    Object* o = object(name, {0, 0, -1000});
    if (missile) o->addComponent<MoverMissile>()->seeker = seeker;
    return o;
  }
  BattleTally& tally() { return *engine().world().findObjectOfType<BattleTally>(); }
  // Sends the damage message straight to the target. A null owner or source becomes an empty
  // reference, which is how the tests stage a crash (neither given) and a ram (an owner but no
  // source). The default damage is enough to bring down a drone or the player in one blow.
  void hit(Object& target, Object* owner, Object* source, int damage = 1000) {
    target.sendMessage(
        kApplyDamage, DamageInfo{damage, owner ? owner->ref() : Ref<Object>(), source ? source->ref() : Ref<Object>()});
  }
};

TEST_F(BattleTallyTest, WhatBringsThePlayerDownIsItsDeathsCause) {
  struct Row {
    const char* what;
    bool projectile, missile;
    const char* key;
  } rows[] = {
      {"a crash into the ground (no projectile)", false, false, keys::kDeathsGround},
      {"an enemy's round", true, false, keys::kDeathsGun},
      {"an enemy's missile", true, true, keys::kDeathsMissile},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Every row expects counts of exactly 1, so it can't build on the battle of the row before;
    // carried-over counts would read 2 in the second row.
    restart();
    open({LevelSpec{.total = 1, .placed = 1}});
    frame();
    Object* round = row.projectile ? projectile("Round", row.missile, true) : nullptr;
    // An enemy is the owner in all three rows, even the crash. The ground is therefore told apart
    // by the missing projectile, not by a missing owner.
    hit(*player(), drones().front(), round);
    runFor(3);
    EXPECT_TRUE(shown("Failed"));
    // Checks the other two causes as well, so a death filed under two keys fails. The comparison
    // is between pointers, which works because both sides use the same key constants.
    for (const char* key : {keys::kDeathsGround, keys::kDeathsGun, keys::kDeathsMissile})
      EXPECT_EQ(pref(key), key == row.key ? 1 : 0) << key;
    EXPECT_EQ(pref(keys::kBattles), 1);
    EXPECT_EQ(pref(keys::kLost), 1);
    EXPECT_EQ(pref(keys::kWon), 0);
  }
}

TEST_F(BattleTallyTest, ARevivalThatWinsCountsOneBattleWonAndEveryKillByItsWeapon) {
  open({LevelSpec{.total = 3, .placed = 3}});
  frame();
  Object* gun = projectile("Round");
  Object* missile = projectile("Missile", true, true);
  Object* rocket = projectile("Rocket", true, false);
  auto drone = [&](int i) -> Object& { return *find("Levels/Level0/Placed/Drone" + std::to_string(i)); };
  hit(drone(1), player(), gun);
  // Each projectile that struck counts once, however many blows it dealt.
  hit(drone(2), player(), missile, 5);
  // This second blow is the fatal one. The missile has now struck twice but may add only one to
  // the missile hits.
  hit(drone(2), player(), missile);
  hit(*player(), nullptr, nullptr);  // into the ground
  runFor(3);
  ASSERT_TRUE(shown("Failed"));
  // The loss is already in the store at this point; the later win has to take it back, not merely
  // add a win.
  EXPECT_EQ(pref(keys::kLost), 1);
  // The revival takes two steps, the request and then the completed ad. A frame follows before the
  // player is looked up again, since the lookup must find the revived jet.
  screens().RevivePlayerAD();
  screens().OnRewardAdCompleted();
  frame();
  ASSERT_NE(player(), nullptr);
  // The third kill of a level with three enemies, so it wins the battle.
  hit(drone(3), player(), rocket);
  runFor(3);
  ASSERT_TRUE(shown("Complete"));

  EXPECT_EQ(pref(keys::kBattles), 1);
  EXPECT_EQ(pref(keys::kWon), 1);
  EXPECT_EQ(pref(keys::kLost), 0) << "the revival won the battle it had lost";
  EXPECT_EQ(pref(keys::kKills), 3);
  EXPECT_EQ(pref(keys::kKillsGun), 1);
  EXPECT_EQ(pref(keys::kKillsMissile), 1);
  EXPECT_EQ(pref(keys::kKillsRocket), 1);
  EXPECT_EQ(pref(keys::kRoundsHit), 1);
  // The missile and the rocket share this count, although their kills are kept apart.
  EXPECT_EQ(pref(keys::kMissilesHit), 2);
  // The death stays on record even though the lost battle was withdrawn.
  EXPECT_EQ(pref(keys::kDeathsGround), 1);
  EXPECT_GT(pref(keys::bestTimeKey(0)), 0);
  EXPECT_EQ(pref("Logbook.Achievement.first_win"), 1);
  EXPECT_EQ(pref("Logbook.Achievement.comeback"), 1) << "won after a revival";
  EXPECT_EQ(pref("Logbook.Achievement.untouched"), 0) << "it was hit";
  auto* toast = engine().world().findObjectOfType<AchievementToast>();
  ASSERT_NE(toast, nullptr) << "announced over the completion screen";
  EXPECT_TRUE(toast->card->activeInHierarchy());

  // Leaving the won battle adds nothing more to the battles.
  screens().Menu();
  EXPECT_EQ(pref(keys::kBattles), 1);
}

TEST_F(BattleTallyTest, ABattleLeftFromThePauseScreenIsFlownAndLeftWithItsFlightTime) {
  open({LevelSpec{.total = 2, .placed = 2}});
  runFor(5);
  // The second drone is left alive, so the battle can't be won before it is abandoned. With no
  // projectile named, the kill goes under the other kills.
  hit(*find("Levels/Level0/Placed/Drone1"), player(), nullptr);  // a ram
  screens().PauseGame();
  frames(10);
  screens().Restart();
  EXPECT_EQ(pref(keys::kBattles), 1);
  EXPECT_EQ(pref(keys::kLeft), 1);
  EXPECT_EQ(pref(keys::kWon) + pref(keys::kLost), 0);
  EXPECT_EQ(pref(keys::kKillsOther), 1);
  EXPECT_EQ(pref(keys::kFlightSeconds), 5);
  // The whole flight was made in jet 0, so its time equals the total.
  EXPECT_EQ(pref(keys::jetSecondsKey(0)), 5);
  EXPECT_EQ(pref(keys::medalKey(0)), 0) << "no medal without a win";
}

TEST_F(BattleTallyTest, AMissileTheFlaresDrawOffIsADodge) {
  open({LevelSpec{.total = 1, .placed = 1}});
  frame();
  auto* flares = player()->addComponent<Countermeasures>();
  flares->decoyTemplate = Ref<Object>(object("Decoy", {0, 0, -2000}));
  flares->decoyChances = {1, 1, 1, 1, 1, 1};                                         // every missile is fooled
  Object* missile = object("EnemyMissile", player()->position() - Vec3{0, 0, 300});  // behind, nose on the jet
  missile->setTag("Missile");
  missile->addComponent<MoverMissile>()->target = player()->ref();
  frame();
  ASSERT_TRUE(flares->Release());
  // The flares keep their own count, checked first so that a failure further down points to the
  // logbook and not to the decoy.
  ASSERT_EQ(flares->missilesDecoyed(), 1) << "the flares drew the missile off";
  frames(2);
  // Leaves the battle unfinished; the dodge and its achievement are looked for in the store only
  // after that, with no win needed.
  screens().Restart();
  EXPECT_EQ(pref(keys::kFlareDodges), 1);
  EXPECT_EQ(pref("Logbook.Achievement.flare_dodge"), 1);
}

}  // namespace
}  // namespace wf::test
