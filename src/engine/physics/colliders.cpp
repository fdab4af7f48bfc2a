/*
 * Collider components turned into Bullet shapes and kept in step with the physics world. Enabling
 * a collider registers it with its world, and setters that change a registered one go through
 * refresh, which takes it out, drops the old shape and adds it again. Each makeShape override
 * turns the public fields and a scale into a shape, or returns null when terrain or mesh data
 * describe nothing usable. Terrain and triangle mesh shapes read buffers owned by their collider,
 * so the shape must be gone before those buffers change or die.
 */
#include "engine/physics/colliders.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/bullet_util.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/world.hpp"

namespace wf {

void Collider::describeCollider(TypeBuilder& t) {
  t.field("isTrigger", &Collider::isTrigger_);
  t.field("center", &Collider::center_);
}

void SphereCollider::describe(TypeBuilder& t) {
  t.name("SphereCollider");
  describeCollider(t);
  t.field("radius", &SphereCollider::radius);
}

void BoxCollider::describe(TypeBuilder& t) {
  t.name("BoxCollider");
  describeCollider(t);
  t.field("size", &BoxCollider::size);
}

void CapsuleCollider::describe(TypeBuilder& t) {
  t.name("CapsuleCollider");
  describeCollider(t);
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
  t.field("direction", &CapsuleCollider::direction);
}

void TerrainCollider::describe(TypeBuilder& t) {
  t.name("TerrainCollider");
  describeCollider(t);
  t.field("gridX", &TerrainCollider::gridX).range(0, 1025);
  t.field("gridZ", &TerrainCollider::gridZ).range(0, 1025);
  // Negative grid sizes count as 0 before the cast, since a negative int would turn into a huge
  // unsigned cost. Listed heights are added to the grid: 100 by 100 with 10000 heights costs
  // 20000.
  t.cost<TerrainCollider>(Cost::ColliderCells, [](const TerrainCollider& c) {
    return static_cast<uint64_t>(std::max(c.gridX, 0)) * static_cast<uint64_t>(std::max(c.gridZ, 0)) + c.heights.size();
  });
  t.field("cellSize", &TerrainCollider::cellSize);
  t.field("heightScale", &TerrainCollider::heightScale);
  t.field("heights", &TerrainCollider::heights);
  t.field("generator", &TerrainCollider::generator);
  t.field("amplitude", &TerrainCollider::amplitude);
  t.field("wavelength", &TerrainCollider::wavelength);
  t.field("seed", &TerrainCollider::seed);
}

void MeshCollider::describe(TypeBuilder& t) {
  t.name("MeshCollider");
  describeCollider(t);
  t.field("mesh", &MeshCollider::mesh);
  t.field("vertices", &MeshCollider::vertices);
  t.field("indices", &MeshCollider::indices);
  t.field("convex", &MeshCollider::convex);
  t.cost<MeshCollider>(Cost::ColliderCells, [](const MeshCollider& c) { return uint64_t{c.indices.size() / 3}; });
}

using namespace physics_detail;

namespace {
float absMax(Vec3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
// Floor for radii and half extents, so that a zero size or scale still gives a shape with some
// volume.
constexpr float kMinSize = 1e-4f;
}  // namespace

// ---- Collider --------------------------------------------------------------------------

Collider::Collider() { (void)bulletMemoryRecycled(); }

// Derived classes whose shape reads their own buffers have already called releaseShape by now, as
// their members are gone when this runs. Ignoring is recorded on both sides, so each partner must
// drop its pointer here or keep a dangling one.
Collider::~Collider() {
  releaseShape();
  // Ignored pairs name this collider; its partners forget it.
  for (Collider* other : ignored_) std::erase(other->ignored_, this);
  ignored_.clear();
}

// The order matters: first the world lets go of the collider, then the collision object that
// points to the shape goes, and the shape itself last.
void Collider::releaseShape() {
  if (world_) world_->removeCollider(*this);
  standalone_.reset();
  shape_.reset();
}

PhysicsWorld* Collider::physics() const { return world_; }

void Collider::onEnable() {
  PhysicsWorld* w = PhysicsWorld::of(*this);
  if (w) w->addCollider(*this);
}

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void Collider::setTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  refresh();
}

void Collider::setCenter(Vec3 c) {
  center_ = c;
  refresh();
}

// An unregistered collider only drops its shape, so nothing built from old values stays behind. A
// registered one keeps the world in a local, because world_ is set only while registered and the
// collider is removed before it is added again.
void Collider::refresh() {
  if (!world_) {
    shape_.reset();
    return;
  }
  PhysicsWorld* w = world_;
  w->removeCollider(*this);
  shape_.reset();
  w->addCollider(*this);
}

void Collider::markDirty() { refresh(); }

Object& Collider::partyObject() const { return attached_ ? attached_->object() : object(); }

// ---- shapes ----------------------------------------------------------------------------

recycled::UniquePtr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) {
  // A sphere cannot stretch by axis, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
  // gives 1.5.
  float r = std::max(std::fabs(radius) * absMax(scale), kMinSize);
  return recycled::makeUnique<btSphereShape>(r);
}

recycled::UniquePtr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) {
  Vec3 s = wf::scale(size, scale);
  // Bullet takes half extents: a size of 2 at scale 3 gives 3. Absolute values let mirrored scales
  // work.
  btVector3 half(std::max(std::fabs(s.x) * 0.5f, kMinSize), std::max(std::fabs(s.y) * 0.5f, kMinSize),
                 std::max(std::fabs(s.z) * 0.5f, kMinSize));
  return recycled::makeUnique<btBoxShape>(half);
}

recycled::UniquePtr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) {
  // A direction outside 0 to 2 takes the nearest axis, so 5 means z.
  int axis = std::clamp(direction, 0, 2);
  float sx = std::fabs(scale.x), sy = std::fabs(scale.y), sz = std::fabs(scale.z);
  float along = axis == 0 ? sx : axis == 1 ? sy : sz;
  float across = axis == 0 ? std::max(sy, sz) : axis == 1 ? std::max(sx, sz) : std::max(sx, sy);
  float r = std::max(std::fabs(radius) * across, kMinSize);
  // Bullet's capsule height leaves out the caps: height 2 and radius 0.5 at scale 1 give 1. When
  // the caps alone are as long as the height, this is 0 and the capsule is a sphere.
  float cylinder = std::max(std::fabs(height) * along - 2.0f * r, 0.0f);
  if (axis == 0) return recycled::makeUnique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return recycled::makeUnique<btCapsuleShapeZ>(r, cylinder);
  return recycled::makeUnique<btCapsuleShape>(r, cylinder);
}

// ---- terrain ---------------------------------------------------------------------------

TerrainCollider::~TerrainCollider() { releaseShape(); }

float TerrainCollider::sample(int x, int z) const {
  float h = 0.0f;
  if (generator == "hills") {
    // Fixed phases from the seed: the same description always gives the same ground.
    float a = static_cast<float>((seed * 7919) % 6283) * 0.001f;
    // Phases are in thousandths of a radian and stay below a full turn. Seed 0 gives a = 0 and b =
    // 1.234.
    float b = static_cast<float>((seed * 104729 + 1234) % 6283) * 0.001f;
    float k = wavelength != 0.0f ? 2.0f * kPi / wavelength : 0.0f;
    float wx = static_cast<float>(x) * cellSize, wz = static_cast<float>(z) * cellSize;
    h = amplitude * 0.5f * (1.0f + std::sin(k * wx + a) * std::cos(k * wz + b));
  } else if (generator.empty()) {
    // Row by row: with gridX 4, point (1, 2) is index 9. A list shorter than the grid reads as
    // height 0 past its end.
    size_t i = static_cast<size_t>(z) * static_cast<size_t>(gridX) + static_cast<size_t>(x);
    h = i < heights.size() ? heights[i] : 0.0f;
  }  // "flat" and unknown names: zero
  return h * heightScale;
}

float TerrainCollider::heightAt(Vec3 worldPoint) const {
  Vec3 local = object().inverseTransformPoint(worldPoint) - center();
  if (gridX < 2 || gridZ < 2 || cellSize <= 0.0f) return std::numeric_limits<float>::quiet_NaN();
  float fx = local.x / cellSize, fz = local.z / cellSize;
  if (fx < 0.0f || fz < 0.0f || fx > static_cast<float>(gridX - 1) || fz > static_cast<float>(gridZ - 1))
    return std::numeric_limits<float>::quiet_NaN();
  // A point on the far edge belongs to the last cell, so the samples at x0 + 1 and z0 + 1 exist:
  // with gridX 5, fx = 4 gives x0 = 3 and tx = 1.
  int x0 = std::min(static_cast<int>(fx), gridX - 2), z0 = std::min(static_cast<int>(fz), gridZ - 2);
  float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
  float h0 = sample(x0, z0) + (sample(x0 + 1, z0) - sample(x0, z0)) * tx;
  float h1 = sample(x0, z0 + 1) + (sample(x0 + 1, z0 + 1) - sample(x0, z0 + 1)) * tx;
  float h = h0 + (h1 - h0) * tz;
  return object().transformPoint(Vec3{local.x, h, local.z} + center()).y;
}

recycled::UniquePtr<btCollisionShape> TerrainCollider::makeShape(Vec3 scale) {
  // One cell needs two samples each way.
  if (gridX < 2 || gridZ < 2 || cellSize <= 0.0f) return nullptr;
  built_.resize(static_cast<size_t>(gridX) * static_cast<size_t>(gridZ));
  builtGridX_ = gridX;
  builtGridZ_ = gridZ;
  builtMin_ = std::numeric_limits<float>::max();
  builtMax_ = std::numeric_limits<float>::lowest();
  for (int z = 0; z < gridZ; ++z)
    for (int x = 0; x < gridX; ++x) {
      float h = sample(x, z) * scale.y;
      built_[static_cast<size_t>(z) * gridX + x] = h;
      builtMin_ = std::min(builtMin_, h);
      builtMax_ = std::max(builtMax_, h);
    }
  // A flat field would have bounds of no thickness, so the top is raised a little.
  if (builtMax_ - builtMin_ < 1e-3f) builtMax_ = builtMin_ + 1e-3f;
  auto shape =
      recycled::makeUnique<btHeightfieldTerrainShape>(gridX, gridZ, built_.data(), builtMin_, builtMax_, 1, false);
  // The y scale is 1 because the samples already carry scale.y; putting it here too would apply it
  // twice.
  shape->setLocalScaling(btVector3(cellSize * std::fabs(scale.x), 1.0f, cellSize * std::fabs(scale.z)));
  return shape;
}

// Uses the bounds left by makeShape, so it holds only after a build at the same scale. With gridX
// 5, cellSize 2 and scale 1, x is 4; heights from 0 to 10 give y = 5.
Vec3 TerrainCollider::shapeOffset(Vec3 scale) const {
  // Bullet centres a height field on its bounds; the game's starts at the origin.
  return {static_cast<float>(gridX - 1) * cellSize * std::fabs(scale.x) * 0.5f, (builtMin_ + builtMax_) * 0.5f,
          static_cast<float>(gridZ - 1) * cellSize * std::fabs(scale.z) * 0.5f};
}

// ---- mesh ------------------------------------------------------------------------------

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() { releaseShape(); }

recycled::UniquePtr<btCollisionShape> MeshCollider::makeShape(Vec3 scale) {
  // A named asset replaces both inline lists, never just one of them.
  const std::vector<Vec3>& verts = mesh ? mesh->vertices : vertices;
  const std::vector<int>& tris = mesh ? mesh->indices : indices;
  if (verts.empty()) return nullptr;
  if (convex) {
    auto hull = recycled::makeUnique<btConvexHullShape>();
    // Passing false puts off the bounds update, which is then done once after the last point.
    for (Vec3 v : verts) hull->addPoint(toBt(wf::scale(v, scale)), false);
    hull->recalcLocalAabb();
    return hull;
  }
  if (tris.size() < 3 || tris.size() % 3 != 0) return nullptr;
  // One index out of range refuses the whole mesh, since Bullet would read outside the vertex
  // buffer.
  for (int i : tris)
    if (i < 0 || static_cast<size_t>(i) >= verts.size()) return nullptr;
  // The buffers hold scaled copies, so a shared asset stays as it is.
  builtVertices_.clear();
  builtVertices_.reserve(verts.size() * 3);
  for (Vec3 v : verts) {
    Vec3 s = wf::scale(v, scale);
    builtVertices_.insert(builtVertices_.end(), {s.x, s.y, s.z});
  }
  builtIndices_ = tris;
  // Bullet keeps these pointers and copies nothing, so both buffers must stay unchanged while the
  // shape lives. The strides are bytes from one triangle or vertex to the next.
  arrays_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(builtIndices_.size() / 3), builtIndices_.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(verts.size()), builtVertices_.data(), static_cast<int>(3 * sizeof(float)));
  return recycled::makeUnique<btBvhTriangleMeshShape>(arrays_.get(), true);
}

}  // namespace wf
