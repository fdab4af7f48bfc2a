// Contact and trigger entries: once per new pair, to the right objects, with the right
// other party; ignored pairs; a bullet-sized body fired at a jet never passes through it.
#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/world.hpp"

namespace wf::test {
namespace {

class Contacts : public PhysicsTest {};

TEST_F(Contacts, AContactEntersOnceAndAgainOnlyAfterSeparating) {
  // A ball dropped on a block comes to rest on it: one entry, however long it lies there.
  Object* ground = object("Ground", {0, -0.5f, 0});
  box(ground, {20, 1, 20});
  ContactRecorder* groundLog = recorder(ground);
  Object* ball = object("Ball", {0, 3, 0});
  body(ball, 1.0f, /*gravity=*/true);
  Collider* ballShape = sphere(ball, 0.5f);
  ContactRecorder* ballLog = recorder(ball);
  steps(200);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
  ASSERT_EQ(ballLog->contacts(), 1u);
  ASSERT_EQ(groundLog->contacts(), 1u);
  EXPECT_EQ(ballLog->entries[0].self, ballShape);
  EXPECT_EQ(ballLog->entries[0].otherObject, ground);
  EXPECT_EQ(groundLog->entries[0].otherObject, ball);
  EXPECT_EQ(groundLog->entries[0].other, ballShape);
  EXPECT_GE(ballLog->entries[0].contactCount, 1);
  // The ball came down at about √(2·g·2.5) ≈ 7 units per second.
  EXPECT_NEAR(ballLog->entries[0].relativeVelocity.y, -7.0f, 0.5f);
  EXPECT_NEAR(groundLog->entries[0].relativeVelocity.y, 7.0f, 0.5f);

  // Lifted clear and dropped again: a second entry.
  ball->setPosition({0, 3, 0});
  steps(100);
  EXPECT_EQ(ballLog->contacts(), 2u);
  EXPECT_EQ(groundLog->contacts(), 2u);
}

TEST_F(Contacts, TheOtherPartyIsTheObjectOfItsBody) {
  // The jet's collider sits on a child of the body; the projectile hits the child.
  Object* jet = object("Jet", {0, 0, 10});
  body(jet, 30.0f);
  Object* hull = object("Hull", {0, 0, 10}, jet);
  Collider* hullShape = jetCapsule(hull);
  ContactRecorder* jetLog = recorder(jet);
  ContactRecorder* hullLog = recorder(hull);
  Object* shot = object("Shot", {0, 0, 0});
  Rigidbody* shotBody = body(shot, 0.1f);
  Collider* shotShape = sphere(shot, 0.2f);
  ContactRecorder* shotLog = recorder(shot);
  shotBody->setVelocity({0, 0, 20});
  steps(30);
  ASSERT_EQ(shotLog->contacts(), 1u);
  EXPECT_EQ(shotLog->entries[0].otherObject, jet);
  EXPECT_EQ(shotLog->entries[0].other, hullShape);
  // The body's object hears of it; the collider's own object, which has no body, does not.
  ASSERT_EQ(jetLog->contacts(), 1u);
  EXPECT_EQ(jetLog->entries[0].self, hullShape);
  EXPECT_EQ(jetLog->entries[0].otherObject, shot);
  EXPECT_EQ(jetLog->entries[0].other, shotShape);
  EXPECT_EQ(hullLog->contacts(), 0u);

  // Against fixed geometry (no body) the other party is the collider's own object.
  Object* wall = object("Wall", {0, 0, -10});
  box(wall, {10, 10, 1});
  shot->setPosition({0, 0, -5});
  shotBody->setVelocity({0, 0, -20});
  steps(30);
  ASSERT_EQ(shotLog->contacts(), 2u);
  EXPECT_EQ(shotLog->entries[1].otherObject, wall);
}

TEST_F(Contacts, ATriggerHearsOfEachEntryOnlyOnce) {
  // A checkpoint ring: the jet flies through, stays a while, leaves and comes back.
  Object* gate = object("Gate", {0, 0, 10});
  Collider* ring = box(gate, {6, 6, 2});
  ring->setTrigger(true);
  ContactRecorder* gateLog = recorder(gate);
  Object* jet = object("Jet", {0, 0, 0});
  Rigidbody* rb = body(jet, 30.0f);
  Object* hull = object("Hull", {0, 0, 0}, jet);
  Collider* hullShape = jetCapsule(hull);
  ContactRecorder* jetLog = recorder(jet);

  rb->setVelocity({0, 0, 10});
  steps(100);  // through the ring and 10 units beyond it
  EXPECT_GT(jet->position().z, 20.0f);
  ASSERT_EQ(gateLog->triggers(), 1u);
  EXPECT_EQ(gateLog->entries[0].other, hullShape);
  EXPECT_EQ(gateLog->entries[0].otherObject, hull);
  // A trigger makes no contact and does not stop what passes.
  EXPECT_EQ(gateLog->contacts(), 0u);
  EXPECT_EQ(jetLog->entries.size(), 0u);
  EXPECT_NEAR(rb->velocity().z, 10.0f, 1e-4f);

  // Parked inside: no further entries.
  jet->setPosition({0, 0, 10});
  rb->setVelocity({});
  steps(50);
  EXPECT_EQ(gateLog->triggers(), 2u);
  // Out, and in again.
  jet->setPosition({0, 0, 40});
  steps(2);
  jet->setPosition({0, 0, 10});
  steps(2);
  EXPECT_EQ(gateLog->triggers(), 3u);
}

TEST_F(Contacts, AFixedTriggerSeesBodiesButNotFixedGeometry) {
  Object* zone = object("Zone", {0, 0, 0});
  sphere(zone, 5.0f)->setTrigger(true);
  ContactRecorder* log = recorder(zone);
  box(object("Rock", {1, 0, 0}), {1, 1, 1});
  Object* heal = object("Jet", {3, 0, 0});
  body(heal);
  sphere(heal, 1.0f);
  steps(3);
  ASSERT_EQ(log->triggers(), 1u);
  EXPECT_EQ(log->entries[0].otherObject, heal);
}

TEST_F(Contacts, AnIgnoredPairNeverCollides) {
  // A missile leaving its launcher's jet: it ignores the jet's hull and flies out of it.
  Object* jet = object("Jet", {0, 0, 0});
  body(jet, 30.0f);
  Collider* hull = jetCapsule(jet);
  ContactRecorder* jetLog = recorder(jet);
  Object* missile = object("Missile", {0, 0, 0});
  Rigidbody* rb = body(missile, 1.0f);
  rb->setContinuousCollision(true);
  Collider* shell = sphere(missile, 0.3f);
  ContactRecorder* missileLog = recorder(missile);
  physics().ignoreCollision(*shell, *hull);
  EXPECT_TRUE(physics().collisionIgnored(*hull, *shell));
  rb->setVelocity({0, 0, -50});
  steps(20);
  EXPECT_TRUE(missileLog->entries.empty());
  EXPECT_TRUE(jetLog->entries.empty());
  EXPECT_NEAR(missile->position().z, -20.0f, 0.01f);
  EXPECT_NEAR(jet->position().z, 0.0f, 1e-4f);

  // Fired back through it at 200 units per second: still nothing.
  rb->setVelocity({0, 0, 200});
  steps(20);
  EXPECT_TRUE(missileLog->entries.empty());
  EXPECT_GT(missile->position().z, 50.0f);

  // Told to collide again, the next pass hits.
  physics().ignoreCollision(*shell, *hull, false);
  missile->setPosition({0, 0, 30});
  rb->setVelocity({0, 0, -200});
  steps(10);
  EXPECT_EQ(missileLog->contacts(), 1u);
  EXPECT_EQ(jetLog->contacts(), 1u);
}

// Rounds come and go in the storage of earlier ones: a round of another jet, made where
// one that ignored this jet went away, is a new round and hits this jet (a stale ignored
// pair would let it through).
TEST_F(Contacts, ARoundInTheStorageOfAGoneOneThatIgnoredTheJetHitsIt) {
  Object* jet = object("Jet", {0, 0, 0});
  body(jet, 30.0f);
  Collider* hull = jetCapsule(jet);
  Object* other = object("OtherJet", {100, 0, 0});
  body(other, 30.0f);
  Collider* otherHull = jetCapsule(other);
  for (bool projectile : {false, true}) {
    SCOPED_TRACE(projectile ? "swept path" : "Bullet");
    auto round = [&](Vec3 at, Collider& shooter) {
      Object* o = object("Round", at);
      Rigidbody* rb = body(o, 0.1f);
      rb->setProjectile(projectile);
      Collider* ball = sphere(o, 0.2f);
      physics().ignoreCollision(*ball, shooter);
      return std::pair{rb, ball};
    };
    Collider* gone = round({0, 0, 0}, *hull).second;
    steps(1);
    engine.world().destroy(&gone->object());
    steps(1);
    auto [rb, ball] = round({0, 0, 30}, *otherHull);
    ASSERT_EQ(ball, gone) << "the new round takes the storage of the one gone";
    EXPECT_FALSE(physics().collisionIgnored(*hull, *ball));
    ContactRecorder* log = recorder(&ball->object());
    rb->setVelocity({0, 0, -200});
    steps(10);
    EXPECT_EQ(log->contacts(), 1u);
    engine.world().destroy(&ball->object());
    steps(1);
  }
}

TEST_F(Contacts, IgnoringOnePairLeavesTheBodysOtherCollidersSolid) {
  Object* jet = object("Jet", {0, 0, 0});
  body(jet, 30.0f);
  Collider* hull = jetCapsule(jet);
  Object* wing = object("Wing", {0, 0, -8}, jet);
  box(wing, {6, 1, 1});  // a plate behind the hull, part of the same body
  Object* shot = object("Shot", {0, 0, 0});
  Rigidbody* rb = body(shot, 0.1f);
  Collider* ball = sphere(shot, 0.2f);
  ContactRecorder* log = recorder(shot);
  physics().ignoreCollision(*ball, *hull);
  rb->setVelocity({0, 0, -20});
  steps(30);
  ASSERT_EQ(log->contacts(), 1u);
  EXPECT_EQ(log->entries[0].other->object().name(), "Wing");
}

// A bullet-sized body at 200 units per second (4 units a step) against the 2.8-unit
// thick jet capsule, starting at every phase of its step relative to the jet.
TEST_F(Contacts, AFastBulletNeverPassesThroughAJet) {
  Object* jet = object("Jet", {0, 0, 0});
  Rigidbody* jetBody = body(jet, 30.0f);
  jetCapsule(jet);
  ContactRecorder* jetLog = recorder(jet);
  for (bool jetFlies : {false, true})
    for (int phase = 0; phase < 16; ++phase) {
      SCOPED_TRACE(testing::Message() << "phase " << phase << (jetFlies ? ", jet flying" : ""));
      float offset = 0.25f * static_cast<float>(phase);
      jet->setPosition({0, 0, 0});
      jet->setRotation(Quat{});
      jetBody->setVelocity(jetFlies ? Vec3{0, 0, 60} : Vec3{});
      jetBody->setAngularVelocity({});
      Object* shot = object("Bullet", {-30.0f - offset, 0.3f, 0});
      Rigidbody* rb = body(shot, 0.05f);
      rb->setContinuousCollision(true);
      sphere(shot, 0.1f);
      ContactRecorder* log = recorder(shot);
      rb->setVelocity({200, 0, jetFlies ? 60.0f : 0.0f});
      size_t before = jetLog->contacts();
      steps(15);  // long enough to be well past the jet
      EXPECT_EQ(log->contacts(), 1u);
      EXPECT_EQ(jetLog->contacts(), before + 1);
      EXPECT_LT(shot->position().x, 0.0f);
      engine.world().destroy(shot);
      steps(1);
    }
}

}  // namespace
}  // namespace wf::test
