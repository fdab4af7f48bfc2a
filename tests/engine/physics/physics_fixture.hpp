#pragma once
// A small physics scene built through the engine: objects with bodies and colliders,
// a recorder component that writes down every contact and trigger entry, and frames
// of exactly one 0.02 s step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace wf::test {

/// Writes down every onCollisionEnter and onTriggerEnter its object receives.
class ContactRecorder : public Component {
 public:
  struct Entry {
    bool trigger;
    uint64_t step;
    Collider* self;  // the receiver's own collider (trigger entries: unknown)
    Collider* other;
    Object* otherObject;  // contacts: the other party's object; triggers: the collider's
    Vec3 relativeVelocity;
    int contactCount;
  };
  std::vector<Entry> entries;

  template <class B>
  static void describe(B& t) {
    t.name("Recorder");
  }
  void onCollisionEnter(const Collision& c) override {
    entries.push_back(
        {false, stepNow(), c.thisCollider, c.otherCollider, c.otherObject, c.relativeVelocity, c.contactCount});
  }
  void onTriggerEnter(Collider& other) override {
    entries.push_back({true, stepNow(), nullptr, &other, &other.object(), {}, 0});
  }
  size_t contacts() const { return count(false); }
  size_t triggers() const { return count(true); }
  size_t count(bool trigger) const {
    size_t n = 0;
    for (auto& e : entries) n += e.trigger == trigger;
    return n;
  }

 private:
  uint64_t stepNow() const { return engine().physicsWorld().stepCount(); }
};

class PhysicsTest : public ::testing::Test {
 public:  // the helpers also build scenes outside a test body
  static constexpr float kStep = 0.02f;

  static EngineConfig seeded(uint64_t seed) {
    EngineConfig c;
    c.seed = seed;
    return c;
  }
  explicit PhysicsTest(uint64_t seed = 1) : engine(seeded(seed)) {}

  PhysicsWorld& physics() { return engine.physicsWorld(); }

  Object* object(const std::string& name, Vec3 position, Object* parent = nullptr) {
    Object* o = engine.world().createObject(name, parent);
    o->setPosition(position);
    return o;
  }
  /// A dynamic body without gravity (the game's jets and projectiles fly that way).
  Rigidbody* body(Object* o, float mass = 1.0f, bool gravity = false) {
    auto* rb = o->addComponent<Rigidbody>();
    rb->setMass(mass);
    rb->setUseGravity(gravity);
    return rb;
  }
  SphereCollider* sphere(Object* o, float radius) {
    auto* c = o->addComponent<SphereCollider>();
    c->radius = radius;
    c->refresh();
    return c;
  }
  BoxCollider* box(Object* o, Vec3 size) {
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->refresh();
    return c;
  }
  /// The game's jet: a capsule 9 long and 2.8 thick along its nose.
  CapsuleCollider* jetCapsule(Object* o) {
    auto* c = o->addComponent<CapsuleCollider>();
    c->radius = 1.4f;
    c->height = 9.0f;
    c->direction = 2;
    c->refresh();
    return c;
  }
  ContactRecorder* recorder(Object* o) { return o->addComponent<ContactRecorder>(); }

  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(kStep);
  }

  Engine engine;
};

}  // namespace wf::test
