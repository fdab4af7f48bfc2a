#pragma once
// A terrain height field: a square grid of heights generated from a seed. The renderer's
// Terrain and the physics' terrain collider both build from the same description, so
// what is drawn is what is hit. Pure data and arithmetic: no GL, no physics.
//
// Layout: `resolution` samples per side, `cellSize` apart, centred on the owning object
// (local x and z run from -size/2 to +size/2, size = (resolution - 1) * cellSize).
// heights[j * resolution + i] is the sample at local x = -size/2 + i * cellSize,
// z = -size/2 + j * cellSize. Each cell is split into two triangles along the diagonal
// from (i, j) to (i + 1, j + 1); heightAt interpolates over those same triangles.
#include <cstdint>
#include <vector>

#include "core/vec2.hpp"
#include "core/vec3.hpp"

namespace wf {

struct HeightFieldDesc {
  int resolution = 97;         // samples per side (at least 2)
  float cellSize = 20.0f;      // world units between samples
  uint32_t seed = 1;           // same seed, same hills
  float amplitude = 160.0f;    // height of the tallest hills above baseHeight
  float baseHeight = -30.0f;   // height of the lowest ground (the sea sits at 0)
  float featureSize = 700.0f;  // world size of the largest hills
  int octaves = 4;             // layers of detail
  float roughness = 0.5f;      // how much each finer layer adds (0..1)
  // A level area (an airfield) blended into the hills.
  float flatRadius = 0.0f;  // 0: none
  float flatHeight = 2.0f;
  Vec2 flatCenter;           // local x, z
  float flatBlend = 150.0f;  // width of the slope from the flat area into the hills
  // Ground sinking toward the edges, so the land ends in sea.
  float edgeDepth = 0.0f;
};

class HeightField {
 public:
  HeightField() = default;
  explicit HeightField(const HeightFieldDesc& desc) { build(desc); }
  void build(const HeightFieldDesc& desc);

  const HeightFieldDesc& desc() const { return desc_; }
  int resolution() const { return desc_.resolution; }
  float cellSize() const { return desc_.cellSize; }
  float size() const { return static_cast<float>(desc_.resolution - 1) * desc_.cellSize; }
  const std::vector<float>& heights() const { return heights_; }
  float sample(int i, int j) const { return heights_[static_cast<size_t>(j) * desc_.resolution + i]; }
  float minHeight() const { return minH_; }
  float maxHeight() const { return maxH_; }

  /// Height at a local point (clamped to the grid's edge), over the grid's triangles.
  float heightAt(float localX, float localZ) const;
  /// Upward unit normal of the triangle under a local point.
  Vec3 normalAt(float localX, float localZ) const;

  /// The generator alone: the height of the described field at a local point, before
  /// it is sampled into the grid.
  static float generate(const HeightFieldDesc& desc, float localX, float localZ);

 private:
  HeightFieldDesc desc_;
  std::vector<float> heights_;
  float minH_ = 0, maxH_ = 0;
};

}  // namespace wf
