// Rigid bodies: force and torque modes, the explosion force, gravity, drag, poses set by
// code and written back, kinematic bodies, repeatable runs, and bodies declared in data.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/registry.hpp"
#include "engine/physics/physics_fixture.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/scene/world.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

class Bodies : public PhysicsTest {
 protected:
  /// A free ball of mass 2 and radius 1 (inertia 0.8 about every axis), no drag.
  Rigidbody* ball(Vec3 at) {
    Object* o = object("Ball", at);
    Rigidbody* rb = body(o, 2.0f);
    rb->setAngularDrag(0);
    sphere(o, 1.0f);
    return rb;
  }
};

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Bodies, ForceAndTorqueModesChangeTheVelocityOnce) {
  struct Case {
    ForceMode mode;
    Vec3 dv;  // for a push (10, 0, 0) on mass 2 over a 0.02 s step
    Vec3 dw;  // for a twist (0, 0.4, 0) on inertia 0.8
  };
  const Case cases[] = {
      {ForceMode::Force, {0.1f, 0, 0}, {0, 0.01f, 0}},           // F·h/m, T·h/I
      {ForceMode::Acceleration, {0.2f, 0, 0}, {0, 0.008f, 0}},   // a·h
      {ForceMode::Impulse, {5.0f, 0, 0}, {0, 0.5f, 0}},          // J/m
      {ForceMode::VelocityChange, {10.0f, 0, 0}, {0, 0.4f, 0}},  // Δv
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumNames<ForceMode>::names[static_cast<int>(c.mode)]);
    Rigidbody* rb = ball({0, 0, 0});
    rb->addForce({10, 0, 0}, c.mode);
    rb->addTorque({0, 0.4f, 0}, c.mode);
    steps(1);
    expectNear(rb->velocity(), c.dv);
    expectNear(rb->angularVelocity(), c.dw);
    EXPECT_NEAR(rb->position().x, c.dv.x * kStep, 1e-5f);
    // Applied once: the next steps keep the velocity it gave.
    steps(3);
    expectNear(rb->velocity(), c.dv);
    expectNear(rb->angularVelocity(), c.dw);
    rb->object().setActive(false);
  }
}

TEST_F(Bodies, ForcesAddUpAndFollowTheBodysAxes) {
  Rigidbody* rb = ball({0, 0, 0});
  rb->object().setEulerAngles({0, 90, 0});  // nose along +x
  rb->addRelativeForce({0, 0, 10});
  rb->addForce({0, 10, 0});
  rb->addForce({0, 0, 20}, ForceMode::Acceleration);
  steps(1);
  expectNear(rb->velocity(), {0.1f, 0.1f, 0.4f});
  // A body with many times the mass is pushed that much less.
  rb->setVelocity({});
  rb->setMass(20.0f);
  rb->addForce({10, 0, 0});
  steps(1);
  expectNear(rb->velocity(), {0.01f, 0, 0});
}

TEST_F(Bodies, TheExplosionForceFadesToNothingAtItsRadius) {
  // Strength 100, radius 10, from the origin, on mass-2 balls: Δv = 100·(1 − d/10)·h/2.
  struct Case {
    Vec3 at;
    float upwards;
    Vec3 dv;
  };
  const Case cases[] = {
      {{2.5f, 0, 0}, 0, {0.75f, 0, 0}},
      {{5, 0, 0}, 0, {0.5f, 0, 0}},
      {{0, 0, -7.5f}, 0, {0, 0, -0.25f}},
      {{0, 8, 0}, 0, {0, 0.2f, 0}},
      {{-9.9f, 0, 0}, 0, {-0.01f, 0, 0}},
      {{10, 0, 0}, 0, {0, 0, 0}},
      {{0, 0, 10.5f}, 0, {0, 0, 0}},
      {{200, 0, 0}, 0, {0, 0, 0}},
      // Lowered by 3, the centre lifts a body at the side: direction (4, 3, 0)/5, strength 0.6.
      {{4, 0, 0}, 3, {0.48f, 0.36f, 0}},
      {{0, 0, -4}, 3, {0, 0.36f, -0.48f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at (" << c.at.x << ", " << c.at.y << ", " << c.at.z << ") up " << c.upwards);
    Rigidbody* rb = ball(c.at);
    rb->addExplosionForce(100, {0, 0, 0}, 10, c.upwards);
    steps(1);
    expectNear(rb->velocity(), c.dv);
    rb->object().setActive(false);
  }
  // Radius 0: full strength at any distance; the other modes act as for addForce.
  Rigidbody* far = ball({300, 0, 0});
  far->addExplosionForce(100, {0, 0, 0}, 0);
  Rigidbody* kicked = ball({0, 0, 5});
  kicked->addExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
  steps(1);
  expectNear(far->velocity(), {1.0f, 0, 0});
  expectNear(kicked->velocity(), {0, 0, 25.0f});
}

TEST_F(Bodies, GravityDragAndPosesSetByCode) {
  Rigidbody* falling = ball({0, 100, 0});
  falling->setUseGravity(true);
  Rigidbody* floating = ball({10, 100, 0});
  Rigidbody* slowed = ball({20, 100, 0});
  slowed->setDrag(1.0f);
  slowed->setVelocity({10, 0, 0});
  steps(1);
  expectNear(falling->velocity(), {0, -9.81f * kStep, 0});
  expectNear(floating->velocity(), {});
  EXPECT_NEAR(floating->position().y, 100.0f, 1e-5f);
  EXPECT_NEAR(slowed->velocity().x, 10.0f / (1.0f + kStep), 1e-4f);
  falling->setUseGravity(false);
  falling->setVelocity({});
  steps(1);
  expectNear(falling->velocity(), {});

  // A pose set by code holds; the velocity carries the body on from there.
  Quat turned = Quat::euler({10, 20, 30});
  floating->setRotation(turned);
  floating->setPosition({5, 5, 5});
  floating->setVelocity({0, 0, 10});
  steps(1);
  expectNear(floating->position(), {5, 5, 5.2f}, 1e-5f);
  EXPECT_NEAR(std::fabs(dot(floating->rotation(), turned)), 1.0f, 1e-6f);
  // A turning body's new rotation is written back to its object.
  floating->setAngularVelocity({0, 1, 0});
  steps(50);
  float turnedBy = angleBetween(turned, floating->object().rotation());
  EXPECT_NEAR(turnedBy, 57.3f, 0.5f);
}

// Data files are refused a second body on one object; one added by code stays out of the
// physics world (the two used to pass the collider to and fro forever in the next step).
TEST_F(Bodies, ASecondBodyAddedByCodeIsIgnoredWithOneLogLine) {
  Object* o = object("Twice", {0, 100, 0});
  Rigidbody* first = body(o, 1.0f, true);
  SphereCollider* shape = sphere(o, 1);
  steps(1);
  Rigidbody* second = o->addComponent<Rigidbody>();
  steps(3);
  EXPECT_EQ(shape->attachedRigidbody(), first);
  EXPECT_TRUE(second->colliders().empty());
  EXPECT_LT(first->position().y, 100.0f) << "the first body still falls";
  ASSERT_EQ(engine.log().lines().size(), 1u);
  EXPECT_EQ(engine.log().lines()[0], "physics: object 'Twice' has a Rigidbody already; the second one is ignored");
}

TEST_F(Bodies, AKinematicBodyFollowsItsObjectAndPushesOthers) {
  Object* ram = object("Ram", {-5, 0, 0});
  Rigidbody* k = body(ram);
  k->setKinematic(true);
  box(ram, {2, 2, 2});
  Rigidbody* target = ball({0, 0, 0});
  for (int i = 0; i < 50; ++i) {
    ram->setPosition(ram->position() + Vec3{0.2f, 0, 0});
    steps(1);
  }
  EXPECT_NEAR(ram->position().x, 5.0f, 1e-4f);
  EXPECT_GT(target->position().x, 6.0f);
  // Forces do not move it.
  k->addForce({1000, 0, 0}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(ram->position().x, 5.0f, 1e-4f);
}

/// A hundred balls thrown from random points onto rolling ground and into each other.
std::vector<Vec3> trajectory(uint64_t seed) {
  struct Run : PhysicsTest {
    explicit Run(uint64_t s) : PhysicsTest(s) {}
    void TestBody() override {}
  } run(seed);
  Object* ground = run.object("Ground", {-50, 0, -50});
  auto* t = ground->addComponent<TerrainCollider>();
  t->gridX = t->gridZ = 21;
  t->cellSize = 5;
  t->generator = "hills";
  t->amplitude = 6;
  t->wavelength = 40;
  t->refresh();
  std::vector<Rigidbody*> bodies;
  Random& random = run.engine.random();
  for (int i = 0; i < 100; ++i) {
    Object* o =
        run.object("Ball", Vec3{random.range(-30.0f, 30.0f), random.range(8.0f, 30.0f), random.range(-30.0f, 30.0f)});
    Rigidbody* rb = run.body(o, random.range(0.5f, 3.0f), true);
    if (i % 2)
      run.sphere(o, random.range(0.3f, 1.5f));
    else
      run.box(o, {1, 0.5f, 2});
    rb->setVelocity(random.insideUnitSphere() * 10.0f);
    bodies.push_back(rb);
  }
  std::vector<Vec3> out;
  for (int s = 0; s < 150; ++s) {
    run.steps(1);
    for (Rigidbody* rb : bodies) {
      out.push_back(rb->position());
      out.push_back(rb->velocity());
    }
  }
  return out;
}

TEST(Repeatable, TheSameSeedGivesTheSameTrajectories) {
  std::vector<Vec3> first = trajectory(7), second = trajectory(7);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].x, second[i].x) << "sample " << i;
    ASSERT_EQ(first[i].y, second[i].y) << "sample " << i;
    ASSERT_EQ(first[i].z, second[i].z) << "sample " << i;
  }
  EXPECT_NE(trajectory(8).back().x, first.back().x);
}

TEST(PhysicsData, BodiesAndCollidersDeclaredInASceneWork) {
  TempDir dir;
  Engine engine;
  registerPhysicsComponents(engine.registry());
  engine.registry().add<ContactRecorder>();
  writeFile(dir / "scene.json", R"({
    "objects": [
      {"name": "Ground", "position": [-50, 0, -50], "components": [
        {"type": "TerrainCollider", "gridX": 11, "gridZ": 11, "cellSize": 10,
         "generator": "hills", "amplitude": 4, "wavelength": 60, "seed": 3}]},
      {"name": "Gate", "position": [0, 20, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [8, 2, 8]},
        {"type": "Recorder"}]},
      {"name": "Crate", "position": [0, 30, 0], "components": [
        {"type": "Rigidbody", "mass": 5, "drag": 0.1, "continuousCollision": true},
        {"type": "Recorder"}],
       "children": [
         {"name": "Hull", "components": [
           {"type": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": 0}]},
         {"name": "Nose", "position": [0, 0, 1], "components": [
           {"type": "SphereCollider", "radius": 0.5, "center": [0, 0, 0.5]}]}]},
      {"name": "Rock", "position": [20, 10, 0], "layer": 2, "components": [
        {"type": "MeshCollider", "convex": true,
         "vertices": [[-1, 0, -1], [1, 0, -1], [0, 0, 1], [0, 2, 0]]}]}
    ]})");
  engine.openScene(dir / "scene.json");
  for (int i = 0; i < 250; ++i) engine.runFrame(0.02);

  Object* crate = engine.world().find("Crate");
  auto* rb = crate->getComponent<Rigidbody>();
  ASSERT_EQ(rb->colliders().size(), 2u);
  EXPECT_EQ(rb->mass(), 5.0f);
  auto* ground = engine.world().find("Ground")->getComponent<TerrainCollider>();
  // Fell through the gate and came to rest on the hills (the capsule's half thickness up).
  EXPECT_NEAR(crate->position().y, ground->heightAt(crate->position()) + 0.5f, 0.3f);
  EXPECT_LT(rb->velocity().length(), 0.5f);
  // The gate heard of each of the crate's two colliders once.
  auto& gate = engine.world().find("Gate")->getComponent<ContactRecorder>()->entries;
  ASSERT_EQ(gate.size(), 2u);
  EXPECT_NE(gate[0].other, gate[1].other);
  ASSERT_GE(crate->getComponent<ContactRecorder>()->contacts(), 1u);
  EXPECT_EQ(crate->getComponent<ContactRecorder>()->entries[0].otherObject, engine.world().find("Ground"));
  // The rock sits on the layer rays leave out.
  EXPECT_FALSE(engine.physicsWorld().raycast({20, 30, 0}, {0, -1, 0}, 19.5f));
  EXPECT_TRUE(engine.physicsWorld().raycast({20, 30, 0}, {0, -1, 0}, 19.5f, kAllLayers));
}

}  // namespace
}  // namespace wf::test
