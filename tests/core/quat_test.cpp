// Rotation conventions the flight model, cameras and AI all rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "core/quat.hpp"

namespace wf {
namespace {

void expectVec(Vec3 a, Vec3 b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Two rotations are equal when they carry the basis to the same place (q and -q agree).
void expectSameRotation(const Quat& a, const Quat& b, float tol = 1e-4f) {
  for (Vec3 v : {Vec3::right(), Vec3::up(), Vec3::forward()}) expectVec(a * v, b * v, tol);
}

bool finite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

TEST(Quat, EulerAxesFollowTheLeftHandRule) {
  struct Case {
    Vec3 euler, in, out;
  } cases[] = {
      {{90, 0, 0}, Vec3::forward(), {0, -1, 0}},  // +x pitches the nose down
      {{0, 90, 0}, Vec3::forward(), {1, 0, 0}},   // +y turns the nose right
      {{0, 0, 90}, Vec3::right(), {0, 1, 0}},     // +z raises the right wing
      {{-90, 0, 0}, Vec3::up(), {0, 0, -1}},      // nose up tips the canopy back
      {{0, 180, 0}, Vec3::right(), {-1, 0, 0}},   // half a turn swaps sides
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    expectVec(Quat::euler(c.euler) * c.in, c.out);
  }
}

TEST(Quat, EulerAppliesRollThenPitchThenYawAboutFixedAxes) {
  Quat rx = Quat::angleAxis(30, Vec3::right()), ry = Quat::angleAxis(50, Vec3::up()),
       rz = Quat::angleAxis(70, Vec3::forward());
  expectSameRotation(Quat::euler(30, 50, 70), ry * rx * rz);
  // Pitch 90 then yaw 90: the nose ends up pointing down, not right.
  expectVec(Quat::euler(90, 90, 0) * Vec3::forward(), {0, -1, 0});
  // Roll 90 then pitch 90 (fixed x): the right wing, now up, is carried forward.
  expectVec(Quat::euler(90, 0, 90) * Vec3::right(), {0, 0, 1});
}

TEST(Quat, ProductAppliesRightOperandFirstInLocalAxes) {
  Quat yaw = Quat::euler(0, 90, 0), pitch = Quat::euler(90, 0, 0);
  Vec3 v{0.3f, -0.5f, 0.8f};
  expectVec((yaw * pitch) * v, yaw * (pitch * v));
  // Yawed right, then a local pitch up about the plane's own right axis (world -z).
  expectVec((yaw * Quat::euler(-90, 0, 0)) * Vec3::forward(), {0, 1, 0});
  expectVec((yaw * Quat::euler(-90, 0, 0)) * Vec3::up(), {-1, 0, 0});
}

TEST(Quat, EulerAnglesRoundTrip) {
  // Each row: angles already in [0, 360) read back unchanged.
  Vec3 rows[] = {
      {0, 0, 0},          // identity
      {30, 0, 0},         // nose down only
      {0, 250, 0},        // yaw past 180
      {0, 0, 300},        // left wing up (-60 roll)
      {10, 20, 30},       // all three small
      {330, 135, 45},     // climbing, heading south-east, rolled
      {80, 300, 200},     // steep dive, inverted
      {280, 10, 170},     // steep climb, nearly inverted
      {89.5f, 40, 60},    // close to straight down, roll still separate
      {270.5f, 200, 15},  // close to straight up
  };
  for (Vec3 e : rows) {
    SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
    Vec3 r = Quat::euler(e).eulerAngles();
    for (float a : {r.x, r.y, r.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    EXPECT_NEAR(deltaAngle(r.x, e.x), 0, 0.01f);
    EXPECT_NEAR(deltaAngle(r.y, e.y), 0, 0.05f);
    EXPECT_NEAR(deltaAngle(r.z, e.z), 0, 0.05f);
  }
}

TEST(Quat, EulerAnglesRebuildTheSameRotation) {
  // Rows whose angles are not unique: they must still rebuild the same rotation.
  Vec3 rows[] = {
      {90, 0, 0},                         // straight down
      {90, 40, 70},                       // straight down, yaw and roll fold together
      {-90, 0, 0},                        // straight up
      {-90, 120, 30},                     // straight up, yaw and roll add
      {89.9f, 10, 50},                    // a hair off straight down
      {-89.99f, 300, 80}, {120, 30, 10},  // pitched past vertical: read back as yawed and rolled 180
      {-400, 725, -30},                   // out of range inputs
  };
  for (Vec3 e : rows) {
    SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
    Quat q = Quat::euler(e);
    Vec3 r = q.eulerAngles();
    for (float a : {r.x, r.y, r.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    expectSameRotation(Quat::euler(r), q, 2e-4f);
  }
}

TEST(Quat, EulerAnglesOfTinyNegativeAnglesStayBelow360) {
  Vec3 r = Quat::euler(-1e-5f, -1e-5f, -1e-5f).eulerAngles();
  for (float a : {r.x, r.y, r.z}) EXPECT_LT(a, 360.0f);
}

TEST(Quat, InverseUndoesRotation) {
  Quat q = Quat::euler(35, -120, 70);
  expectSameRotation(q * q.inverse(), Quat::identity());
  Vec3 v{1, 2, 3};
  expectVec(q.inverse() * (q * v), v, 1e-4f);
  // A non-unit quaternion still has q * q^-1 = identity.
  Quat s{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
  Quat id = s * s.inverse();
  EXPECT_NEAR(id.w, 1, 1e-5f);
  EXPECT_NEAR(Vec3(id.x, id.y, id.z).length(), 0, 1e-5f);
}

TEST(Quat, LookRotationPointsNoseAlongDirection) {
  struct Case {
    Vec3 dir;
  } cases[] = {
      {{0, 0, 1}},            // already forward
      {{0, 0, -5}},           // straight behind, not unit
      {{1, 0, 0}},            // right
      {{0.3f, -0.4f, 0.8f}},  // general
      {{1e-4f, 1, 0}},        // almost straight up
      {{3e-6f, 1, 0}},        // closer still: within a rounding of up
      {{0, -1, 2e-6f}},       // almost straight down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dir.x << "," << c.dir.y << "," << c.dir.z);
    Quat q = Quat::lookRotation(c.dir);
    ASSERT_TRUE(finite(q));
    expectVec(q * Vec3::forward(), c.dir.normalized(), 1e-4f);
    Vec3 up = q * Vec3::up();
    EXPECT_NEAR(up.length(), 1, 1e-4f);
    EXPECT_NEAR(dot(up, c.dir.normalized()), 0, 1e-4f);
  }
}

TEST(Quat, LookRotationKeepsUpNearWorldUpAndWingsLevel) {
  Vec3 dir{0.6f, 0.5f, -0.3f};
  Quat q = Quat::lookRotation(dir);
  // Level wings: right axis horizontal; up axis on the sky side.
  EXPECT_NEAR((q * Vec3::right()).y, 0, 1e-5f);
  EXPECT_GT((q * Vec3::up()).y, 0);
  // The same as yawing then pitching, with no roll.
  Vec3 e = q.eulerAngles();
  EXPECT_NEAR(deltaAngle(e.z, 0), 0, 0.01f);
  // A custom up: lying on the right side.
  Quat side = Quat::lookRotation(Vec3::forward(), Vec3::right());
  expectVec(side * Vec3::up(), Vec3::right());
}

TEST(Quat, LookRotationDegenerateInputs) {
  EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
  for (Vec3 d : {Vec3::up(), Vec3::down(), Vec3{0, 7, 0}}) {
    Quat q = Quat::lookRotation(d);
    ASSERT_TRUE(finite(q));
    expectVec(q * Vec3::forward(), d.normalized());
  }
  // Forward parallel to a custom up.
  Quat q = Quat::lookRotation(Vec3::right(), Vec3::right());
  ASSERT_TRUE(finite(q));
  expectVec(q * Vec3::forward(), Vec3::right());
}

TEST(Quat, FromToRotation) {
  struct Case {
    Vec3 from, to;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}},   // quarter turn
      {{0, 0, 1}, {0, 0, -1}},  // opposite along z
      {{1, 0, 0}, {-1, 0, 0}},  // opposite along the fallback axis
      {{1, 2, 3}, {1, 2, 3}},   // unchanged
      {{2, 0, 0}, {0, -3, 0}},  // non-unit inputs
  };
  for (const auto& c : cases) {
    Quat q = Quat::fromToRotation(c.from, c.to);
    ASSERT_TRUE(finite(q));
    expectVec(q * c.from.normalized(), c.to.normalized(), 1e-5f);
  }
}

TEST(Quat, LerpAndSlerpTakeTheShorterArcAndClampT) {
  Quat a = Quat::euler(0, 10, 0), b = Quat::euler(0, 350, 0);
  Quat bNeg{-b.x, -b.y, -b.z, -b.w};  // same rotation, other hemisphere
  for (Quat target : {b, bNeg}) {
    // Halfway between yaw 10 and yaw -10 is yaw 0, not yaw 180.
    expectSameRotation(lerp(a, target, 0.5f), Quat::identity());
    expectSameRotation(slerp(a, target, 0.5f), Quat::identity());
  }
  expectSameRotation(lerp(a, b, -1), a);
  expectSameRotation(lerp(a, b, 2), b);
  expectSameRotation(slerp(a, b, -1), a);
  expectSameRotation(slerp(a, b, 2), b);
}

TEST(Quat, SlerpMovesAtConstantAngularRate) {
  Quat a = Quat::identity(), b = Quat::euler(0, 160, 0);
  for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
    expectSameRotation(slerp(a, b, t), Quat::euler(0, 160 * t, 0));
    // lerp is normalised, not uniform, but stays on the same arc.
    Quat l = lerp(a, b, t);
    EXPECT_NEAR(dot(l, l), 1, 1e-5f);
    EXPECT_NEAR((l * Vec3::forward()).y, 0, 1e-5f);
  }
}

TEST(Quat, RotateTowardsLimitsTheStep) {
  Quat a = Quat::identity(), b = Quat::euler(0, 90, 0);
  expectSameRotation(rotateTowards(a, b, 30), Quat::euler(0, 30, 0));
  expectSameRotation(rotateTowards(a, b, 200), b);
  EXPECT_NEAR(angleBetween(a, Quat::euler(0, 0, 60)), 60, 0.01f);
}

}  // namespace
}  // namespace wf
