#pragma once
// Private to src/engine/physics: the narrow phase of the swept path. A sphere of radius
// r moving along a segment (in the frame of the shape it is tested against) against
// spheres, capsules, boxes and height fields, and rays against a height field. Times are
// fractions of the segment; normals point from the surface toward the moving sphere.
#include <btBulletDynamicsCommon.h>

namespace wf::physics_detail {

struct SweepHit {
  float t = 1.0f;    // fraction of the segment at first touch (0: touching at the start)
  btVector3 normal;  // unit, from the surface toward the sphere's centre
  btVector3 point;   // on the surface
};

/// Sphere, capsule or box shapes: whether the sphere moving a → b (shape-local) touches
/// it. False also for kinds it cannot test (`supported` tells those apart).
bool sweepSphere(const btCollisionShape& shape, const btVector3& a, const btVector3& b, float r, SweepHit& hit,
                 bool& supported);

/// A height field as the height-field shape holds it, in its own frame: sample (i, j) at
/// (i·dx, h[j·nx + i], j·dz), two triangles a cell split along (i+1, j)–(i, j+1).
struct HeightGrid {
  const float* heights = nullptr;
  int nx = 0, nz = 0;
  float dx = 1.0f, dz = 1.0f;
  float minHeight = 0.0f, maxHeight = 0.0f;
  /// The surface height under (x, z); false outside the field.
  bool heightAt(float x, float z, float& h, btVector3* normal = nullptr) const;
  /// The same in two halves, for a caller that wants the normal only sometimes.
  struct Sample {
    float h;
    float h00, h10, h01, h11;  // the corners of the sample's cell
    bool lower;                // in the triangle that holds corner (i, j)
  };
  bool sampleAt(float x, float z, Sample& s) const;
  btVector3 normalOf(const Sample& s) const;
};

/// The sphere moving a → b against the ground: it touches where its centre comes within
/// r above the surface (sampled twice a cell along the path, the crossing refined).
bool sweepSphere(const HeightGrid& grid, const btVector3& a, const btVector3& b, float r, SweepHit& hit);

/// The first point of the surface along the ray within maxDistance (exact triangles, cell
/// by cell along the ray's path over the field, only where the ray is within the
/// field's height range). hit.t is a distance here, not a fraction.
bool raycast(const HeightGrid& grid, const btVector3& origin, const btVector3& dir, float maxDistance, SweepHit& hit);

}  // namespace wf::physics_detail
