// Ray casts and sphere overlap queries against every collider shape, static and
// carried by a body: the first hit with its point, collider and object, misses, the
// ray layers, and a ray that starts inside a collider.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/physics_world.hpp"
#include "engine/scene/world.hpp"
#include "engine/physics/physics_fixture.hpp"

namespace wf::test {
namespace {

class Queries : public PhysicsTest {
 public:
  /// The shape a case is about, its object at `at`.
  using Build = std::function<Collider*(Queries&, Object*)>;

  static Collider* sphere1(Queries& t, Object* o) { return t.sphere(o, 1.0f); }
  static Collider* box2(Queries& t, Object* o) { return t.box(o, {2, 2, 2}); }
  static Collider* capsule(Queries& t, Object* o) { return t.jetCapsule(o); }
  /// A 40 × 40 field 3 units high, its corner at the object: centre it on `at`.
  static Collider* terrain(Queries&, Object* o) {
    o->setPosition(o->position() - Vec3{20, 0, 20});
    auto* c = o->addComponent<TerrainCollider>();
    c->gridX = c->gridZ = 5;
    c->cellSize = 10;
    c->heights.assign(25, 3.0f);
    c->refresh();
    return c;
  }
  /// A 10 × 10 square of two triangles lying flat at the object's height.
  static Collider* mesh(Queries&, Object* o) {
    auto* c = o->addComponent<MeshCollider>();
    c->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    c->indices = {0, 1, 2, 0, 2, 3};
    c->refresh();
    return c;
  }
};

struct RayCase {
  const char* name;
  Queries::Build build;
  Vec3 at;             // where the shape's object stands
  Vec3 origin, direction;
  float expected;      // distance to the hit; < 0: a miss
};

TEST_F(Queries, RayCastsFindTheFirstHitOfEveryShape) {
  const RayCase cases[] = {
      {"sphere", sphere1, {0, 0, 10}, {0, 0, 0}, {0, 0, 1}, 9.0f},
      {"sphere missed", sphere1, {0, 0, 10}, {0, 1.5f, 0}, {0, 0, 1}, -1},
      {"sphere beyond reach", sphere1, {0, 0, 200}, {0, 0, 0}, {0, 0, 1}, -1},
      {"box", box2, {0, 0, 10}, {0, 0, 0}, {0, 0, 1}, 9.0f},
      {"box edge on", box2, {0, 0, 10}, {0, 0.9f, 0}, {0, 0, 1}, 9.0f},
      {"box missed", box2, {0, 0, 10}, {0, 1.1f, 0}, {0, 0, 1}, -1},
      {"capsule nose on", capsule, {0, 0, 20}, {0, 0, 0}, {0, 0, 1}, 15.5f},
      {"capsule from the side", capsule, {0, 0, 20}, {-10, 0, 20}, {1, 0, 0}, 8.6f},
      {"capsule missed", capsule, {0, 0, 20}, {-10, 1.5f, 20}, {1, 0, 0}, -1},
      {"terrain", terrain, {0, 0, 0}, {0, 50, 0}, {0, -1, 0}, 47.0f},
      {"terrain slanted", terrain, {0, 0, 0}, {-10, 23, 0}, Vec3{1, -1, 0}.normalized(), 20.0f * std::sqrt(2.0f)},
      {"terrain missed outside", terrain, {0, 0, 0}, {30, 50, 0}, {0, -1, 0}, -1},
      {"terrain missed upward", terrain, {0, 0, 0}, {0, 50, 0}, {0, 1, 0}, -1},
      {"mesh", mesh, {0, 2, 0}, {1, 10, 1}, {0, -1, 0}, 8.0f},
      {"mesh from below", mesh, {0, 2, 0}, {1, -10, 1}, {0, 1, 0}, 12.0f},
      {"mesh missed", mesh, {0, 2, 0}, {6, 10, 1}, {0, -1, 0}, -1},
  };
  for (bool carried : {false, true})
    for (const RayCase& c : cases) {
      // Fixed geometry cannot move with a body; it is still found under one.
      SCOPED_TRACE(std::string(c.name) + (carried ? " (under a body)" : ""));
      Object* o = object(c.name, c.at);
      if (carried) body(o);
      Collider* collider = c.build(*this, o);
      auto hit = physics().raycast(c.origin, c.direction, 100.0f);
      EXPECT_EQ(hit.has_value(), c.expected >= 0);
      if (hit && c.expected >= 0) {
        EXPECT_NEAR(hit->distance, c.expected, 0.02f);
        EXPECT_NEAR(distance(hit->point, c.origin + c.direction * c.expected), 0.0f, 0.02f);
        EXPECT_LT(dot(hit->normal, c.direction), 0.0f);
        EXPECT_EQ(hit->collider, collider);
        EXPECT_EQ(hit->object, o);
      }
      o->setActive(false);  // out of the world at once
    }
}

TEST_F(Queries, RayReturnsTheNearestOfSeveralAndNamesTheBody) {
  Object* jet = object("Jet", {0, 0, 30});
  Rigidbody* rb = body(jet);
  Object* wing = object("Wing", {0, 0, 30}, jet);
  Collider* wingBox = box(wing, {10, 0.4f, 2});
  jetCapsule(jet);
  sphere(object("Far", {0, 0, 60}), 2.0f);
  sphere(object("Near", {0, 0, 10}), 1.0f);
  auto hit = physics().raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Near");
  EXPECT_EQ(hit->rigidbody, nullptr);

  // A wing on a child of the body: the hit names the wing's collider and object, and the body.
  hit = physics().raycast({4, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wingBox);
  EXPECT_EQ(hit->object, wing);
  EXPECT_EQ(hit->rigidbody, rb);
  EXPECT_NEAR(hit->distance, 29.0f, 0.02f);
}

TEST_F(Queries, RaysLeaveOutTheIgnoreRayLayerUnlessAsked) {
  Object* hidden = object("Hidden", {0, 0, 10});
  hidden->setLayer(kIgnoreRaycastLayer);
  sphere(hidden, 1.0f);
  Object* behind = object("Behind", {0, 0, 20});
  behind->setLayer(5);
  sphere(behind, 1.0f);

  auto hit = physics().raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, behind);
  hit = physics().raycast({0, 0, 0}, {0, 0, 1}, 1e6f, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, hidden);
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 1e6f, 1u << 0));
}

TEST_F(Queries, RayStartingInsideAColliderPassesOutOfIt) {
  // A launcher sits inside its own jet's capsule; its aim ray finds what lies ahead.
  Object* jet = object("Jet", {0, 0, 0});
  body(jet);
  jetCapsule(jet);
  Object* box1 = object("Box", {0, 0, 10});
  box(box1, {2, 2, 2});
  Object* around = object("Around", {0, 0, 0});
  box(around, {3, 3, 3});  // a solid box round the origin too
  auto hit = physics().raycast({0, 0, 1}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, box1);
  EXPECT_NEAR(hit->distance, 8.0f, 0.02f);
}

struct OverlapCase {
  const char* name;
  Queries::Build build;
  Vec3 at;
  Vec3 centre;
  float radius;
  bool found;
};

TEST_F(Queries, OverlapSphereFindsEveryShapeItTouches) {
  const OverlapCase cases[] = {
      {"sphere touching", sphere1, {0, 0, 0}, {1.9f, 0, 0}, 1.0f, true},
      {"sphere apart", sphere1, {0, 0, 0}, {2.1f, 0, 0}, 1.0f, false},
      {"sphere inside the query", sphere1, {0, 0, 0}, {0.5f, 0, 0}, 10.0f, true},
      {"query inside the sphere", Build([](Queries& t, Object* o) { return t.sphere(o, 10.0f); }), {0, 0, 0},
       {1, 0, 0}, 0.5f, true},
      {"box corner", box2, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, 0.9f, true},
      {"box corner apart", box2, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, 0.8f, false},
      {"query inside the box", Build([](Queries& t, Object* o) { return t.box(o, {10, 10, 10}); }), {0, 0, 0},
       {1, 1, 1}, 0.5f, true},
      {"capsule tail", capsule, {0, 0, 0}, {0, 0, -5.0f}, 0.6f, true},
      {"capsule side apart", capsule, {0, 0, 0}, {0, 2.0f, 0}, 0.5f, false},
      {"terrain", terrain, {0, 0, 0}, {5, 3.5f, 5}, 1.0f, true},
      {"terrain above", terrain, {0, 0, 0}, {5, 6.0f, 5}, 1.0f, false},
      {"mesh", mesh, {0, 0, 0}, {2, 0.5f, 2}, 1.0f, true},
      {"mesh beside", mesh, {0, 0, 0}, {7, 0.5f, 2}, 1.0f, false},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = object(c.name, c.at);
    Collider* collider = c.build(*this, o);
    auto found = physics().overlapSphere(c.centre, c.radius);
    if (c.found)
      EXPECT_EQ(found, std::vector<Collider*>{collider});
    else
      EXPECT_TRUE(found.empty());
    o->setActive(false);  // out of the world at once
  }
}

TEST_F(Queries, OverlapSphereReturnsEachColliderOnceInCreationOrderTriggersIncluded) {
  Object* jet = object("Jet", {0, 0, 0});
  body(jet);
  Collider* hull = jetCapsule(jet);
  Object* wingL = object("WingL", {-3, 0, 0}, jet);
  Collider* left = box(wingL, {4, 0.3f, 2});
  Object* gate = object("Gate", {0, 0, 3});
  Collider* ring = sphere(gate, 2.0f);
  ring->setTrigger(true);
  Object* hidden = object("Hidden", {2, 0, 0});
  hidden->setLayer(kIgnoreRaycastLayer);
  Collider* far = sphere(hidden, 0.5f);
  sphere(object("Outside", {0, 0, 40}), 1.0f);

  // Every layer by default.
  EXPECT_EQ(physics().overlapSphere({0, 0, 0}, 20.0f), (std::vector<Collider*>{hull, left, ring, far}));
  EXPECT_EQ(physics().overlapSphere({0, 0, 0}, 20.0f, kDefaultRaycastLayers, /*hitTriggers=*/false),
            (std::vector<Collider*>{hull, left}));
  // Appending to a list keeps what it held.
  std::vector<Collider*> out{far};
  physics().overlapSphere({-3, 0, 0}, 0.5f, out);
  EXPECT_EQ(out, (std::vector<Collider*>{far, left}));
}

TEST_F(Queries, QueriesSeeWhereObjectsWereMovedByCode) {
  Object* o = object("Mover", {0, 0, 10});
  Collider* c = sphere(o, 1.0f);
  steps(1);
  o->setPosition({50, 0, 0});
  steps(1);
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}));
  auto hit = physics().raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, c);
}

}  // namespace
}  // namespace wf::test
