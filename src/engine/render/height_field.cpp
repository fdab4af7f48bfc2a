/*
 * Layered value noise, seeded by hashed integer coordinates, is shaped into hills and sampled once
 * into a grid, and later queries read only that grid. Height and normal lookups pick the same
 * triangle of a cell, so they describe one faceted surface, which can differ from the raw
 * generator between samples. Until the grid is built, they return height 0 and straight up.
 */
#include "engine/render/height_field.hpp"

#include <algorithm>
#include <cmath>

#include "core/mathf.hpp"

namespace wf {

namespace {

// Unsigned arithmetic wraps, so negative coordinates are well defined and the same inputs give the
// same bits.
uint32_t hash(int x, int z, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= static_cast<uint32_t>(z) * 0xC2B2AE3Du;
  h = (h ^ (h >> 13)) * 0x27D4EB2Fu;
  return h ^ (h >> 16);
}

// Keeps 24 bits, which a float holds exactly, so the result spans 0 to 1 inclusive.
float lattice(int x, int z, uint32_t seed) { return static_cast<float>(hash(x, z, seed) & 0xFFFFFF) / 16777215.0f; }

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise in [0, 1].
float noise(float x, float z, uint32_t seed) {
  // Floor, unlike a plain cast, rounds negatives down, so the fractions stay within 0 to 1: -0.25
  // gives cell -1 and fraction 0.75.
  float fx = std::floor(x), fz = std::floor(z);
  int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  float tx = smooth(x - fx), tz = smooth(z - fz);
  float a = lattice(ix, iz, seed), b = lattice(ix + 1, iz, seed);
  float c = lattice(ix, iz + 1, seed), d = lattice(ix + 1, iz + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

}  // namespace

float HeightField::generate(const HeightFieldDesc& d, float x, float z) {
  float sum = 0, weight = 0, amp = 1, freq = 1.0f / std::max(d.featureSize, 1.0f);
  for (int o = 0; o < std::max(d.octaves, 1); ++o) {
    sum += noise(x * freq, z * freq, d.seed + static_cast<uint32_t>(o) * 1013u) * amp;
    weight += amp;
    amp *= d.roughness;
    freq *= 2.03f;
  }
  // Dividing by the summed amplitudes keeps the range independent of the octave count; four
  // octaves at roughness 0.5 weigh 1.875.
  float n = sum / weight;  // about 0.2 .. 0.8, centred on 0.5
  // Stretch to 0..1 and favour valleys, so hills stand out from plains.
  float t = clamp01((n - 0.22f) / 0.56f);
  // Squaring lowers the middle: n = 0.5 gives t = 0.5, so the default description yields -30 + 160
  // * 0.25 = 10.
  float h = d.baseHeight + d.amplitude * t * t;
  if (d.edgeDepth > 0) {
    float halfSize = static_cast<float>(d.resolution - 1) * d.cellSize * 0.5f;
    float r = std::max(std::fabs(x), std::fabs(z)) / std::max(halfSize, 1.0f);
    float e = clamp01((r - 0.65f) / 0.35f);
    h -= d.edgeDepth * smooth(e);
  }
  // Applied after the edge sinking, so the level area keeps its exact height even near the border.
  if (d.flatRadius > 0) {
    float r = std::sqrt((x - d.flatCenter.x) * (x - d.flatCenter.x) + (z - d.flatCenter.y) * (z - d.flatCenter.y));
    float k = clamp01((r - d.flatRadius) / std::max(d.flatBlend, 1e-3f));
    h = d.flatHeight + (h - d.flatHeight) * smooth(k);
  }
  return h;
}

void HeightField::build(const HeightFieldDesc& desc) {
  desc_ = desc;
  desc_.resolution = std::max(desc_.resolution, 2);
  desc_.cellSize = std::max(desc_.cellSize, 1e-3f);
  int n = desc_.resolution;
  heights_.assign(static_cast<size_t>(n) * n, 0.0f);
  // size() reads desc_, so the limits above must be applied first.
  float half = size() * 0.5f;
  minH_ = 1e30f;
  maxH_ = -1e30f;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      float h = generate(desc_, -half + static_cast<float>(i) * desc_.cellSize,
                         -half + static_cast<float>(j) * desc_.cellSize);
      heights_[static_cast<size_t>(j) * n + i] = h;
      minH_ = std::min(minH_, h);
      maxH_ = std::max(maxH_, h);
    }
}

float HeightField::heightAt(float x, float z) const {
  if (heights_.empty()) return 0;
  int n = desc_.resolution;
  float half = size() * 0.5f;
  float gx = clamp((x + half) / desc_.cellSize, 0.0f, static_cast<float>(n - 1));
  float gz = clamp((z + half) / desc_.cellSize, 0.0f, static_cast<float>(n - 1));
  // Capping at n - 2 keeps i + 1 in range: on the far edge the fraction becomes 1 instead.
  int i = std::min(static_cast<int>(gx), n - 2), j = std::min(static_cast<int>(gz), n - 2);
  float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
  float h00 = sample(i, j), h10 = sample(i + 1, j), h01 = sample(i, j + 1), h11 = sample(i + 1, j + 1);
  // Both formulas agree on the diagonal, so the surface has no gap there.
  if (fx >= fz) return h00 + (h10 - h00) * fx + (h11 - h10) * fz;
  return h00 + (h01 - h00) * fz + (h11 - h01) * fx;
}

Vec3 HeightField::normalAt(float x, float z) const {
  if (heights_.empty()) return Vec3::up();
  int n = desc_.resolution;
  float half = size() * 0.5f, c = desc_.cellSize;
  float gx = clamp((x + half) / c, 0.0f, static_cast<float>(n - 1));
  float gz = clamp((z + half) / c, 0.0f, static_cast<float>(n - 1));
  int i = std::min(static_cast<int>(gx), n - 2), j = std::min(static_cast<int>(gz), n - 2);
  float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
  float h00 = sample(i, j), h10 = sample(i + 1, j), h01 = sample(i, j + 1), h11 = sample(i + 1, j + 1);
  // Slopes along x and z of the triangle under the point.
  float sx = fx >= fz ? (h10 - h00) / c : (h11 - h01) / c;
  float sz = fx >= fz ? (h11 - h10) / c : (h01 - h00) / c;
  // The normal is constant across a triangle and jumps at its edges. Beyond the grid it keeps the
  // border triangle's slope.
  return Vec3{-sx, 1, -sz}.normalized();
}

}  // namespace wf
