/*
 * Registers the components' fields with the type builder and turns a Terrain's settings into
 * ground. rebuild() passes the settings through desc() into field_, marks the drawn mesh stale and
 * may fill a collider beside it; the ground queries and chunks() then read field_. A changed
 * height setting therefore shows only after rebuild(), while a changed material is noticed by
 * chunks() itself.
 */
#include "engine/render/environment.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/type_builder.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/object.hpp"

namespace wf {

void Terrain::describe(TypeBuilder& t) {
  Renderer::describe(t);
  t.name("Terrain");
  t.field("resolution", &Terrain::resolution).range(2, 1025);
  t.field("cellSize", &Terrain::cellSize);
  t.field("seed", &Terrain::seed);
  t.field("amplitude", &Terrain::amplitude);
  t.field("baseHeight", &Terrain::baseHeight);
  t.field("featureSize", &Terrain::featureSize);
  t.field("octaves", &Terrain::octaves).range(0, 16);
  // The estimate is grid points times octaves: the defaults give 97 * 97 * 4 = 37636. A negative
  // resolution counts as 0, since cast directly it would wrap to a huge number, and zero octaves
  // count as one because the grid is still filled.
  t.cost<Terrain>(Cost::TerrainSamples, [](const Terrain& c) {
    const uint64_t side = static_cast<uint64_t>(std::max(c.resolution, 0));
    return side * side * static_cast<uint64_t>(std::max(c.octaves, 1));
  });
  t.field("roughness", &Terrain::roughness);
  t.field("flatRadius", &Terrain::flatRadius);
  t.field("flatHeight", &Terrain::flatHeight);
  t.field("flatCenter", &Terrain::flatCenter);
  t.field("flatBlend", &Terrain::flatBlend);
  t.field("edgeDepth", &Terrain::edgeDepth);
  t.field("material", &Renderer::material);
}

void Sea::describe(TypeBuilder& t) {
  Renderer::describe(t);
  t.name("Sea");
  t.field("color", &Sea::color);
  t.field("deepColor", &Sea::deepColor);
  t.field("waveHeight", &Sea::waveHeight);
  t.field("waveLength", &Sea::waveLength);
  t.field("waveSpeed", &Sea::waveSpeed);
  t.field("extent", &Sea::extent);
}

void Sky::describe(TypeBuilder& t) {
  t.name("Sky");
  t.field("topColor", &Sky::topColor);
  t.field("horizonColor", &Sky::horizonColor);
  t.field("groundColor", &Sky::groundColor);
  t.field("sunColor", &Sky::sunColor);
  t.field("sunSize", &Sky::sunSize);
  t.field("seaAtHorizon", &Sky::seaAtHorizon);
  t.field("stars", &Sky::stars);
}

void RenderSettings::describe(TypeBuilder& t) {
  t.name("RenderSettings");
  t.field("ambientSky", &RenderSettings::ambientSky);
  t.field("ambientGround", &RenderSettings::ambientGround);
  t.field("fog", &RenderSettings::fog);
  t.field("fogColor", &RenderSettings::fogColor);
  t.field("fogStart", &RenderSettings::fogStart);
  t.field("fogEnd", &RenderSettings::fogEnd);
}

void Light::describe(TypeBuilder& t) {
  t.name("Light");
  t.field("color", &Light::color);
  t.field("intensity", &Light::intensity);
}

// ---- terrain -------------------------------------------------------------------------------

HeightFieldDesc Terrain::desc() const {
  HeightFieldDesc d;
  d.resolution = resolution;
  d.cellSize = cellSize;
  // A negative seed wraps modulo 2^32 (-1 becomes 4294967295), so it still gives a fixed,
  // repeatable value.
  d.seed = static_cast<uint32_t>(seed);
  d.amplitude = amplitude;
  d.baseHeight = baseHeight;
  d.featureSize = featureSize;
  d.octaves = octaves;
  d.roughness = roughness;
  d.flatRadius = flatRadius;
  d.flatHeight = flatHeight;
  d.flatCenter = flatCenter;
  d.flatBlend = flatBlend;
  d.edgeDepth = edgeDepth;
  return d;
}

void Terrain::onCreate() { rebuild(); }

void Terrain::rebuild() {
  field_.build(desc());
  meshDirty_ = true;
  // A terrain collider on the same object with no heights of its own takes ours, so
  // what is drawn is what is hit. Its grid starts at its origin; ours is centred.
  if (auto* tc = object().getComponent<TerrainCollider>()) {
    // After the first fill the collider's heights are no longer empty, so the flag is what lets
    // later rebuilds overwrite our own copy. A collider with a generator, or with heights it had
    // before, is left alone.
    if (tc->generator.empty() && (tc->heights.empty() || followedByCollider_)) {
      followedByCollider_ = true;
      tc->gridX = tc->gridZ = field_.resolution();
      tc->cellSize = field_.cellSize();
      tc->heightScale = 1.0f;
      tc->heights = field_.heights();
      float half = field_.size() * 0.5f;
      tc->setCenter({-half, 0, -half});
      // A collider already in the world has to take up the new heights now; for one not yet there,
      // setting the fields is enough.
      if (tc->inWorld()) tc->refresh();
    }
  }
}

// Undoes the object's position and scale to find the grid point, then applies them to the height
// found. With the object at x 100 and scale 2, world x 140 is local 20; a height of 5 there,
// scaled by 3 on an object at y 10, gives 25. A horizontal scale near zero is taken as 1 to avoid
// dividing by it.
float Terrain::groundHeight(Vec3 world) const {
  Vec3 p = object().position();
  Vec3 s = object().lossyScale();
  float sx = std::fabs(s.x) > 1e-6f ? s.x : 1.0f, sz = std::fabs(s.z) > 1e-6f ? s.z : 1.0f;
  return p.y + s.y * field_.heightAt((world.x - p.x) / sx, (world.z - p.z) / sz);
}

// Normals go through the inverse of the scale, hence the divisions: stretching y by 2 turns (0.6,
// 0.8, 0) into (0.6, 0.4, 0), about (0.83, 0.55, 0) as a unit vector, which is a steeper slope.
Vec3 Terrain::groundNormal(Vec3 world) const {
  Vec3 p = object().position();
  Vec3 s = object().lossyScale();
  float sx = std::fabs(s.x) > 1e-6f ? s.x : 1.0f, sz = std::fabs(s.z) > 1e-6f ? s.z : 1.0f;
  Vec3 n = field_.normalAt((world.x - p.x) / sx, (world.z - p.z) / sz);
  return Vec3{n.x / sx, n.y / (std::fabs(s.y) > 1e-6f ? s.y : 1.0f), n.z / sz}.normalized();
}

namespace {

// Hashes a cell and its triangle number to 0..1. It depends on nothing else, so a face keeps its
// shade when the mesh is made again. The unsigned arithmetic may wrap freely, also for negative
// input.
float jitter(int i, int j, int k) {
  uint32_t h = static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u ^
               static_cast<uint32_t>(k) * 83492791u;
  h = (h ^ (h >> 13)) * 0x5bd1e995u;
  return static_cast<float>((h >> 8) & 0xFFFF) / 65535.0f;
}

Color mix(Color a, Color b, float t) { return lerp(a, b, t); }
// Eases from 0 at a to 1 at b and is flat outside; a and b must differ, as their difference is the
// divisor.
float smoothstep(float a, float b, float x) {
  float t = clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

}  // namespace

const std::vector<std::unique_ptr<Mesh>>& Terrain::chunks() {
  Color base = material ? material->color : Color{0.4f, 0.6f, 0.3f, 1};
  Color rock = material ? material->secondaryColor : Color{0.45f, 0.42f, 0.38f, 1};
  // The colours are compared as well as the pointer, because a material can be recoloured in
  // place.
  if (!meshDirty_ && meshMaterial_ == material && meshColors_[0] == base && meshColors_[1] == rock) return chunks_;
  meshDirty_ = false;
  meshMaterial_ = material;
  meshColors_[0] = base;
  meshColors_[1] = rock;

  const HeightField& f = field_;
  int n = f.resolution();
  float c = f.cellSize(), half = f.size() * 0.5f;
  // At least 1, so that the summit band below keeps its width on ground at or below zero.
  float top = std::max(f.maxHeight(), 1.0f);
  const Color sand{0.86f, 0.8f, 0.62f, 1}, seabed{0.5f, 0.52f, 0.45f, 1};
  auto point = [&](int i, int j) {
    return Vec3{-half + static_cast<float>(i) * c, f.sample(i, j), -half + static_cast<float>(j) * c};
  };
  auto face = [&](std::vector<MeshVertex>& verts, Vec3 a, Vec3 b, Vec3 d, int i, int j, int k) {
    Vec3 nrm = cross(b - a, d - a).normalized();
    // The swap keeps the winding in step with the flipped normal, since back faces are culled when
    // drawn.
    if (nrm.y < 0) {
      std::swap(b, d);
      nrm = -nrm;
    }
    float h = (a.y + b.y + d.y) / 3.0f;
    float slope = 1.0f - nrm.y;
    // Later mixes cover earlier ones. Rock starts at a slope of 0.12 (about 28 degrees) and is
    // full at 0.35 (about 49); with a top of 100 it also grows from height 55 to 90. Sand is full
    // below 1.5 and gone at 5, so it hides rock near the water.
    Color col = mix(base, rock, smoothstep(0.12f, 0.35f, slope));
    col = mix(col, rock, smoothstep(top * 0.55f, top * 0.9f, h) * 0.8f);
    col = mix(col, sand, 1.0f - smoothstep(1.5f, 5.0f, h));
    if (h < -2.0f) col = mix(col, seabed, 0.6f);
    float jit = 0.94f + 0.12f * jitter(i, j, k);
    MeshVertex v;
    v.normal = nrm;
    v.color[0] = static_cast<uint8_t>(clamp01(col.r * jit) * 255.0f);
    v.color[1] = static_cast<uint8_t>(clamp01(col.g * jit) * 255.0f);
    v.color[2] = static_cast<uint8_t>(clamp01(col.b * jit) * 255.0f);
    v.color[3] = 0;  // coloured already: no tint
    for (Vec3 p : {a, b, d}) {
      v.position = p;
      verts.push_back(v);
    }
  };
  int cells = std::max(n - 1, 0);
  // Rounded up so that a partial strip gets a chunk: 96 cells make 6 per side, 100 make 7. Fewer
  // than two grid points give no chunks.
  int perSide = (cells + kChunkCells - 1) / kChunkCells;
  chunks_.resize(static_cast<size_t>(perSide) * static_cast<size_t>(perSide));
  for (int cj = 0; cj < perSide; ++cj)
    for (int ci = 0; ci < perSide; ++ci) {
      auto& mesh = chunks_[static_cast<size_t>(cj * perSide + ci)];
      if (!mesh) mesh = std::make_unique<Mesh>();
      auto& verts = mesh->vertices;
      verts.clear();
      verts.reserve(static_cast<size_t>(kChunkCells) * kChunkCells * 6);
      for (int j = cj * kChunkCells; j < std::min(cells, (cj + 1) * kChunkCells); ++j)
        for (int i = ci * kChunkCells; i < std::min(cells, (ci + 1) * kChunkCells); ++i) {
          Vec3 p00 = point(i, j), p10 = point(i + 1, j), p01 = point(i, j + 1), p11 = point(i + 1, j + 1);
          face(verts, p00, p10, p11, i, j, 0);
          face(verts, p00, p11, p01, i, j, 1);
        }
      // The bounds need the finished vertices, and the new version is what makes the GL backend
      // upload the mesh again.
      mesh->computeBounds();
      ++mesh->version;
    }
  return chunks_;
}

// ---- sea -----------------------------------------------------------------------------------

}  // namespace wf
