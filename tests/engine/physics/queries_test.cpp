// Ray casts and sphere overlap queries against every collider shape, static and
// carried by a body: the first hit with its point, collider and object, misses, the
// ray layers, a ray that starts inside a collider, and rays through crowds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/random.hpp"

#include "engine/physics/physics_fixture.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/world.hpp"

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
  Vec3 at;  // where the shape's object stands
  Vec3 origin, direction;
  float expected;  // distance to the hit; < 0: a miss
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

/// Where a ray (unit direction) enters a sphere or box, or −1: behind it, missing it, or
/// starting inside it. `depth`: how far inside the sphere the ray passes at its nearest.
float entersSphere(Vec3 o, Vec3 d, Vec3 centre, float r, double& depth) {
  double p[3] = {double(o.x) - centre.x, double(o.y) - centre.y, double(o.z) - centre.z};
  double b = p[0] * d.x + p[1] * d.y + p[2] * d.z, c = p[0] * p[0] + p[1] * p[1] + p[2] * p[2] - double(r) * r;
  depth = b < 0.0 ? r - std::sqrt(std::max(0.0, c + double(r) * r - b * b)) : -1.0;
  if (c <= 0.0 || b >= 0.0 || b * b - c < 0.0) return -1.0f;
  return static_cast<float>(-b - std::sqrt(b * b - c));
}
float entersBox(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi) {
  float t0 = 0.0f, t1 = 1e30f;
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, ls[3] = {lo.x, lo.y, lo.z}, hs[3] = {hi.x, hi.y, hi.z};
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    inside = inside && os[i] > ls[i] && os[i] < hs[i];
    if (ds[i] == 0.0f) {
      if (os[i] < ls[i] || os[i] > hs[i]) return -1.0f;
      continue;
    }
    float a = (ls[i] - os[i]) / ds[i], b = (hs[i] - os[i]) / ds[i];
    t0 = std::max(t0, std::min(a, b));
    t1 = std::min(t1, std::max(a, b));
  }
  return inside || t0 > t1 ? -1.0f : t0;
}

struct CrowdCase {
  const char* name;
  int count;
  Vec3 spread;  // bodies within ± this of the origin; 0 on an axis: all on one plane
  bool grid;    // in rows 30 apart, like a formation, instead of at random
  bool farOne;  // one more body 5,000 units out, so the crowd's bounds are mostly empty
  bool bigBox;  // a 500-unit slab below, too big for the finer grid's cells
};

// Rays through crowds of every spread find the body that trying every body says they
// meet first, at its distance: the structures that find the few bodies near a ray miss
// none of them, whatever the crowd's shape, the ray's direction (along an axis too) or
// its reach.
TEST_F(Queries, RaysThroughACrowdMeetWhatTryingEveryBodySays) {
  const CrowdCase cases[] = {
      {"flat formation", 400, {300, 0, 300}, true, false, false},
      {"cloud", 150, {150, 150, 150}, false, false, false},
      {"one far out", 100, {100, 25, 100}, false, true, false},
      {"over a slab", 300, {300, 100, 300}, false, false, true},
  };
  constexpr float kRadius = 1.4f;
  const Vec3 slabLo{-250, -150, -250}, slabHi{250, -148, 250};
  Random random(5);
  for (const CrowdCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Object*> bodies;
    for (int i = 0; i < c.count; ++i) {
      Vec3 at = c.grid ? Vec3{(i % 20) * 30.0f - 285.0f, 0.0f, (i / 20) * 30.0f - 285.0f}
                       : Vec3{random.range(-c.spread.x, c.spread.x), random.range(-c.spread.y, c.spread.y),
                              random.range(-c.spread.z, c.spread.z)};
      bodies.push_back(object("Jet" + std::to_string(i), at));
    }
    if (c.farOne) bodies.push_back(object("Far", {5000, 0, 5000}));
    for (Object* o : bodies) {
      body(o);
      sphere(o, kRadius);
    }
    Object* slab = nullptr;
    if (c.bigBox) {
      slab = object("Slab", (slabLo + slabHi) * 0.5f);
      body(slab);  // among the crowd's bodies
      box(slab, slabHi - slabLo);
    }
    steps(1);  // rays meet bodies where the last step left them
    int hits = 0, misses = 0;
    for (int r = 0; r < 400; ++r) {
      // From a body's centre (inside it: it is passed out of), from anywhere near the
      // crowd, or from far outside it.
      float out = r % 4 == 0 ? 1.2f : 3.0f;
      Vec3 origin = r % 2 ? bodies[random.range(0, c.count)]->position()
                          : Vec3{random.range(-out, out) * c.spread.x, random.range(-out, out) * c.spread.y,
                                 random.range(-out, out) * c.spread.z};
      const Vec3 axes[] = {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}, Vec3{1, 0, 1}.normalized()};
      // Along an axis, at a body (off its centre by up to 2 units: about half meet it
      // or another), or anywhere.
      Vec3 mark = bodies[random.range(0, c.count)]->position() + random.onUnitSphere() * random.range(0.0f, 2.0f);
      Vec3 dir = r % 5 == 0 ? axes[(r / 5) % 4] : r % 5 < 3 ? (mark - origin).normalized() : random.onUnitSphere();
      float reach = r % 3 ? 10000.0f : random.range(20.0f, 200.0f);
      // The first and second nearest by trying every body, within reach or not.
      float first = 1e30f, second = 1e30f;
      Object* expected = nullptr;
      auto consider = [&](float t, Object* o) {
        if (t < 0.0f) return;
        if (t < first) {
          second = std::min(second, first);
          first = t;
          expected = o;
        } else {
          second = std::min(second, t);
        }
      };
      bool grazing = false;  // passing within a hair of a body's edge: too close to call
      for (Object* o : bodies) {
        double depth;
        consider(entersSphere(origin, dir, o->position(), kRadius, depth), o);
        grazing = grazing || std::fabs(depth) < 0.1;
      }
      if (slab) consider(entersBox(origin, dir, slabLo, slabHi), slab);
      if (grazing || (expected && second - first < 0.05f) || std::fabs(reach - first) < 0.05f) continue;
      if (first > reach) expected = nullptr;
      SCOPED_TRACE(testing::Message() << "ray " << r);
      auto hit = physics().raycast(origin, dir, reach);
      ASSERT_EQ(hit.has_value(), expected != nullptr);
      if (!hit) {
        ++misses;
        continue;
      }
      EXPECT_EQ(hit->object, expected);
      EXPECT_NEAR(hit->distance, first, 0.05f + first * 2e-4f);  // single precision, out to 10,000
      ++hits;
    }
    EXPECT_GT(hits, 40);  // a fair share of both
    EXPECT_GT(misses, 40);
    for (Object* o : bodies) o->setActive(false);  // out of the world at once
    if (slab) slab->setActive(false);
  }
}

// The first rays after a step look at every body's box instead of building the grids;
// a ray that meets two or more boxes builds them, since the order they are tried in
// decides the last bits of the distance. Each ray gives the same hit, to the bit, as
// the first ray after a step and once the grids are built.
TEST_F(Queries, TheFirstRaysAfterAStepFindWhatTheGridsFindToTheBit) {
  // A row of ten along z, the farthest made first, and a few strays, at rest.
  auto jet = [&](const std::string& name, Vec3 at) {
    Object* o = object(name, at);
    body(o);
    sphere(o, 1.4f);
  };
  for (int i = 0; i < 10; ++i) jet("Row" + std::to_string(i), {0, 0, 56.0f - i * 4.0f});
  for (int i = 0; i < 6; ++i) jet("Stray" + std::to_string(i), {60.0f * i - 150, 40, 90});
  struct Ray {
    const char* what;
    Vec3 origin, dir;
  };
  const Ray rays[] = {
      {"down the row: all ten boxes", {0.3f, 0.2f, 0}, {0, 0, 1}},
      {"slanting through the row", {-3, 0.5f, 0}, Vec3{0.1f, 0, 1}.normalized()},
      {"at one stray", {-90, 40.3f, 0}, {0, 0, 1}},
      {"past everything", {0, 200, 0}, {0, 0, 1}},
  };
  std::vector<std::optional<RaycastHit>> first;
  for (const Ray& r : rays) {
    steps(1);
    first.push_back(physics().raycast(r.origin, r.dir, 1000));
  }
  steps(1);
  for (int i = 0; i < 12; ++i) physics().raycast({0, 500, 0}, {1, 0, 0}, 10);  // past the first rays
  for (size_t i = 0; i < std::size(rays); ++i) {
    SCOPED_TRACE(rays[i].what);
    auto later = physics().raycast(rays[i].origin, rays[i].dir, 1000);
    ASSERT_EQ(first[i].has_value(), later.has_value());
    if (!later) continue;
    EXPECT_EQ(first[i]->collider, later->collider);
    EXPECT_EQ(std::bit_cast<uint32_t>(first[i]->distance), std::bit_cast<uint32_t>(later->distance));
  }
  EXPECT_TRUE(first[0] && first[1] && first[2]);
  EXPECT_FALSE(first[3]);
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
      {"query inside the sphere",
       Build([](Queries& t, Object* o) { return t.sphere(o, 10.0f); }),
       {0, 0, 0},
       {1, 0, 0},
       0.5f,
       true},
      {"box corner", box2, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, 0.9f, true},
      {"box corner apart", box2, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, 0.8f, false},
      {"query inside the box",
       Build([](Queries& t, Object* o) {
         return t.box(o, {10, 10, 10});
       }),
       {0, 0, 0},
       {1, 1, 1},
       0.5f,
       true},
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
