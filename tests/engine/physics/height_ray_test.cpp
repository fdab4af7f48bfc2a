// A ray over a height field walks it cell by cell and passes over the cells it runs clear
// of: it must still find the first triangle that trying every triangle of the field finds.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/random.hpp"
#include "engine/physics/physics_world.hpp"
#include "physics_fixture.hpp"

namespace wf::test {
namespace {

// The nearest meeting with any triangle of the field (the two triangles of each cell),
// in double precision.
double nearestOfEveryTriangle(const std::vector<float>& heights, int side, double cell, Vec3 o, Vec3 d,
                              double maxDistance) {
  auto at = [&](int x, int z) { return std::array<double, 3>{x * cell, double(heights[z * side + x]), z * cell}; };
  auto meet = [&](std::array<double, 3> v0, std::array<double, 3> v1, std::array<double, 3> v2) {
    double e1[3], e2[3], s[3], p[3], q[3], dd[3] = {d.x, d.y, d.z}, oo[3] = {o.x, o.y, o.z};
    for (int k = 0; k < 3; ++k) e1[k] = v1[k] - v0[k], e2[k] = v2[k] - v0[k], s[k] = oo[k] - v0[k];
    auto cross = [](const double* a, const double* b, double* r) {
      r[0] = a[1] * b[2] - a[2] * b[1], r[1] = a[2] * b[0] - a[0] * b[2], r[2] = a[0] * b[1] - a[1] * b[0];
    };
    auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    cross(dd, e2, p);
    double det = dot(e1, p);
    if (std::fabs(det) < 1e-12) return -1.0;
    double u = dot(s, p) / det;
    cross(s, e1, q);
    double v = dot(dd, q) / det;
    if (u < 0 || u > 1 || v < 0 || u + v > 1) return -1.0;
    return dot(e2, q) / det;
  };
  double best = -1;
  for (int j = 0; j + 1 < side; ++j)
    for (int i = 0; i + 1 < side; ++i) {
      auto a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), e = at(i + 1, j + 1);
      for (double t : {meet(a, b, c), meet(b, e, c)})
        if (t >= 0 && t <= maxDistance && (best < 0 || t < best)) best = t;
    }
  return best;
}

TEST_F(PhysicsTest, GroundRaysFindTheFirstTriangleTryingEveryTriangleFinds) {
  // Rolling hills with a sharp peak: rays skim them from above, dive into them and pass
  // over them, from near and far, so many cells are passed over and some are met.
  constexpr int kSide = 48;
  constexpr float kCell = 10.0f;
  std::vector<float> heights(kSide * kSide);
  for (int z = 0; z < kSide; ++z)
    for (int x = 0; x < kSide; ++x)
      heights[z * kSide + x] = 30.0f * std::sin(x * 0.31f) * std::cos(z * 0.23f) + (x == 20 && z == 30 ? 90.0f : 0.0f);
  auto* ground = object("Ground", {0, 0, 0})->addComponent<TerrainCollider>();
  ground->gridX = ground->gridZ = kSide;
  ground->cellSize = kCell;
  ground->heights = heights;
  ground->refresh();
  steps(1);

  Random random(5);
  int met = 0, missed = 0;
  for (int n = 0; n < 1500; ++n) {
    Vec3 o{random.range(-200.0f, 700.0f), random.range(35.0f, 160.0f), random.range(-200.0f, 700.0f)};
    Vec3 d = random.onUnitSphere();
    if (n % 3) d.y = -std::fabs(d.y);  // most of them downward
    if (n % 2) d.y *= 0.15f;           // half of them shallow
    d = d.normalized();
    const float range = n % 3 ? 10000.0f : 300.0f;
    const double expected = nearestOfEveryTriangle(heights, kSide, kCell, o, d, range);
    if (expected >= 0 && std::fabs(expected - range) < 1e-2) continue;  // ends on the surface: either way
    auto hit = physics().raycast(o, d, range);
    ASSERT_EQ(hit.has_value(), expected >= 0) << "ray " << n << ": expected distance " << expected;
    if (hit) {
      EXPECT_NEAR(hit->distance, expected, 1e-3 * (1 + expected)) << "ray " << n;
      ++met;
    } else {
      ++missed;
    }
  }
  EXPECT_GT(met, 100);  // both kinds are in the table
  EXPECT_GT(missed, 300);
}

}  // namespace
}  // namespace wf::test
