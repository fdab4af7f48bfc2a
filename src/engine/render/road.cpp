/*
 * Builds the road band on the first call to mesh() and returns that cached mesh afterwards, so
 * later changes to points, width or terrain don't show in it. The points are cut into samples
 * carrying a direction and the distance travelled, and neighbouring samples are joined by quads at
 * terrain height.
 */
#include "engine/render/road.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/type_builder.hpp"
#include "engine/scene/world.hpp"

namespace wf {

void Road::describe(TypeBuilder& t) {
  Renderer::describe(t);
  t.name("Road");
  t.field("terrain", &Road::terrain);
  t.field("material", &Renderer::material);
  t.field("points", &Road::points);
  t.field("width", &Road::width);
  t.field("lift", &Road::lift);
  t.field("centreLine", &Road::centreLine);
}

namespace {

constexpr float kStep = 8.0f;  // length of one piece of the band
const Color kLine{0.92f, 0.9f, 0.78f, 1};

}  // namespace

const Mesh& Road::mesh() {
  if (mesh_) return *mesh_;
  mesh_ = std::make_unique<Mesh>();
  Terrain* t = terrain.get();
  if (!t) t = world().findObjectOfType<Terrain>();
  const Vec3 origin = object().position();
  auto ground = [&](float x, float z) { return t ? t->groundHeight(origin + Vec3{x, 0, z}) - origin.y : 0.0f; };

  // Samples along the centre line, every kStep or so, with the way ahead at each.
  struct Sample {
    float x, z, dx, dz, along;
  };
  std::vector<Sample> samples;
  float along = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    float ax = points[i].x, az = points[i].z, bx = points[i + 1].x, bz = points[i + 1].z;
    float len = std::hypot(bx - ax, bz - az);
    // Repeated points have no direction, and the divisions by len below need a length above zero.
    if (len < 1e-3f) continue;
    // A 20 m stretch gives ceil(2.5) = 3 pieces of 6.67 m, so none is longer than kStep.
    int n = std::max(1, static_cast<int>(std::ceil(len / kStep)));
    // Later stretches skip k = 0, as the one before already left a sample at the shared point;
    // both pieces at a bend use that sample and so meet on one edge.
    for (int k = (samples.empty() ? 0 : 1); k <= n; ++k) {
      float f = static_cast<float>(k) / static_cast<float>(n);
      samples.push_back({ax + (bx - ax) * f, az + (bz - az) * f, (bx - ax) / len, (bz - az) / len, along + len * f});
    }
    along += len;
  }
  MeshBuilder b(*mesh_);
  float half = width * 0.5f;
  auto edge = [&](const Sample& s, float offset, float raise) {
    // (dz, -dx) is the way ahead turned a quarter: heading along +z, a positive offset goes to +x.
    float x = s.x + s.dz * offset, z = s.z - s.dx * offset;
    return Vec3{x, 0, z} + Vec3{0, raise, 0};
  };
  for (size_t i = 0; i + 1 < samples.size(); ++i) {
    const Sample &s0 = samples[i], &s1 = samples[i + 1];
    // Both ends of the piece sit above the highest ground across the band there.
    auto height = [&](const Sample& s) {
      return std::max({ground(s.x, s.z), ground(s.x + s.dz * half, s.z - s.dx * half),
                       ground(s.x - s.dz * half, s.z + s.dx * half)}) +
             lift;
    };
    float h0 = height(s0), h1 = height(s1);
    b.color(Color::white());
    Vec3 a = edge(s0, -half, h0), c = edge(s0, half, h0), d = edge(s1, half, h1), e = edge(s1, -half, h1);
    b.quad(a, c, d, e, (a + d) * 0.5f - Vec3{0, 1, 0});
    // Dashes: every other stretch of 12 m.
    if (centreLine && static_cast<int>(std::floor(s0.along / 12.0f)) % 2 == 0) {
      // The piece's start decides for its whole length: with 8 m pieces, those at 0 and 8 are
      // painted, 16 is bare, 24 and 32 are painted.
      b.color(kLine, 0);
      Vec3 la = edge(s0, -0.3f, h0 + 0.05f), lc = edge(s0, 0.3f, h0 + 0.05f), ld = edge(s1, 0.3f, h1 + 0.05f),
           le = edge(s1, -0.3f, h1 + 0.05f);
      b.quad(la, lc, ld, le, (la + ld) * 0.5f - Vec3{0, 1, 0});
    }
  }
  mesh_->computeBounds();
  ++mesh_->version;
  return *mesh_;
}

}  // namespace wf
