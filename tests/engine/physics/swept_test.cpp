// Bodies marked `projectile` move on the swept path instead of through Bullet's solver:
// they must meet exactly what a Bullet body with swept collision meets, through the
// same events, and never pass through anything at the speeds rounds fly.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/physics_fixture.hpp"
#include "engine/physics/physics_world.hpp"

namespace wf::test {
namespace {

class Swept : public PhysicsTest {
 public:
  /// A round: a small sphere on the swept path (or, with swept false, Bullet's swept sphere).
  Rigidbody* round(Vec3 at, Vec3 velocity, float radius = 0.1f, bool swept = true) {
    Object* o = object("Round", at);
    Rigidbody* rb = body(o, 0.05f);
    rb->setContinuousCollision(true);
    rb->setProjectile(swept);
    sphere(o, radius);
    recorder(o);
    rb->setVelocity(velocity);
    return rb;
  }
  TerrainCollider* hills(Vec3 corner) {
    Object* g = object("Ground", corner);
    auto* t = g->addComponent<TerrainCollider>();
    t->gridX = t->gridZ = 33;
    t->cellSize = 8.0f;
    t->generator = "hills";
    t->amplitude = 30.0f;
    t->wavelength = 90.0f;
    t->refresh();
    return t;
  }
};

// At every phase of its step relative to the target, flying or standing, a round at 200
// and at 1,000 units per second (4 and 20 units a step) meets a 2.8-unit jet, a
// 0.2-unit plate and the ground once each, and does not pass the plate or the ground.
TEST_F(Swept, ARoundNeverPassesThroughWhatItMeets) {
  Object* jet = object("Jet", {0, 0, 0});
  Rigidbody* jetBody = body(jet, 30.0f);
  jetCapsule(jet);
  ContactRecorder* jetLog = recorder(jet);
  Object* plate = object("Plate", {0, 0, 300});
  box(plate, {20, 20, 0.2f});
  ContactRecorder* plateLog = recorder(plate);
  hills({-128, -200, -128});
  struct Case {
    float speed;
    bool jetFlies;
  } cases[] = {{200, false}, {200, true}, {1000, false}, {1000, true}};
  for (const Case& k : cases)
    for (int phase = 0; phase < 8; ++phase) {
      SCOPED_TRACE(testing::Message() << k.speed << " u/s, phase " << phase << (k.jetFlies ? ", jet flying" : ""));
      float offset = k.speed * kStep * static_cast<float>(phase) / 8.0f;
      jet->setPosition({0, 0, 0});
      jet->setRotation(Quat{});
      jetBody->setVelocity(k.jetFlies ? Vec3{0, 0, 60} : Vec3{});
      jetBody->setAngularVelocity({});
      size_t jetBefore = jetLog->contacts(), plateBefore = plateLog->contacts();
      Rigidbody* atJet = round({-60.0f - offset, 0.3f, 0}, {k.speed, 0, k.jetFlies ? 60.0f : 0.0f});
      Rigidbody* atPlate = round({5, 2, 250.0f - offset}, {0, 0, k.speed});
      Rigidbody* atGround = round({10, -150, 10.0f - offset}, Vec3{0, -1, 0.3f}.normalized() * k.speed);
      steps(20);
      EXPECT_EQ(atJet->object().getComponent<ContactRecorder>()->contacts(), 1u);
      EXPECT_EQ(jetLog->contacts(), jetBefore + 1);  // (it may slide round the hull afterwards)
      EXPECT_EQ(atPlate->object().getComponent<ContactRecorder>()->contacts(), 1u);
      EXPECT_EQ(plateLog->contacts(), plateBefore + 1);
      EXPECT_LT(atPlate->position().z, 300.0f);
      ASSERT_EQ(atGround->object().getComponent<ContactRecorder>()->contacts(), 1u);
      EXPECT_EQ(atGround->object().getComponent<ContactRecorder>()->entries[0].other->object().name(), "Ground");
      EXPECT_GT(atGround->position().y, -200.0f);
      for (Rigidbody* rb : {atJet, atPlate, atGround}) engine.world().destroy(&rb->object());
      steps(1);
    }
}

/// What each round of a small range met first, and whom the jet and a gate heard of, on
/// one path or the other. (What a round meets after bouncing off or sliding along the
/// first thing differs between the two: Bullet bounces, the swept path slides.)
std::vector<std::string> rangeLog(bool swept) {
  class Range : public Swept {
   public:
    void TestBody() override {}
  } range;
  PhysicsTest& t = range;
  Object* jet = t.object("Jet", {0, 0, 0});
  t.body(jet, 30.0f);
  Collider* hull = t.jetCapsule(jet);
  t.recorder(jet);
  Object* gate = t.object("Gate", {30, 0, 0});
  t.box(gate, {14, 14, 14})->setTrigger(true);  // deep enough for Bullet's steps to land in
  t.recorder(gate);
  Object* wall = t.object("Wall", {0, 0, -80});
  t.box(wall, {40, 40, 1});
  range.hills({-128, -60, -128});
  std::vector<Rigidbody*> rounds;
  Random random(7);
  for (int i = 0; i < 24; ++i) {
    // From around the range at the jet, the gate, the wall or the ground; half of them
    // well wide of their mark (and on to whatever lies behind it).
    Vec3 from = Vec3{0, 10, 0} + random.onUnitSphere() * 50.0f;
    if (from.z < -70.0f) from.z = -70.0f;
    Object* marks[] = {jet, gate, wall};
    Vec3 aim =
        i % 4 == 3 ? Vec3{random.range(-80.0f, 80.0f), -40.0f, random.range(-60.0f, 80.0f)} : marks[i % 4]->position();
    float wide[] = {8.0f, 20.0f, 30.0f, 0.0f};
    if ((i / 4) % 2 == 1) aim += Vec3{random.range(-1.0f, 1.0f) < 0 ? -wide[i % 4] : wide[i % 4], 0, 0};
    rounds.push_back(range.round(from, (aim - from).normalized() * 300.0f, 0.2f, swept));
  }
  // One round that would hit the jet but ignores it: it flies on to the wall.
  Rigidbody* friendly = range.round({0, 0, 30}, {0, 0, -300}, 0.2f, swept);
  t.physics().ignoreCollision(*friendly->object().getComponent<SphereCollider>(), *hull);
  rounds.push_back(friendly);
  // Rounds of one side pass through each other here (their meeting is another test's).
  for (size_t i = 0; i < rounds.size(); ++i)
    for (size_t j = i + 1; j < rounds.size(); ++j)
      t.physics().ignoreCollision(*rounds[i]->object().getComponent<SphereCollider>(),
                                  *rounds[j]->object().getComponent<SphereCollider>());
  t.steps(40);
  std::vector<std::string> log;
  for (size_t i = 0; i < rounds.size(); ++i) {
    std::string line = std::to_string(i) + ":";
    const auto& entries = rounds[i]->object().getComponent<ContactRecorder>()->entries;
    if (!entries.empty()) line += " " + entries.front().other->object().name();
    log.push_back(line);
  }
  for (Object* o : {jet, gate}) {
    std::vector<std::string> heard;
    for (const ContactRecorder::Entry& e : o->getComponent<ContactRecorder>()->entries)
      for (size_t i = 0; i < rounds.size(); ++i)
        if (e.otherObject == &rounds[i]->object())
          heard.push_back(o->name() + (e.trigger ? " trigger " : " contact ") + std::to_string(i));
    std::sort(heard.begin(), heard.end());
    log.insert(log.end(), heard.begin(), heard.end());
  }
  return log;
}

TEST(SweptRange, RoundsMeetWhatBulletsSweptSpheresMeet) {
  std::vector<std::string> bullet = rangeLog(false), swept = rangeLog(true);
  EXPECT_EQ(swept, bullet);
  // The range is a fair one: the rounds met all three, and some met nothing.
  std::string all;
  for (const std::string& l : swept) all += l + "\n";
  EXPECT_NE(all.find("Jet contact"), std::string::npos) << all;
  EXPECT_NE(all.find("Ground"), std::string::npos) << all;
  EXPECT_NE(all.find("Gate trigger"), std::string::npos) << all;
  EXPECT_NE(all.find("Gate trigger"), std::string::npos) << all;
  EXPECT_NE(all.find("Wall"), std::string::npos) << all;
  EXPECT_NE(all.find("24: Wall\n"), std::string::npos) << all;  // the friendly round
}

/// The closest distance between segments [p0, p1] and [q0, q1].
float segmentDistance(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
  Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= 1e-12f) {
    t = e > 1e-12f ? std::clamp(f / e, 0.0f, 1.0f) : 0.0f;
  } else {
    float c = dot(d1, r);
    if (e <= 1e-12f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = dot(d1, d2), denom = a * e - b * b;
      s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return ((p0 + d1 * s) - (q0 + d2 * t)).length();
}

// In a crowd of moving jets, every round meets exactly the jet that trying every round
// against every jet says it meets (its path against the jet where the step began), and a
// round clear of every jet meets nothing: the grids that find the candidates miss none.
TEST_F(Swept, HitsInACrowdMatchTryingEveryPair) {
  Random random(11);
  std::vector<Object*> jets;
  for (int i = 0; i < 40; ++i) {
    Object* jet = object("Jet" + std::to_string(i),
                         {random.range(-100.0f, 100.0f), random.range(-100.0f, 100.0f), random.range(-100.0f, 100.0f)});
    jet->setRotation(Quat::euler({random.range(-30.0f, 30.0f), random.range(0.0f, 360.0f), 0}));
    Rigidbody* rb = body(jet, 30.0f);
    jetCapsule(jet);
    rb->setVelocity(jet->forward() * random.range(60.0f, 200.0f));
    jets.push_back(jet);
  }
  std::vector<Rigidbody*> rounds;
  for (int i = 0; i < 150; ++i) {
    // At a jet from 60 to 150 units away, leading it, aimed up to 4 units off its centre.
    Object* mark = jets[random.range(0, static_cast<int>(jets.size()))];
    float distance = random.range(60.0f, 150.0f);
    Vec3 from = mark->position() + random.onUnitSphere() * distance;
    Vec3 lead = mark->getComponent<Rigidbody>()->velocity() * (distance / 600.0f + kStep);
    Vec3 aim = mark->position() + lead + random.onUnitSphere() * random.range(0.0f, 4.0f);
    rounds.push_back(round(from, (aim - from).normalized() * 600.0f, 0.4f));
  }
  for (size_t i = 0; i < rounds.size(); ++i)
    for (size_t j = i + 1; j < rounds.size(); ++j)
      physics().ignoreCollision(*rounds[i]->object().getComponent<SphereCollider>(),
                                *rounds[j]->object().getComponent<SphereCollider>());
  steps(1);  // on the path
  const float reach = 1.4f + 0.4f, margin = 0.01f, half = 9.0f * 0.5f - 1.4f;
  int hits = 0, misses = 0;
  for (int step = 0; step < 25; ++step) {
    struct Expect {
      Rigidbody* round;
      Object* jet;  // null: clear of every jet
      size_t entriesBefore;
    };
    std::vector<Expect> expected;
    for (Rigidbody* rb : rounds) {
      if (!rb) continue;
      Vec3 a = rb->position(), b = a + rb->velocity() * kStep;
      Object* met = nullptr;
      int near = 0;
      bool grazing = false;
      for (Object* jet : jets) {
        Vec3 axis = jet->rotation() * Vec3{0, 0, half};
        float d = segmentDistance(a, b, jet->position() - axis, jet->position() + axis);
        if (d < reach - margin) {
          met = jet;
          ++near;
        } else if (d < reach + margin) {
          grazing = true;
        }
      }
      if (near > 1 || grazing) continue;  // two jets in one step, or too close to call
      expected.push_back({rb, met, rb->object().getComponent<ContactRecorder>()->entries.size()});
    }
    steps(1);
    for (const Expect& x : expected) {
      const auto& log = x.round->object().getComponent<ContactRecorder>()->entries;
      SCOPED_TRACE(testing::Message() << "step " << step << ", " << x.round->object().name());
      if (x.jet) {
        ASSERT_EQ(log.size(), x.entriesBefore + 1);
        EXPECT_EQ(log.back().otherObject, x.jet);
        ++hits;
      } else {
        EXPECT_EQ(log.size(), x.entriesBefore);
        ++misses;
      }
    }
    // A round that met something is spent, as the game's are.
    for (Rigidbody*& rb : rounds)
      if (rb && !rb->object().getComponent<ContactRecorder>()->entries.empty()) {
        engine.world().destroy(&rb->object());
        rb = nullptr;
      }
  }
  EXPECT_GT(hits, 40);  // a fair crowd: many hits, and many more rounds flying clear
  EXPECT_GT(misses, 500);
}

// Rays and sphere queries see rounds in flight, and a ray finds the ground where the
// surface is (the height field is crossed cell by cell, not through Bullet).
TEST_F(Swept, QueriesSeeRoundsAndTheGround) {
  TerrainCollider* ground = hills({-128, 0, -128});
  Rigidbody* flying = round({0, 50, 40}, {0, 0, 200}, 0.4f);
  steps(2);  // on the path, moved twice
  Vec3 at = flying->position();
  EXPECT_NEAR(at.z, 48.0f, 1e-3f);

  auto hit = physics().raycast({0, 50, 0}, {0, 0, 1}, 1000.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, flying);
  EXPECT_NEAR(hit->distance, at.z - 0.4f, 1e-3f);
  // Past it on another layer mask: not seen; brought back onto a layer the ray sees
  // (between steps), seen again.
  flying->object().setLayer(5);
  EXPECT_FALSE(physics().raycast({0, 50, 0}, {0, 0, 1}, 1000.0f, ~(1u << 5)));
  flying->object().setLayer(0);
  EXPECT_TRUE(physics().raycast({0, 50, 0}, {0, 0, 1}, 1000.0f, ~(1u << 5)));
  flying->object().setLayer(5);
  std::vector<Collider*> near = physics().overlapSphere(at + Vec3{0, 0.9f, 0}, 0.6f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0], flying->object().getComponent<SphereCollider>());

  // Down onto the hills from a grid of points and along slanted lines.
  Random random(3);
  for (int i = 0; i < 40; ++i) {
    Vec3 from{random.range(-60.0f, 60.0f), 80.0f, random.range(-60.0f, 60.0f)};
    Vec3 dir = Vec3{random.range(-1.0f, 1.0f), -1.0f, random.range(-1.0f, 1.0f)}.normalized();
    auto down = physics().raycast(from, dir, 500.0f, ~(1u << 5));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, ground);
    EXPECT_NEAR(down->point.y, ground->heightAt(down->point), 0.8f);  // the triangles, not the bilinear surface
    EXPECT_GT(down->normal.y, 0.0f);
  }
  EXPECT_FALSE(physics().raycast({0, 80, 0}, {0, 1, 0}, 500.0f));
}

// Fixed geometry that code moves (a turret's head) is met where it is now, by rays and
// rounds alike, however often it moves; the fixed geometry left alone stays where it was.
TEST_F(Swept, FixedGeometryMovedByCodeIsMetWhereItIs) {
  Object* plate = object("Plate", {0, 0, 100});
  box(plate, {20, 20, 1});
  Object* wall = object("Wall", {0, 0, 200});
  box(wall, {40, 40, 1});
  steps(1);
  for (float z : {60.0f, 140.0f, 80.0f}) {
    SCOPED_TRACE(testing::Message() << "plate at " << z);
    plate->setPosition({0, 0, z});
    steps(1);
    auto hit = physics().raycast({0, 0, 0}, {0, 0, 1}, 1000.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, plate);
    EXPECT_NEAR(hit->distance, z - 0.5f, 1e-3f);
    Rigidbody* shot = round({0, 1, 0}, {0, 0, 1000});
    steps(12);
    const auto& log = shot->object().getComponent<ContactRecorder>()->entries;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].otherObject, plate);
    EXPECT_LT(shot->position().z, z);
    engine.world().destroy(&shot->object());
  }
  plate->setPosition({500, 0, 0});
  steps(1);
  auto past = physics().raycast({0, 0, 0}, {0, 0, 1}, 1000.0f);
  ASSERT_TRUE(past);
  EXPECT_EQ(past->object, wall);
}

// Two rounds head on meet once, each hearing of the other: at 20 units a step each, and
// a missile crossing 180 units a step on a slant (a move longer than the grid's cells
// reach) against a round standing in its path.
TEST_F(Swept, TwoRoundsMeet) {
  const Vec3 slant = Vec3{1, 1, 1}.normalized();
  struct Case {
    Vec3 aFrom, aVelocity, bFrom, bVelocity;
  } cases[] = {{{0, 0, -33}, {0, 0, 1000}, {0, 0.05f, 31}, {0, 0, -1000}},
               {slant * -300.0f, slant * 9000.0f, {0.05f, 0, 0}, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "a at " << k.aFrom.x << " moving " << k.aVelocity.length());
    Rigidbody* a = round(k.aFrom, k.aVelocity);
    Rigidbody* b = round(k.bFrom, k.bVelocity);
    steps(4);
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
      const auto& log = self->object().getComponent<ContactRecorder>()->entries;
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].otherObject, &other->object());
    }
    EXPECT_LT(dot(a->position() - b->position(), k.aVelocity), 0.0f);  // neither passed the other
    for (Rigidbody* rb : {a, b}) engine.world().destroy(&rb->object());
    steps(1);
  }
}

// A round that comes to rest on a box touches it once, however long it lies there.
TEST_F(Swept, ARoundResting) {
  Object* floor = object("Floor", {0, 0, 0});
  box(floor, {20, 1, 20});
  ContactRecorder* floorLog = recorder(floor);
  Object* o = object("Case", {0, 3, 0});
  Rigidbody* rb = body(o, 0.1f, true);
  rb->setProjectile(true);
  sphere(o, 0.2f);
  ContactRecorder* log = recorder(o);
  steps(150);
  EXPECT_EQ(log->contacts(), 1u);
  EXPECT_EQ(floorLog->contacts(), 1u);
  EXPECT_NEAR(o->position().y, 0.7f, 0.05f);
  EXPECT_EQ(physics().sweptCount(), 1u);
  // Switched back, it is Bullet's again and goes on lying there.
  rb->setProjectile(false);
  steps(20);
  EXPECT_EQ(physics().sweptCount(), 0u);
  EXPECT_NEAR(o->position().y, 0.7f, 0.05f);
}

}  // namespace
}  // namespace wf::test
