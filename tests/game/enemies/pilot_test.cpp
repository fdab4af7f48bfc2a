// The enemy pilot: firing at whatever lies ahead while it searches, acquisition, the
// attack and its time limits, the break-off turn, the leash and the altitude floor.
#include <cmath>
#include <set>

#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/enemies/fixture.hpp"

namespace wf::test {
namespace {

using Pilot = EnemyTest;

const Vec3 kAt{0, 100, 0};

Vec3 ahead(float distance) { return kAt + Vec3{0, 0, distance}; }

// A patrolling pilot shoots at a candidate ahead on the frames whose roll in [0, 100)
// is at most fireChance. A zero search range keeps it from acquiring the candidate.
TEST_F(Pilot, FiresAtACandidateAheadOnTheFramesItsRollAllows) {
  struct Case {
    int fireChance;
    int low, high;  // shots in 1000 frames
  } cases[] = {
      {80, 770, 850},    // 81 chances in 100
      {0, 2, 25},        // a roll of 0 still fires: about 1 in 100
      {-1, 0, 0},        // never
      {99, 1000, 1000},  // every aimed frame
      {500, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fireChance);
    restart();
    AIController* ai = pilot(kAt);
    ai->targetSearchRange = 0;
    ai->fireChance = c.fireChance;
    tagged("Player", ahead(250));
    frames(1000);
    EXPECT_GE(shots(), c.low);
    EXPECT_LE(shots(), c.high);
    EXPECT_EQ(ai->state, AIState::Patrol);
    EXPECT_FALSE(ai->target.live());
  }
}

TEST_F(Pilot, ACandidateCloserThanAThirdOfTheAttackRangeIsFiredAtThenBrokenOffFrom) {
  AIController* ai = pilot(kAt);
  ai->targetSearchRange = 0;
  ai->fireChance = 99;
  tagged("Player", ahead(90));
  frame();
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(ai->state, AIState::TurnPosition);
  EXPECT_EQ(field(*ai, "hasAimed"), false);
  // Each offset component is -1, 0 or 1; over many break-offs all three turn up.
  std::set<float> seen;
  for (int i = 0; i < 60; ++i) {
    ai->state = AIState::Patrol;
    frame();
    const nlohmann::json o = field(*ai, "turnOffset");
    for (int k = 0; k < 3; ++k) seen.insert(o[k].get<float>());
  }
  EXPECT_EQ(seen, (std::set<float>{-1, 0, 1}));
}

TEST_F(Pilot, TheSearchDelayHoldsOffAcquisitionButNotFiring) {
  AIController* ai = pilot(kAt);
  ai->targetSearchDelay = 10;
  Object* player = tagged("Player", ahead(250));
  frames(500);  // 10 s after the start (made in the first frame)
  EXPECT_EQ(ai->state, AIState::Patrol);
  EXPECT_FALSE(ai->target.live());
  EXPECT_FALSE(flight->hasTarget);
  EXPECT_GT(shots(), 350);
  frames(100);
  EXPECT_EQ(ai->state, AIState::Attacking);
  EXPECT_EQ(ai->target.get(), player);
  EXPECT_TRUE(flight->hasTarget);
  EXPECT_EQ(flight->targetPosition, player->position());
}

TEST_F(Pilot, AcquiresOnlyCandidatesInsideItsSearchRange) {
  struct Case {
    float range;
    bool acquired;
  } cases[] = {{3.4028235e38f, true}, {251, true}, {249, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    restart();
    AIController* ai = pilot(kAt);
    ai->targetSearchRange = c.range;
    tagged("Player", ahead(250));
    frames(200);  // 19 chances in 100 a frame
    EXPECT_EQ(ai->target.live(), c.acquired);
    EXPECT_EQ(ai->state == AIState::Attacking, c.acquired);
  }
}

TEST_F(Pilot, OutOfRangeTheJetSpeedsUpAndHoldsItsFire) {
  AIController* ai = pilot(kAt);
  ai->targetSearchRange = 0;
  tagged("Player", ahead(301));
  frame();
  frame();
  EXPECT_GT(flight->currentExtraSpeed(), 10);  // lerped toward boostSpeed from 10
  EXPECT_EQ(shots(), 0);
}

// In range but out of the cone, an attack breaks off after 7 s, or after 5 s once the
// target has been in the cone (each such frame logs the target's tag).
TEST_F(Pilot, AnAttackOutOfTheConeBreaksOffAfterItsLimit) {
  struct Case {
    bool aimedFirst;
    double limit;
  } cases[] = {{false, 7}, {true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    restart();
    AIController* ai = pilot(kAt);
    Object* player = tagged("Player", c.aimedFirst ? ahead(200) : ahead(-200));
    ai->state = AIState::Attacking;
    ai->target = player->ref();
    frame();
    player->setPosition(ahead(-200));
    while (ai->state == AIState::Attacking && now() < 10) frame();
    EXPECT_EQ(ai->state, AIState::TurnPosition);
    EXPECT_GT(now(), c.limit);
    EXPECT_LE(now(), c.limit + 0.021);
    const auto& log = engine().log().lines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Player") > 0, c.aimedFirst);
  }
}

// A target shot down in this frame's physics step is still there for the rest of the
// frame: the pilot keeps attacking and firing at it, and patrols once it is gone.
TEST_F(Pilot, AnAttackOnADyingTargetLastsUntilTheFrameEnds) {
  AIController* ai = pilot(kAt);
  ai->targetTags.clear();
  ai->fireChance = 100;
  Object* player = tagged("Player", ahead(200));
  ai->state = AIState::Attacking;
  ai->target = player->ref();
  frame();
  ASSERT_EQ(ai->state, AIState::Attacking);
  const int before = shots();
  destroyInNextStep(player);
  frame();  // dying, not gone
  EXPECT_EQ(ai->state, AIState::Attacking);
  EXPECT_EQ(shots(), before + 1);
  frame();
  EXPECT_EQ(ai->state, AIState::Patrol);
}

TEST_F(Pilot, PastTheLeashItDropsItsTargetAndIdlesUntilBackWithinReach) {
  Object* centre = object("Centre", {0, 0, 0});
  centre->addComponent<BattleCenter>()->useAltitudeFloor = false;
  AIController* ai = pilot({1000.5f, 0, 0});
  Object* player = tagged("Player", {1000.5f, 0, 200});
  ai->state = AIState::Attacking;
  ai->target = player->ref();
  frame();
  EXPECT_EQ(ai->state, AIState::Idle);
  EXPECT_FALSE(ai->target.live());
  EXPECT_EQ(flight->targetPosition, Vec3::zero());
  frames(10);
  EXPECT_EQ(ai->state, AIState::Idle);
  ai->object().setPosition({1000, 0, 0});
  frame();
  EXPECT_EQ(ai->state, AIState::Patrol);
}

// The steering point climbs half the base speed every frame, whatever the frame time,
// and runs ahead along the nose; after 7 s in the turn the pilot attacks again (and,
// with its target gone, patrols the frame after).
TEST_F(Pilot, TheBreakOffTurnClimbsEveryFrameAndEndsAfterSevenSeconds) {
  for (double dt : {0.02, 1.0 / 60, 0.1}) {
    SCOPED_TRACE(dt);
    restart();
    AIController* ai = pilot(kAt);
    ai->targetTags.clear();
    ai->state = AIState::TurnPosition;
    flight->baseSpeed = 50;
    flight->targetPosition = kAt;
    for (int i = 1; i <= 5; ++i) {
      frame(dt);
      EXPECT_FLOAT_EQ(flight->targetPosition.y, kAt.y + 25.0f * static_cast<float>(i));
      EXPECT_FLOAT_EQ(flight->targetPosition.z, kAt.z + 50.0f * static_cast<float>(i));
    }
    while (ai->state == AIState::TurnPosition && now() < 10) frame(dt);
    EXPECT_GT(now(), 7);
    EXPECT_LE(now(), 7 + dt + 1e-6);
    EXPECT_EQ(ai->state, AIState::Attacking);
    frame(dt);
    EXPECT_EQ(ai->state, AIState::Patrol);
  }
}

TEST_F(Pilot, TheTurnBeyondTheLeashEndsIdleYetStillMovesThePoint) {
  object("Centre", {0, 0, 0})->addComponent<BattleCenter>()->useAltitudeFloor = false;
  AIController* ai = pilot({0, 0, 1001});
  ai->targetTags.clear();
  ai->state = AIState::TurnPosition;
  frame();
  EXPECT_EQ(ai->state, AIState::Idle);
  // Set to the centre, then moved on along the nose and up.
  EXPECT_EQ(flight->targetPosition, (Vec3{0, 25, 50}));
}

TEST_F(Pilot, TheTargetsMovementBetweenFramesIsClassified) {
  struct Case {
    Vec3 step;
    TargetMotion motion;
    const char* name;
  } cases[] = {
      {{0, 0, 0}, TargetMotion::Static, "Static"},
      {{1e-6f, 0, 0}, TargetMotion::Static, "Static"},  // below the 1e-10 squared threshold
      {{5, 0, 0}, TargetMotion::Moving, "Moving"},
      {{0, 0.5f, 3}, TargetMotion::Moving, "Moving"},
      {{0, 0.6f, 0}, TargetMotion::Flying, "Flying"},
      {{0, -0.6f, 0}, TargetMotion::Flying, "Flying"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    AIController* ai = pilot(kAt);
    ai->targetTags.clear();
    Object* player = tagged("Player", ahead(500));
    ai->target = player->ref();
    frame();
    player->setPosition(player->position() + c.step);
    frame();
    EXPECT_EQ(field(*ai, "targetMotion"), c.name);
  }
}

// With the floor on and the centre at height 200, a patrolling pilot's point is raised
// to 200; an attacking pilot writes its target's own height after the floor.
TEST_F(Pilot, TheAltitudeFloorRaisesThePatrolPointButNotTheAttackPoint) {
  struct Case {
    bool floor;
    AIState state;
    float expected;
  } cases[] = {
      {true, AIState::Patrol, 200},
      {false, AIState::Patrol, 50},
      {true, AIState::Attacking, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.floor << " " << static_cast<int>(c.state));
    restart();
    object("Centre", {0, 200, 0})->addComponent<BattleCenter>()->useAltitudeFloor = c.floor;
    AIController* ai = pilot(kAt);
    Object* player = tagged("Player", {0, 50, 250});
    ai->targetSearchRange = 0;
    ai->state = c.state;
    if (c.state == AIState::Attacking) ai->target = player->ref();
    flight->targetPosition = {0, 50, 0};
    frame();
    EXPECT_EQ(flight->targetPosition.y, c.expected);
    EXPECT_EQ(ai->battleCenterPosition, (Vec3{0, 200, 0}));
  }
}

TEST_F(Pilot, StartPutsTheFlightModelIntoTargetSteeringAndFindsTheCentre) {
  Object* centre = object("Centre", {5, 6, 7});
  auto* bc = centre->addComponent<BattleCenter>();
  AIController* ai = pilot(kAt);
  frame();
  EXPECT_TRUE(flight->targetSteering);
  EXPECT_EQ(ai->battleCenter.get(), bc);
  centre->setPosition({8, 9, 10});
  frame();
  EXPECT_EQ(ai->battleCenterPosition, (Vec3{8, 9, 10}));
}

TEST_F(Pilot, MissingPiecesMakeItDoLess) {
  // No flight model: nothing at all, even with a candidate in the cone at close range.
  Object* bare = object("Bare", kAt);
  auto* lone = bare->addComponent<AIController>();
  lone->targetTags = {"Player"};
  tagged("Player", ahead(50));
  frames(20);
  EXPECT_EQ(lone->state, AIState::Patrol);
  // No launchers: the weapon index stays 0, and break-offs still happen.
  restart();
  AIController* ai = pilot(kAt, {}, 0);
  tagged("Player", ahead(50));
  frame();
  EXPECT_EQ(ai->weaponIndex, 0);
  EXPECT_EQ(ai->state, AIState::TurnPosition);
}

TEST_F(Pilot, OutOfTheConeItPicksARandomWeaponEveryFrame) {
  AIController* ai = pilot(kAt, {}, 3);
  ai->targetSearchRange = 0;
  tagged("Player", ahead(-200));
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    frame();
    seen.insert(ai->weaponIndex);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(shots(), 0);
}

}  // namespace
}  // namespace wf::test
