// The battle's books and its level script: what creation sets up from the store, the
// counters and the kill feedback, completion, the checkpoints and their waves, and the
// revival of the player's jet.
#include "engine/audio/audio_components.hpp"
#include "engine/data/loader.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/time/time.hpp"
#include "flight/flight_view.hpp"
#include "game/mission/fixture.hpp"

namespace wf::test {
namespace {

using Battle = BattleTest;

TEST_F(Battle, CreationPlacesTheStoredJetAtTheStoredLevelWithItsFirstCheckpointOpen) {
  // The choice has to be in the store before open(), because creation reads it there.
  engine().prefs().setInt("CurrentLevel", 1);
  engine().prefs().setInt("CurrentPlane", 1);
  LevelSpec second;
  // The total differs from the two placed drones, so the counters below show whether they follow
  // the plan or the objects in the scene.
  second.total = 5;
  second.placed = 2;
  second.spawn = {30, 60, -40};
  second.spawnYaw = 90;
  second.material = 1;
  open({LevelSpec{}, second});
  // Creation alone: the jet is there before any start ran.
  ASSERT_NE(player(), nullptr);
  EXPECT_EQ(player()->getComponent<DamageManager>()->hitPoints, 250) << "jet 1 of the list";
  EXPECT_EQ(player()->position(), (Vec3{30, 60, -40}));
  EXPECT_NEAR(player()->eulerAngles().y, 90, 1e-3);
  EXPECT_FALSE(find("Levels/Level0")->activeSelf());
  EXPECT_TRUE(find("Levels/Level1")->activeSelf());
  // Levels count from 0 but checkpoints from 1: this is the first checkpoint of the second level.
  EXPECT_TRUE(checkpoint(1, 1)->activeSelf());
  EXPECT_FALSE(checkpoint(1, 2)->activeSelf());
  EXPECT_EQ(battle().enemiesLeft, 5);
  EXPECT_EQ(find("Ground")->getComponent<MeshRenderer>()->material, findMaterial(engine().assets(), "terrain_snow"));

  frame();
  EXPECT_EQ(drones().size(), 2u) << "only the placed drones; no wave at the start";
  EXPECT_EQ(text("HUD/Counters/Total"), "TOTAL ENEMIES: 5");
  EXPECT_EQ(text("HUD/Counters/EnemiesLeft"), "ENEMIES LEFT: 5");
  EXPECT_EQ(events("Started"), 1);
  // The event's name is the level's number followed by a 1, so level 1 reports Level11 and level 0
  // reports Level01.
  EXPECT_EQ(eventList().front(), "LevelProgression/Started/Level11");

  // The total is written once; the counters follow every death.
  kill(drones().front());
  frame();
  EXPECT_EQ(text("HUD/Counters/EnemiesLeft"), "ENEMIES LEFT: 4");
  EXPECT_EQ(text("HUD/Counters/Total"), "TOTAL ENEMIES: 5");
}

TEST_F(Battle, TheStoredLevelAndJetPickTheBattleAndNumbersOutsideTheListsAreMended) {
  struct Case {
    const char* what;
    int storedLevel, storedJet;  // -99: absent
    int level, jet;
    int logLines;
  } cases[] = {
      {"empty store", -99, -99, 0, 0, 0}, {"both inside", 1, 1, 1, 1, 0},   {"level past the end", 7, 0, 1, 0, 1},
      {"negative jet", 0, -2, 0, 0, 1},   {"both outside", 12, 9, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log's lines are counted exactly below, so each case needs an engine whose log holds
    // nothing from the case before.
    restart();
    if (c.storedLevel != -99) engine().prefs().setInt("CurrentLevel", c.storedLevel);
    if (c.storedJet != -99) engine().prefs().setInt("CurrentPlane", c.storedJet);
    // Two levels make 0 and 1 the valid numbers. A number outside goes to the nearer end: level 7
    // becomes 1, jet -2 becomes 0.
    open({LevelSpec{}, LevelSpec{}});
    frame();
    EXPECT_EQ(battle().currentLevel, c.level);
    EXPECT_EQ(battle().currentJet, c.jet);
    EXPECT_TRUE(find("Levels/Level" + std::to_string(c.level))->activeSelf());
    EXPECT_EQ(player()->getComponent<DamageManager>()->hitPoints, c.jet == 0 ? 100 : 250);
    // Each mended number logs one line, so level 12 with jet 9 gives two.
    EXPECT_EQ(static_cast<int>(engine().log().lines().size()), c.logLines);
    EXPECT_EQ(eventList().front(), "LevelProgression/Started/Level" + std::to_string(c.level) + "1");
  }
}

TEST_F(Battle, ThePlayersKillsPayAndSlowTimeOtherDeathsOnlyCount) {
  LevelSpec plan;
  plan.total = 3;
  plan.placed = 3;
  open({plan});
  frame();
  kill(drones()[0], drones()[1]);  // shot down by another enemy
  frame();
  EXPECT_EQ(battle().enemiesLeft, 2);
  EXPECT_EQ(text("HUD/Counters/Destroyed"), "ENEMIES DESTROYED: 0");
  EXPECT_EQ(text("HUD/Counters/Coins"), "BATTLE COINS: 0");
  EXPECT_EQ(scale(), 1);
  // The list is asked for again after the first death, so its front is now a drone that is still
  // flying.
  kill(drones()[0], player());
  frame();
  EXPECT_EQ(text("HUD/Counters/EnemiesLeft"), "ENEMIES LEFT: 1");
  EXPECT_EQ(text("HUD/Counters/Destroyed"), "ENEMIES DESTROYED: 1");
  EXPECT_EQ(text("HUD/Counters/Coins"), "BATTLE COINS: 100");
  EXPECT_EQ(scale(), 0.5f);
  // No wave has come out and placed drones are not counted as spawned, so the count starts at 0
  // and the two deaths take it to -2.
  EXPECT_EQ(level().spawnedEnemies, -2) << "every enemy death lowers it";
}

// HitFeedback: 0.5 at once, a vibration after 1 s and 1 after 2 s, all in real time;
// sequences overlap and the last write of the time scale wins.
TEST_F(Battle, KillFeedbackRunsInRealTimeAndTheLastWriteWins) {
  struct Sample {
    double at;  // real seconds after the first kill
    float scale;
    int vibrations;
  };
  // With kills at 0 and 1.5 s, the first sequence writes 1 at 2 s and so cuts the second's slow
  // motion short, while the second vibration still comes at 2.5 s. Paused at 0.5 s, the game still
  // vibrates at 1 s, and the write at 2 s sets it running again.
  struct Case {
    const char* what;
    double secondKill;  // real seconds after the first; < 0: none
    double pauseAt;     // the game paused (scale 0) then; < 0: never
    // Must be in order of time, since one index walks through them. They lie at least 0.05 s to
    // either side of a change, so a frame of 0.01 s cannot blur the result.
    std::vector<Sample> samples;
  } cases[] = {
      {"one kill", -1, -1, {{0.5, 0.5f, 0}, {1.1, 0.5f, 1}, {1.9, 0.5f, 1}, {2.1, 1, 1}}},
      {"two kills 1.5 s apart",
       1.5,
       -1,
       {{1.9, 0.5f, 1}, {2.1, 1, 1}, {2.4, 1, 1}, {2.6, 1, 2}, {3.4, 1, 2}, {3.6, 1, 2}}},
      {"paused after a kill", -1, 0.5, {{0.95, 0, 0}, {1.05, 0, 1}, {2.1, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    LevelSpec plan;
    plan.total = 5;
    open({plan});
    frame();
    const double start = engine().time().realTime();
    // Adds the score directly, without shooting a drone, so the feedback starts at a known moment.
    battle().AddScore(100);
    bool second = false, paused = false;
    size_t next = 0;
    while (next < c.samples.size()) {
      frame(0.01);
      const double t = engine().time().realTime() - start;
      // The second kill and the pause come before the sample is compared, so both are in force for
      // a sample taken in the same frame. The 1e-9 absorbs rounding in the summed frame times.
      if (c.secondKill >= 0 && !second && t >= c.secondKill - 1e-9) second = true, battle().AddScore(100);
      if (c.pauseAt >= 0 && !paused && t >= c.pauseAt - 1e-9) paused = true, engine().time().setTimeScale(0);
      if (t >= c.samples[next].at - 1e-9) {
        SCOPED_TRACE(c.samples[next].at);
        EXPECT_EQ(scale(), c.samples[next].scale);
        EXPECT_EQ(static_cast<int>(engine().device().requests().size()), c.samples[next].vibrations);
        ++next;
      }
    }
  }
}

TEST_F(Battle, CompletionIsAskedForOnceEvenWhenTheCountGoesBelowZero) {
  LevelSpec plan;
  plan.total = 0;
  // Two drones beyond a total of 0 let the count fall to -2 once the completion has been asked
  // for.
  plan.placed = 2;
  open({plan});
  frame();  // 0 left: asked for after the first frame
  runFor(2);
  EXPECT_EQ(events("Completed"), 1);
  EXPECT_EQ(pref("lnxGkvcg659"), 1500);
  for (Object* d : drones()) kill(d);
  // Puts the game at full speed whatever the completion did to the time scale, so the next three
  // seconds really pass in the battle.
  engine().time().setTimeScale(1);
  runFor(3);
  EXPECT_EQ(text("HUD/Counters/EnemiesLeft"), "ENEMIES LEFT: -2");
  EXPECT_EQ(events("Completed"), 1);
  EXPECT_EQ(pref("lnxGkvcg659"), 1500);
}

TEST_F(Battle, ACheckpointOpensTheNextAndReleasesAWaveAroundIt) {
  LevelSpec plan;
  plan.total = 10;
  plan.waves = {4};
  open({plan});
  frame();
  std::vector<double> madeAt;
  flyInto(checkpoint(0, 1));
  const double reached = now();
  // The wave's first jet can appear in the very frame that reaches the checkpoint, before the loop
  // below starts watching, so it is noted here as time 0.
  if (!drones().empty()) madeAt.push_back(0);
  EXPECT_FALSE(checkpoint(0, 1)->activeSelf()) << "closed for good";
  EXPECT_TRUE(checkpoint(0, 2)->activeSelf()) << "the next opens at once";
  EXPECT_TRUE(find("Battle")->getComponent<AudioSource>()->isPlaying()) << "the chime";
  // The fourth jet is due at 4.5 s. Watching for 6 s leaves room for a fifth to show itself if the
  // wave did not stop.
  while (now() < reached + 6) {
    const size_t before = drones().size();
    frame();
    for (size_t i = before; i < drones().size(); ++i) madeAt.push_back(now() - reached);
  }
  ASSERT_EQ(madeAt.size(), 4u);
  // Expected at 0, 1.5, 3 and 4.5 s; the tolerance is about one frame of 0.02 s.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(madeAt[i], 1.5 * static_cast<double>(i), 0.021) << i;
  // The wave gathers around the checkpoint that has just opened, not the one flown through.
  const Vec3 around = checkpoint(0, 2)->position();
  for (Object* d : drones()) {
    const Vec3 p = d->position() - around;
    EXPECT_GE(p.x, -10);
    EXPECT_LT(p.x, 10);
    EXPECT_GE(p.z, -10);
    EXPECT_LT(p.z, 10);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(d->rotation(), Quat::identity());
  }
  EXPECT_EQ(level().spawnedEnemies, 4);
}

TEST_F(Battle, AWaveCarriesOnAtTheNewestCheckpointAndPausesWithTheGame) {
  LevelSpec plan;
  plan.total = 10;
  plan.waves = {4};
  open({plan});
  frame();
  flyInto(checkpoint(0, 1));
  // Jets come at 0 and 1.5 s, so two are out and the third is not due before 3 s.
  runFor(1.6);  // two jets at CP2
  flyInto(checkpoint(0, 2));
  engine().time().setTimeScale(0);
  // About 4 s of real time, long enough for both remaining jets if the wave ran on real time.
  frames(200);
  EXPECT_EQ(drones().size(), 2u) << "a paused game holds the wave";
  engine().time().setTimeScale(1);
  runFor(3.1);
  ASSERT_EQ(drones().size(), 4u);
  const Vec3 newest = checkpoint(0, 3)->position();
  // The list holds the jets in order of creation, so these are the two made after the second
  // checkpoint. A corner of the 20 by 20 square lies 14.1 from its centre, hence 15.
  for (size_t i = 2; i < 4; ++i) EXPECT_LT(distance(drones()[i]->position(), newest), 15) << i;
}

// Before each jet a wave tests spawnedEnemies > totalEnemies, so it lets the total + 1
// out; every enemy death makes room for one more.
TEST_F(Battle, WavesStopOncePastTheTotal) {
  for (bool placedDies : {false, true}) {
    SCOPED_TRACE(placedDies ? "a placed drone dies meanwhile" : "no deaths");
    restart();
    LevelSpec plan;
    plan.total = 5;
    // More than the limit allows, so the total stops the wave and not its own size.
    plan.waves = {8};
    plan.placed = 1;
    open({plan});
    frame();
    Object* placed = find("Levels/Level0/Placed/Drone1");
    flyInto(checkpoint(0, 1));
    // By 8 s six jets are out, the last at 7.5 s, and the count of 6 is past the total of 5. The
    // death now brings it back to 5 before the next test at 9 s, which lets a seventh out; at 10.5
    // s the count is 6 again and the wave holds.
    runFor(8);
    if (placedDies) kill(placed);
    runFor(6);
    // The list includes the placed drone while it lives, so it is taken off to leave the wave's
    // jets alone.
    EXPECT_EQ(static_cast<int>(drones().size()) - (placedDies ? 0 : 1), placedDies ? 7 : 6);
  }
}

TEST_F(Battle, OnlyThePlayersJetReachesACheckpointAndOnlyOnce) {
  LevelSpec plan;
  plan.total = 3;
  open({plan});
  frame();
  // A drone and an untagged round fly through.
  engine().world().instantiate(*engine().templates().find("Drone"), checkpoint(0, 1)->position(), Quat());
  Object* round = engine().world().createObject("Round");
  round->setPosition(checkpoint(0, 1)->position());
  // Without gravity the round stays inside the checkpoint for the three frames, so it is the
  // missing tag that keeps it from counting.
  round->addComponent<Rigidbody>()->setUseGravity(false);
  round->addComponent<SphereCollider>()->radius = 0.2f;
  frames(3);
  EXPECT_TRUE(checkpoint(0, 1)->activeSelf());
  EXPECT_FALSE(checkpoint(0, 2)->activeSelf());
  // A jet with two colliders enters with both in one step: reached once.
  Object* wing = engine().world().createObject("Wing", player());
  wing->setLocalPosition({2, 0, 0});
  wing->addComponent<SphereCollider>()->radius = 1;
  flyInto(checkpoint(0, 1));
  frames(2);
  EXPECT_TRUE(checkpoint(0, 2)->activeSelf());
  EXPECT_FALSE(checkpoint(0, 3)->activeSelf());
  // The first checkpoint was open from the start and reaching it opened one more. Counting both
  // colliders would have opened the third.
  EXPECT_EQ(level().opened(), 2);
}

TEST_F(Battle, TheLastCheckpointOnlyLogs) {
  LevelSpec plan;
  plan.total = 3;
  // With a single checkpoint there is no next one to open, so the count of opened ones stays at 1.
  plan.checkpoints = {{0, 50, 100}};
  open({plan});
  frame();
  flyInto(checkpoint(0, 1));
  frames(100);
  EXPECT_EQ(logged("Level Complete should be called"), 1);
  EXPECT_EQ(events("Completed"), 0);
  EXPECT_EQ(battle().enemiesLeft, 3);
  EXPECT_EQ(level().opened(), 1);
}

TEST_F(Battle, AnOpenCheckpointFacesTheActiveCamera) {
  open();
  frame();
  Object* cam = find("ChaseCamera");
  for (Vec3 at : {Vec3{0, 60, -20}, Vec3{80, 50, 100}, Vec3{0, 200, 110}}) {
    cam->setPosition(at);
    frame();
    const Vec3 toCamera = (cam->position() - checkpoint(0, 1)->position()).normalized();
    // A dot product of 0.9999 allows less than one degree between the two directions.
    EXPECT_GT(dot(checkpoint(0, 1)->forward(), toCamera), 0.9999f);
  }
}

TEST_F(Battle, ARevivalCopiesTheJetAtTheRevivalPointForTheChaseCamera) {
  LevelSpec plan;
  plan.total = 2;
  plan.placed = 1;
  open({plan});
  frame();
  // Earns 100 coins and leaves one enemy, the two numbers that the revivals below must not reset.
  kill(drones().front(), player());
  kill(player());
  runFor(1.2);
  ASSERT_EQ(player(), nullptr);
  for (int revival = 1; revival <= 2; ++revival) {
    SCOPED_TRACE(revival);
    // Switching the point on makes the jet at once: it is looked up before another frame runs. The
    // point then switches itself off, and the second round relies on that to switch it on again.
    find("RevivalPoint")->setActive(true);
    Object* jet = player();
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->position(), (Vec3{0, 80, -100}));
    EXPECT_NEAR(jet->eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(find("ChaseCamera")->getComponent<FlightView>()->target.get(), jet);
    EXPECT_EQ(screens().player.get(), jet);
    EXPECT_FALSE(find("RevivalPoint")->activeSelf()) << "ready for the next revival";
    frame();
    EXPECT_EQ(battle().enemiesLeft, 1);
    EXPECT_EQ(battle().battleCoins, 100);
    // Takes the first revived jet away so that the second round has to make a new one; the frame
    // after it lets the removal happen.
    if (revival == 1) engine().world().destroy(jet);
    frame();
  }
}

}  // namespace
}  // namespace wf::test
