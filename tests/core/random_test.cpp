// The seeded random source: ranges, determinism and spatial distributions.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/random.hpp"

namespace wf {
namespace {

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.nextU32();
    EXPECT_EQ(x, b.nextU32());
    differs |= x != c.nextU32();
  }
  EXPECT_TRUE(differs);
  a.reseed(7);
  b.reseed(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(-5.0f, 5.0f), b.range(-5.0f, 5.0f));
}

// Scans the stream for the draw where value() hits `edge`, then checks that the same
// draw lands exactly on that end of float ranges (seed picked to reach both ends early).
void expectRangeEndReachable(float edge) {
  Random r(4380);
  // Rows: end points where a + (b - a) * 1 rounds below b.
  const float ranges[][2] = {{-3.0f, 1e-3f}, {0.1f, 0.7f}, {-1.1f, 0.35f}};
  for (long i = 0; i < (1L << 26); ++i) {
    Random before = r;
    if (r.value() != edge) continue;
    for (const auto& ab : ranges) {
      Random draw = before;
      EXPECT_EQ(draw.range(ab[0], ab[1]), edge == 0 ? ab[0] : ab[1]) << ab[0] << ".." << ab[1];
    }
    return;
  }
  ADD_FAILURE() << "value() never returned " << edge;
}

TEST(Random, FloatRangeIncludesBothEnds) {
  expectRangeEndReachable(0.0f);
  expectRangeEndReachable(1.0f);
}

TEST(Random, FloatRangeStaysInside) {
  Random r(5);
  for (int i = 0; i < 20000; ++i) {
    float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float f = r.range(-2.5f, 4.0f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 4.0f);
  }
  EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

TEST(Random, IntRangeExcludesTheTop) {
  Random r(9);
  int counts[5] = {};
  for (int i = 0; i < 50000; ++i) {
    int v = r.range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    ++counts[v + 2];
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 600);  // uniform over all five
  EXPECT_EQ(r.range(4, 4), 4);                      // empty range gives a
  EXPECT_EQ(r.range(4, -10), 4);                    // reversed range gives a
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.range(7, 8), 7);
  // The full int span does not overflow.
  std::set<bool> signs;
  for (int i = 0; i < 64; ++i) signs.insert(r.range(INT32_MIN, INT32_MAX) < 0);
  EXPECT_EQ(signs.size(), 2u);
}

TEST(Random, InsideUnitSphereFillsTheBall) {
  Random r(11);
  Vec3 sum;
  int outerShell = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    Vec3 p = r.insideUnitSphere();
    ASSERT_LE(p.sqrLength(), 1.0f);
    sum += p;
    outerShell += p.length() > 0.5f;
  }
  Vec3 mean = sum / n;
  EXPECT_LT(mean.length(), 0.03f);
  // Uniform in volume: 7/8 of the points lie beyond half the radius.
  EXPECT_NEAR(outerShell / float(n), 0.875f, 0.015f);
}

TEST(Random, RotationUniformIsUnitAndSpread) {
  Random r(13);
  Vec3 sumF, sumU;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    Quat q = r.rotationUniform();
    ASSERT_NEAR(dot(q, q), 1.0f, 1e-5f);
    sumF += q * Vec3::forward();
    sumU += q * Vec3::up();
  }
  // Uniform over all orientations: every axis points everywhere evenly.
  EXPECT_LT((sumF / n).length(), 0.03f);
  EXPECT_LT((sumU / n).length(), 0.03f);
  for (int i = 0; i < 100; ++i) EXPECT_NEAR(r.onUnitSphere().length(), 1, 1e-5f);
}

}  // namespace
}  // namespace wf
