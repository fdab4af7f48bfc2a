// Vectors, scalar helpers, rectangles, colours and screen/GUI conversion.
#include <gtest/gtest.h>

#include "core/color.hpp"
#include "core/mathf.hpp"
#include "core/rect.hpp"
#include "core/screen.hpp"
#include "core/vec2.hpp"
#include "core/vec3.hpp"

namespace wf {
namespace {

// The three products are one cycle (y × z = x, z × x = y, x × y = z), so swapping the operands
// inside cross() flips every sign and fails all of them.
TEST(Vec3, CrossFollowsTheLeftHandedAxes) {
  EXPECT_EQ(cross(Vec3::up(), Vec3::forward()), Vec3::right());
  EXPECT_EQ(cross(Vec3::forward(), Vec3::right()), Vec3::up());
  EXPECT_EQ(cross(Vec3::right(), Vec3::up()), Vec3::forward());
}

TEST(Lerp, ClampsTForNumbersAndVectors) {
  struct Case {
    float t, expected;
  } cases[] = {
      {0.25f, 3.0f},  // inside
      {-1.0f, 2.0f},  // below: a
      {5.0f, 6.0f},   // above: b
  };
  // One expected number serves every overload: t = 0.25 gives 2 + 4 * 0.25 = 3, the vectors mirror
  // it as -3, and the colour's ends are a tenth of the scalar ones, hence 0.3.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(lerp(2.0f, 6.0f, c.t), c.expected);
    EXPECT_EQ(lerp(Vec2{2, -2}, Vec2{6, -6}, c.t), (Vec2{c.expected, -c.expected}));
    EXPECT_EQ(lerp(Vec3{2, 0, -2}, Vec3{6, 0, -6}, c.t), (Vec3{c.expected, 0, -c.expected}));
    Color col = lerp(Color{0.2f, 0, 0, 0}, Color{0.6f, 0, 0, 1}, c.t);
    EXPECT_FLOAT_EQ(col.r, c.expected / 10);
  }
}

TEST(Vec3, ClampLength) {
  struct Case {
    Vec3 v;
    float max;
    Vec3 expected;
  } cases[] = {
      {{3, 4, 0}, 2.5f, {1.5f, 2, 0}},  // longer: scaled to the limit, same direction
      {{3, 4, 0}, 10, {3, 4, 0}},       // shorter: kept
      {{3, 4, 0}, 5, {3, 4, 0}},        // exactly at the limit
      {{0, 0, 0}, 1, {0, 0, 0}},        // zero stays zero
      {{0, -8, 6}, 0, {0, 0, 0}},       // zero limit
  };
  // {3, 4, 0} has length 5, so a limit of 2.5 halves it. The zero vector has no direction to
  // scale, and a NaN from dividing by its length would fail EXPECT_NEAR.
  for (const auto& c : cases) {
    Vec3 r = clampLength(c.v, c.max);
    EXPECT_NEAR(r.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-6f);
    EXPECT_NEAR(r.z, c.expected.z, 1e-6f);
  }
}

TEST(Vec3, NormalizedAndAngles) {
  EXPECT_FLOAT_EQ((Vec3{0, 3, 4}.normalized()).length(), 1.0f);
  // A zero vector normalises to exactly zero; NaN would fail here, as it never equals itself.
  EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
  // {1, 0, 1} is not unit length, so the angle must not depend on the length of the inputs.
  EXPECT_NEAR(angleBetween(Vec3::forward(), Vec3{1, 0, 1}), 45, 1e-4f);
  EXPECT_NEAR(angleBetween(Vec3::forward(), Vec3::back()), 180, 1e-4f);
  EXPECT_EQ(angleBetween(Vec3::zero(), Vec3::up()), 0.0f);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
  EXPECT_FLOAT_EQ(moveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(moveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(moveTowards(9, 10, 3), 10);
  EXPECT_EQ(moveTowards(Vec3{}, Vec3{0, 0, 10}, 4), (Vec3{0, 0, 4}));
  // The remaining distance 1 is less than the step 4, so the result is the target itself.
  EXPECT_EQ(moveTowards(Vec3{}, Vec3{0, 0, 1}, 4), (Vec3{0, 0, 1}));
}

TEST(Mathf, AngleWrapping) {
  struct Case {
    float in, wrapped;
  } cases[] = {
      {0, 0},       // zero
      {360, 0},     // a full turn is zero, never 360
      {-90, 270},   // negative
      {725, 5},     // several turns
      {-1e-6f, 0},  // rounds up to 360 in float: must fold back to 0
  };
  // Floats near 360 are about 3e-5 apart, so 360 - 1e-6 rounds to 360 itself.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(wrapDegrees360(c.in), c.wrapped) << c.in;
  // The result is signed from the first angle to the second by the shorter way; an exact half turn
  // comes out as +180.
  EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(deltaAngle(0, 180), 180);
}

TEST(Screen, GuiFlipAndHalves) {
  // Only y changes, to height - y: 600 - 150 = 450.
  EXPECT_EQ(screenToGui({10, 0}, 600), (Vec2{10, 600}));
  EXPECT_EQ(screenToGui({10, 150}, 600), (Vec2{10, 450}));
  EXPECT_EQ(guiToScreen(screenToGui({7, 33}, 480), 480), (Vec2{7, 33}));
  struct Case {
    int n, h;
  } cases[] = {{7, 3}, {-7, -3}, {8, 4}, {1, 0}, {-1, 0}, {0, 0}};
  // Halving truncates toward zero: -7 gives -3, where a right shift would give -4.
  for (const auto& c : cases) EXPECT_EQ(half(c.n), c.h) << c.n;
}

TEST(Rect, ContainsIncludesEdges) {
  Rect r{10, 20, 100, 50};
  EXPECT_TRUE(r.contains({10, 20}));
  // The far corner is position plus size, 10 + 100 and 20 + 50, and still counts as inside.
  EXPECT_TRUE(r.contains({110, 70}));
  EXPECT_TRUE(r.contains(r.center()));
  EXPECT_FALSE(r.contains({9.9f, 30}));
  EXPECT_FALSE(r.contains({50, 70.1f}));
  EXPECT_EQ(r.center(), (Vec2{60, 45}));
}

}  // namespace
}  // namespace wf
