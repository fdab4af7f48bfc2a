// Transforms in a hierarchy: world pose from local ones, setting the world pose of a
// child, axes, points into and out of an object's space, re-parenting.
#include <gtest/gtest.h>

#include "engine/data/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "support/probes.hpp"

namespace wf::test {
namespace {

void expectNear(Vec3 got, Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(Transforms, ChildPoseFollowsItsParents) {
  Engine e;
  World& w = e.world();
  // A base turned right by 90 degrees and scaled by 2; an arm one unit ahead of it,
  // rolled right wing up; a tip one unit to the arm's right.
  Object* base = w.createObject("Base");
  base->setPosition({10, 0, 0});
  base->setRotation(Quat::euler(0, 90, 0));
  base->setLocalScale({2, 2, 2});
  Object* arm = w.createObject("Arm", base);
  arm->setLocalPosition({0, 0, 1});
  arm->setLocalRotation(Quat::euler(0, 0, 90));
  Object* tip = w.createObject("Tip", arm);
  tip->setLocalPosition({1, 0, 0});

  expectNear(arm->position(), {12, 0, 0}, "ahead of the base is +x, twice as far");
  expectNear(arm->forward(), {1, 0, 0}, "the arm's nose points where the base's does");
  expectNear(arm->up(), {0, 0, 1}, "rolled right wing up, the arm's up leans left of its nose");
  expectNear(tip->position(), {12, 2, 0}, "the arm's right is world up");
  expectNear(base->inverseTransformPoint(tip->position()), {0, 1, 1}, "the tip in the base's space");
  expectNear(arm->transformPoint(arm->inverseTransformPoint({3, -4, 5})), {3, -4, 5}, "there and back");
  expectNear(tip->lossyScale(), {2, 2, 2}, "scale carries down");

  // Setting a child's world pose leaves the world pose exactly there.
  tip->setPosition({10, 0, 4});
  expectNear(tip->position(), {10, 0, 4}, "world position set");
  tip->setRotation(Quat::euler(0, 180, 0));
  expectNear(tip->forward(), {0, 0, -1}, "world rotation set");
  expectNear(tip->eulerAngles(), {0, 180, 0}, "Euler angles read back in [0, 360)");
}

TEST(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  Engine e;
  World& w = e.world();
  Object* a = w.createObject("A");
  a->setPosition({5, 0, 0});
  a->setRotation(Quat::euler(0, -90, 0));
  Object* b = w.createObject("B");
  b->setPosition({1, 2, 3});

  b->setParent(a);
  expectNear(b->position(), {1, 2, 3}, "world pose kept");
  expectNear(b->forward(), {0, 0, 1}, "world rotation kept");
  EXPECT_EQ(w.find("A/B"), b);

  b->setParent(nullptr, /*worldPositionStays=*/false);
  expectNear(b->position(), b->localPosition(), "a root's world pose is its local one");
  EXPECT_EQ(w.find("B"), b);

  // Made a child of its own child: refused, nothing changes.
  Object* c = w.createObject("C", b);
  b->setParent(c);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(c->parent(), b);
}

// The physics reads a body's pose only when its stamp changed: every way of moving an
// object, or anything above it, must change the stamp of what it carries; reading must not.
TEST(Transforms, APoseStampChangesWithEveryMoveAboveOrAtTheObject) {
  Engine e;
  World& w = e.world();
  Object* top = w.createObject("Top");
  Object* mid = w.createObject("Mid", top);
  Object* leaf = w.createObject("Leaf", mid);
  Object* other = w.createObject("Other");
  struct Case {
    const char* what;
    void (*move)(Object& top, Object& mid, Object& leaf, Object& other);
  } cases[] = {
      {"leaf setPosition",
       [](Object&, Object&, Object& l, Object&) {
         l.setPosition({1, 2, 3});
       }},
      {"leaf setLocalRotation",
       [](Object&, Object&, Object& l, Object&) { l.setLocalRotation(Quat::euler(0, 10, 0)); }},
      {"mid setLocalPosition",
       [](Object&, Object& m, Object&, Object&) {
         m.setLocalPosition({0, 1, 0});
       }},
      {"mid rotateLocal",
       [](Object&, Object& m, Object&, Object&) {
         m.rotateLocal({0, 5, 0});
       }},
      {"top setLocalScale",
       [](Object& t, Object&, Object&, Object&) {
         t.setLocalScale({2, 2, 2});
       }},
      {"top setRotation", [](Object& t, Object&, Object&, Object&) { t.setRotation(Quat::euler(0, 0, 30)); }},
      {"top setLocalEulerAngles",
       [](Object& t, Object&, Object&, Object&) {
         t.setLocalEulerAngles({5, 0, 0});
       }},
      {"mid re-parented, world pose kept", [](Object&, Object& m, Object&, Object& o) { m.setParent(&o); }},
      {"mid re-parented back, local pose kept", [](Object& t, Object& m, Object&, Object&) { m.setParent(&t, false); }},
  };
  for (const Case& k : cases) {
    uint64_t before = leaf->poseStamp();
    (void)leaf->position();
    (void)mid->rotation();
    EXPECT_EQ(leaf->poseStamp(), before) << "reading is not moving";
    k.move(*top, *mid, *leaf, *other);
    EXPECT_NE(leaf->poseStamp(), before) << k.what;
  }
  // Moving something beside the chain leaves it alone.
  uint64_t before = leaf->poseStamp();
  other->setPosition({9, 9, 9});
  EXPECT_EQ(leaf->poseStamp(), before);
}

}  // namespace
}  // namespace wf::test
