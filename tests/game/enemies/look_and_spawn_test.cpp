// The turret look (target kept 3 s, fire inside cos 0.9) and the two spawners (timing,
// population caps, offsets, the stretch of Spawner's copies).
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/enemies/fixture.hpp"

namespace wf::test {
namespace {

// ---- AILook ----------------------------------------------------------------------------

class Look : public EnemyTest {
 protected:
  AILook* turret(Vec3 position = {}) {
    Object* o = object("Turret", position);
    launcher = gun(o);
    o->addComponent<WeaponController>();
    auto* look = o->addComponent<AILook>();
    look->targetTags = {"Player"};
    return look;
  }
};

TEST_F(Look, KeepsItsTargetForThreeSecondsThenSearchesAgain) {
  AILook* look = turret();
  tagged("Player", {0, 0, 100});
  frame();  // the search frame
  ASSERT_FALSE(field(*look, "target").is_null());
  const float first = field(*look, "targetTime").get<float>();
  while (field(*look, "targetTime").get<float>() == first && now() < 5) frame();
  // Dropped on the first frame past 3 s, taken again in the next frame.
  EXPECT_GT(now(), first + 3);
  EXPECT_LE(now(), first + 3 + 0.041);
  EXPECT_FALSE(field(*look, "target").is_null());
}

// A target shot down in this frame's physics step is still there for the rest of the
// frame: the turret fires at it once more, and searches again once it is gone.
TEST_F(Look, ADyingTargetIsShotAtUntilTheFrameEnds) {
  AILook* look = turret();
  Object* player = tagged("Player", {0, 0, 100});
  frames(2);  // search, then fire
  const int before = shots();
  ASSERT_GT(before, 0);
  destroyInNextStep(player);
  frame();
  EXPECT_EQ(shots(), before + 1);
  frame();
  EXPECT_EQ(shots(), before + 1);
  EXPECT_TRUE(field(*look, "target").is_null());
}

TEST_F(Look, FiresOnlyWhenTheTargetIsWithinCosinePointNineOfTheNose) {
  struct Case {
    float degrees;  // off the nose, before the first turn
    int shots;      // on the frame after the search
  } cases[] = {{0, 1}, {20, 1}, {35, 0}, {90, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    restart();
    turret();
    const float r = c.degrees * 3.14159265f / 180;
    tagged("Player", Vec3{std::sin(r), 0, std::cos(r)} * 100);
    frame();  // search: no turning, no firing
    EXPECT_EQ(shots(), 0);
    frame();
    EXPECT_EQ(shots(), c.shots);
  }
  // Turning at rate 3 it lines up and fires in the end.
  frames(60);
  EXPECT_GT(shots(), 0);
}

TEST_F(Look, TheNearestObjectOfTheLastTagWithAnyObjectsWins) {
  AILook* look = turret();
  look->targetTags = {"Near", "Far", "Nobody"};
  tagged("Near", {0, 0, 10});
  tagged("Far", {0, 0, 900});
  Object* nearestFar = tagged("Far", {0, 0, 500});
  frame();
  EXPECT_EQ(field(*look, "target"), nearestFar->path());
}

// ---- EnemySpawner ----------------------------------------------------------------------

class Spawning : public EnemyTest {
 protected:
  /// A detached template tagged `tag` with local scale `scale`.
  Object* templ(const std::string& tag = "Drone", Vec3 scale = {1, 1, 1}) {
    templates.push_back(std::make_unique<Object>("Drone"));
    Object* t = templates.back().get();
    t->setTag(tag);
    t->setLocalScale(scale);
    return t;
  }
  EnemySpawner* enemySpawner(Vec3 position = {0, 300, 0}) {
    auto* s = object("EnemySpawner", position)->addComponent<EnemySpawner>();
    s->enemyTemplates = {templ()->ref()};
    return s;
  }
  Spawner* spawner(Object* source, Vec3 position = {0, 300, 0}) {
    auto* s = object("Spawner", position)->addComponent<Spawner>();
    s->templateObject = source->ref();
    return s;
  }
  int count(const std::string& tag) { return static_cast<int>(engine().world().countWithTag(tag)); }
  std::vector<Object*> all(const std::string& tag) { return engine().world().findWithTag(tag); }

  std::vector<std::unique_ptr<Object>> templates;
};

TEST_F(Spawning, TheEnemySpawnerReleasesOneJetEveryIntervalUpToTheMaximum) {
  enemySpawner();
  const double dt = 0.25;  // exact in binary: the first spawn lands after, not at, 3 s
  std::vector<double> spawnTimes;
  int last = 0;
  for (int i = 0; i < 200; ++i) {
    frame(dt);
    if (count("Enemy") != last) {
      EXPECT_EQ(count("Enemy"), last + 1);
      last = count("Enemy");
      spawnTimes.push_back(now());
    }
  }
  ASSERT_EQ(spawnTimes.size(), 10u);
  // Started in the first frame (0.25 s): nothing at 3.25 s, the first jet at 3.5 s.
  EXPECT_DOUBLE_EQ(spawnTimes[0], 3.5);
  for (size_t i = 1; i < spawnTimes.size(); ++i) EXPECT_DOUBLE_EQ(spawnTimes[i] - spawnTimes[i - 1], 3.25);
  // Copies carry the enemy tag, not the template's.
  EXPECT_EQ(count("Drone"), 0);
}

TEST_F(Spawning, AfterAFullPopulationDropsItRefillsOneJetPerInterval) {
  EnemySpawner* s = enemySpawner();
  s->maxAlive = 2;
  s->spawnInterval = 1;
  frames(200, 0.05);
  ASSERT_EQ(count("Enemy"), 2);
  for (Object* o : all("Enemy")) engine().world().destroy(o);
  frame(0.05);
  frame(0.05);  // lastSpawnTime is old: a spawn at once
  EXPECT_EQ(count("Enemy"), 1);
  frames(19, 0.05);
  EXPECT_EQ(count("Enemy"), 1);
  frames(2, 0.05);
  EXPECT_EQ(count("Enemy"), 2);
}

TEST_F(Spawning, CopiesLandAtIntegerOffsetsAroundTheSpawner) {
  struct Case {
    int radius;
    int low, high;  // of the x and z offsets
    float height;   // above the spawner
    bool enemySpawner;
  } cases[] = {
      {10, -10, 9, 0, true},
      {0, 0, 0, 0, true},
      {10, -10, 9, 20, false},
      {0, 0, 0, 20, false},
  };
  const Vec3 at{50, 300, -40};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radius << (c.enemySpawner ? " EnemySpawner" : " Spawner"));
    restart();
    templates.clear();
    std::string tag = "Enemy";
    if (c.enemySpawner) {
      EnemySpawner* s = enemySpawner(at);
      s->spawnInterval = 0;
      s->maxAlive = 1000;
      s->spawnRadius = c.radius;
    } else {
      tag = "Crate";
      Spawner* s = spawner(templ(tag), at);
      s->spawnIntervalFrames = 1;
      s->maxCount = 1000;
      s->spawnRadius = c.radius;
    }
    frames(400);
    std::set<int> xs, zs;
    for (Object* o : all(tag)) {
      const Vec3 d = o->position() - at;
      EXPECT_EQ(d.y, c.height);
      EXPECT_EQ(d.x, std::round(d.x));
      xs.insert(static_cast<int>(d.x));
      zs.insert(static_cast<int>(d.z));
      EXPECT_EQ(o->rotation(), Quat::identity());
    }
    ASSERT_FALSE(xs.empty());
    EXPECT_EQ(*xs.begin(), c.low);
    EXPECT_EQ(*xs.rbegin(), c.high);
    EXPECT_EQ(*zs.begin(), c.low);
    EXPECT_EQ(*zs.rbegin(), c.high);
  }
}

TEST_F(Spawning, NoTemplateOrNoRoomMeansNoSpawns) {
  auto* empty = object("Empty")->addComponent<EnemySpawner>();
  empty->spawnInterval = 0;
  EnemySpawner* capped = enemySpawner();
  capped->spawnInterval = 0;
  capped->maxAlive = 0;
  EnemySpawner* paused = enemySpawner();
  paused->spawnInterval = 0;
  paused->spawnEnabled = false;
  object("NoTemplate")->addComponent<Spawner>()->maxCount = 5;
  frames(50);
  EXPECT_EQ(count("Enemy"), 0);
  // Resumed after a long pause, it spawns on its first frame.
  paused->spawnEnabled = true;
  paused->spawnInterval = 0.5f;
  frame();
  EXPECT_EQ(count("Enemy"), 1);
}

// ---- Spawner ---------------------------------------------------------------------------

TEST_F(Spawning, TheSpawnerCountsFramesBetweenSpawns) {
  struct Case {
    int intervalFrames;
    int every;
  } cases[] = {{0, 10}, {-3, 10}, {1, 1}, {4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intervalFrames);
    restart();
    templates.clear();
    Spawner* s = spawner(templ("Crate"));
    s->spawnIntervalFrames = c.intervalFrames;
    s->maxCount = 5;
    std::vector<int> spawnFrames;
    int last = 0;
    for (int f = 1; f <= 100; ++f) {
      frame();
      if (count("Crate") > last) spawnFrames.push_back(f);
      last = count("Crate");
    }
    ASSERT_EQ(spawnFrames.size(), 5u);  // then held at maxCount
    for (size_t i = 0; i < spawnFrames.size(); ++i) EXPECT_EQ(spawnFrames[i], c.every * static_cast<int>(i + 1));
  }
}

TEST_F(Spawning, TheSpawnerStretchesCopiesAlongXAndGivesYAndZTheTemplatesXScale) {
  Spawner* s = spawner(templ("Crate", {2, 3, 4}));
  s->spawnIntervalFrames = 1;
  s->maxCount = 300;
  frames(300);
  std::set<float> ks;
  for (Object* o : all("Crate")) {
    const Vec3 scale = o->localScale();
    ks.insert(scale.x);
    EXPECT_EQ(scale.y, 2);
    EXPECT_EQ(scale.z, 2);
  }
  EXPECT_EQ(*ks.begin(), 5);
  EXPECT_EQ(*ks.rbegin(), 19);
  EXPECT_EQ(ks.size(), 15u);
}

TEST_F(Spawning, AFullSpawnerKeepsCountingAndSpawnsAtOnceWhenOneGoes) {
  Spawner* s = spawner(templ("Crate"));
  s->maxCount = 1;
  frames(10);
  ASSERT_EQ(count("Crate"), 1);
  frames(50);
  EXPECT_EQ(s->frameCounter, 50);
  engine().world().destroy(all("Crate").front());
  frame();  // the crate is there until this frame ends: no successor yet
  EXPECT_EQ(count("Crate"), 0);
  EXPECT_EQ(s->frameCounter, 51);
  frame();  // gone now: the successor comes at once
  EXPECT_EQ(count("Crate"), 1);
  EXPECT_EQ(s->frameCounter, 0);
}

TEST_F(Spawning, TheSpawnersMarkerIsNotDrawn) {
  Object* o = object("Spawner");
  auto* marker = o->addComponent<MeshRenderer>();
  o->addComponent<Spawner>();
  frame();
  EXPECT_FALSE(marker->enabled());
}

}  // namespace
}  // namespace wf::test
