// The physics world under battle load: 2,000 small fast bodies (projectiles), 100
// jet-sized bodies and a terrain height field, built through the engine as the game
// builds them. Reports the time of one 0.02 s step (with its contact gathering and
// event delivery) and the cost of one aim ray. A raw Bullet world stepping the same
// bodies gives the yardstick for the engine's overhead.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/mathf.hpp"
#include "core/random.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/world.hpp"

namespace wf {
namespace {

constexpr float kStep = 0.02f;
constexpr int kGrid = 128;      // height-field samples a side
constexpr float kCell = 16.0f;  // 2,032 units across
constexpr float kHalf = (kGrid - 1) * kCell * 0.5f;
constexpr float kShotSpeed = 200.0f;
constexpr float kJetSpeed = 60.0f;

/// Counts the entries a real game would react to, so delivery is not optimised away, and
/// marks its body as spent: a round that struck something is fired again, as the game
/// spends a round on its first hit (else rounds would pile up on the ground).
class HitCounter : public Component {
 public:
  static inline int64_t hits = 0;
  bool struck = false;
  template <class B>
  static void describe(B& t) {
    t.name("HitCounter");
  }
  void onCollisionEnter(const Collision&) override {
    ++hits;
    struck = true;
  }
};

struct Battle {
  Engine engine;
  Random random{42};
  std::vector<Rigidbody*> jets, shots;
  std::vector<HitCounter*> shotHits;

  Battle(int jetCount, int shotCount, bool sweptShots = true, bool projectiles = false) {
    World& w = engine.world();
    Object* ground = w.createObject("Ground");
    ground->setPosition({-kHalf, 0, -kHalf});
    auto* t = ground->addComponent<TerrainCollider>();
    t->gridX = t->gridZ = kGrid;
    t->cellSize = kCell;
    t->generator = "hills";
    t->amplitude = 80;
    t->wavelength = 400;
    t->refresh();
    for (int i = 0; i < jetCount; ++i) {
      Object* o = w.createObject("Jet");
      auto* rb = o->addComponent<Rigidbody>();
      rb->setMass(30);
      rb->setUseGravity(false);
      auto* c = o->addComponent<CapsuleCollider>();
      c->radius = 1.4f;
      c->height = 9;
      c->direction = 2;
      c->refresh();
      o->addComponent<HitCounter>();
      placeJet(*rb);
      jets.push_back(rb);
    }
    for (int i = 0; i < shotCount; ++i) {
      Object* o = w.createObject("Shot");
      auto* rb = o->addComponent<Rigidbody>();
      rb->setMass(0.1f);
      rb->setUseGravity(false);
      rb->setContinuousCollision(sweptShots);
      rb->setProjectile(projectiles);
      auto* c = o->addComponent<SphereCollider>();
      c->radius = 0.1f;
      c->refresh();
      shotHits.push_back(o->addComponent<HitCounter>());
      fire(*rb);
      shots.push_back(rb);
    }
    engine.runFrame(kStep);  // builds every body
  }

  Vec3 skyPoint() {
    return {random.range(-kHalf * 0.8f, kHalf * 0.8f), random.range(120.0f, 400.0f),
            random.range(-kHalf * 0.8f, kHalf * 0.8f)};
  }
  void placeJet(Rigidbody& rb) {
    float heading = random.range(0.0f, 360.0f);
    rb.object().setPositionAndRotation(skyPoint(), Quat::euler({0, heading, 0}));
    rb.setVelocity(rb.object().forward() * kJetSpeed);
    rb.setAngularVelocity({});
  }
  /// A shot leaves from near a jet, or from anywhere in the sky, in a random direction.
  void fire(Rigidbody& rb) {
    Vec3 from = jets.empty()
                    ? skyPoint()
                    : jets[random.range(0, static_cast<int>(jets.size()))]->position() + random.onUnitSphere() * 12.0f;
    rb.object().setPosition(from);
    rb.setVelocity(random.onUnitSphere() * kShotSpeed);
  }
  /// Out of the arena, stopped by something, or spent: fire it again (a new projectile).
  void recycle() {
    for (Rigidbody* rb : jets) {
      Vec3 p = rb->position();
      if (std::fabs(p.x) > kHalf * 0.9f || std::fabs(p.z) > kHalf * 0.9f || p.y < 100.0f || p.y > 500.0f)
        placeJet(*rb);
      else
        rb->setVelocity(rb->object().forward() * kJetSpeed);  // the flight model's snap
    }
    for (size_t i = 0; i < shots.size(); ++i) {
      Rigidbody* rb = shots[i];
      Vec3 p = rb->position();
      if (std::fabs(p.x) > kHalf || std::fabs(p.z) > kHalf || p.y > 600.0f || shotHits[i]->struck ||
          rb->velocity().sqrLength() < 0.25f * kShotSpeed * kShotSpeed) {
        shotHits[i]->struck = false;
        fire(*rb);
      }
    }
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)), state.range(2) != 0,
                state.range(3) != 0);
  HitCounter::hits = 0;
  PhysicsWorld& physics = battle.engine.physicsWorld();
  for (auto _ : state) {
    battle.recycle();
    // One fixed step and its contact delivery, as the frame runs them (without the rest
    // of the frame, which the raw Bullet yardstick has no counterpart of).
    physics.step(kStep);
    physics.deliverEvents();
  }
  double bodies = static_cast<double>(state.range(0) + state.range(1));
  state.counters["us_per_body"] = benchmark::Counter(bodies * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hits_per_step"] = static_cast<double>(HitCounter::hits) / static_cast<double>(state.iterations());
}
// Arguments: small bodies, jets, Bullet's swept-sphere collision on the small bodies,
// the small bodies on the engine's own swept path (projectile) instead of Bullet's.
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"shots", "jets", "swept", "projectile"})
    ->Args({2000, 100, 1, 0})
    ->Args({2000, 100, 0, 0})
    ->Args({2000, 100, 1, 1})
    ->Args({10000, 100, 1, 1})
    ->Args({0, 100, 0, 0})
    ->Unit(benchmark::kMillisecond);

void BM_AimRays(benchmark::State& state) {
  Battle battle(100, 2000, true, state.range(0) != 0);
  for (int i = 0; i < 25; ++i) {
    battle.recycle();
    battle.engine.runFrame(kStep);
  }
  PhysicsWorld& physics = battle.engine.physicsWorld();
  int64_t hits = 0;
  size_t i = 0;
  for (auto _ : state) {
    // A launcher's aim ray: from a jet along its nose, 1,000 units, default layers.
    Rigidbody* jet = battle.jets[i++ % battle.jets.size()];
    Object& o = jet->object();
    auto hit = physics.raycast(o.position() + o.forward() * 5.0f, o.forward() + Vec3{0, -0.3f, 0}, 1000.0f);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AimRays)->ArgName("projectile")->Arg(0)->Arg(1);

// ---- the yardstick: raw Bullet with the same bodies, shapes and settings -----------------

void BM_RawBulletStep(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  broadphase.m_deferedcollide = true;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, 0, 0));
  world.setForceUpdateAllAabbs(false);

  Random random(42);
  std::vector<float> heights(kGrid * kGrid);
  for (int z = 0; z < kGrid; ++z)
    for (int x = 0; x < kGrid; ++x)
      heights[z * kGrid + x] =
          40.0f * (1.0f + std::sin(x * kCell * 2 * kPi / 400) * std::cos(z * kCell * 2 * kPi / 400));
  btHeightfieldTerrainShape terrain(kGrid, kGrid, heights.data(), 1.0f, 0.0f, 80.0f, 1, PHY_FLOAT, false);
  terrain.setLocalScaling(btVector3(kCell, 1, kCell));
  btCollisionObject ground;
  ground.setCollisionShape(&terrain);
  ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 40, 0)));
  world.addCollisionObject(&ground, 4, 1);

  btCapsuleShapeZ capsule(1.4f, 9 - 2.8f);
  btSphereShape ball(0.1f);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  auto sky = [&] {
    return btVector3(random.range(-kHalf * 0.8f, kHalf * 0.8f), random.range(120.0f, 400.0f),
                     random.range(-kHalf * 0.8f, kHalf * 0.8f));
  };
  auto add = [&](btCollisionShape* shape, float mass, bool ccd) {
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    auto rb = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
    rb->setActivationState(DISABLE_DEACTIVATION);
    rb->setFlags(BT_DISABLE_WORLD_GRAVITY);
    if (ccd) {
      rb->setCcdMotionThreshold(0.1f);
      rb->setCcdSweptSphereRadius(0.1f);
    }
    world.addRigidBody(rb.get(), 1, 7);
    bodies.push_back(std::move(rb));
  };
  int jets = static_cast<int>(state.range(1)), shots = static_cast<int>(state.range(0));
  for (int i = 0; i < jets; ++i) add(&capsule, 30, false);
  for (int i = 0; i < shots; ++i) add(&ball, 0.1f, state.range(2) != 0);
  auto place = [&](btRigidBody& rb, bool jet) {
    Vec3 d = random.onUnitSphere();
    rb.setWorldTransform(btTransform(btQuaternion::getIdentity(), sky()));
    rb.setLinearVelocity(btVector3(d.x, jet ? 0.0f : d.y, d.z) * (jet ? kJetSpeed : kShotSpeed));
  };
  for (int i = 0; i < jets + shots; ++i) place(*bodies[i], i < jets);
  // A shot that touched something in the last step is spent, as on the engine's side.
  std::vector<char> struck(bodies.size(), 0);
  for (int i = 0; i < jets + shots; ++i) bodies[i]->setUserIndex(i);
  for (auto _ : state) {
    for (int i = 0; i < jets + shots; ++i) {
      btRigidBody& rb = *bodies[i];
      const btVector3& p = rb.getWorldTransform().getOrigin();
      float minSpeed = i < jets ? 0.5f * kJetSpeed : 0.5f * kShotSpeed;
      if (std::fabs(p.x()) > kHalf || std::fabs(p.z()) > kHalf || p.y() > 600.0f || p.y() < 0.0f ||
          (i >= jets && struck[i]) || rb.getLinearVelocity().length2() < minSpeed * minSpeed)
        place(rb, i < jets);
      else if (i < jets)
        rb.setLinearVelocity(rb.getLinearVelocity().normalized() * kJetSpeed);  // the flight model's snap, as above
      struck[i] = 0;
    }
    world.stepSimulation(kStep, 0, kStep);
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      if (manifold->getNumContacts() == 0) continue;
      for (const btCollisionObject* o : {manifold->getBody0(), manifold->getBody1()})
        if (o->getUserIndex() >= 0) struck[o->getUserIndex()] = 1;
    }
  }
  state.counters["us_per_body"] =
      benchmark::Counter(static_cast<double>(jets + shots) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RawBulletStep)
    ->ArgNames({"shots", "jets", "swept"})
    ->Args({2000, 100, 1})
    ->Args({2000, 100, 0})
    ->Args({0, 100, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wf
