/*
 * Finds where a sphere moving in a straight line from a to b first touches a still shape or a
 * height field, and where a ray meets a height field, all in the shape's own coordinates. The
 * tests against simple shapes grow the shape by the sphere's radius and move the centre as a
 * point. Height fields are searched instead: the sweep samples along the move and then halves the
 * interval, while the ray walks from cell to cell. A sweep reports t as a fraction of the move,
 * with 0 for a touch at the start, and the hit is written only when the result is true.
 */
#include "engine/physics/sweep_tests.hpp"

#include <algorithm>
#include <cmath>

namespace wf::physics_detail {

namespace {

/// The first t in [0, 1] at which |p + d t| = R, or a start inside; false when it never
/// comes that close.
bool sphereAtOrigin(const btVector3& p, const btVector3& d, float R, float& t) {
  // Solves a t² + 2 b t + c = 0 for the earlier root. With p = (-5, 0, 0), d = (10, 0, 0) and R =
  // 1: a = 100, b = -50, c = 24, the discriminant is 100 and t = (50 - 10) / 100 = 0.4, which puts
  // the point at x = -1.
  float c = p.length2() - R * R;
  if (c <= 0.0f) {
    t = 0.0f;
    return true;
  }
  float a = d.length2();
  float b = p.dot(d);
  // From outside, a point that stands still or does not approach the centre cannot hit. Past this
  // test both roots are positive, so only the upper bound remains to be checked.
  if (a < 1e-12f || b >= 0.0f) return false;
  float disc = b * b - a * c;
  if (disc < 0.0f) return false;
  t = (-b - std::sqrt(disc)) / a;
  return t <= 1.0f;
}

bool sweepVsSphere(float R, const btVector3& a, const btVector3& b, float r, SweepHit& hit) {
  float t;
  if (!sphereAtOrigin(a, b - a, R + r, t)) return false;
  btVector3 c = a + (b - a) * t;
  float l = c.length();
  hit.t = t;
  // With the two centres together there is no direction between them, so up is used. The contact
  // point lies on the real surface, not on the grown one.
  hit.normal = l > 1e-6f ? c / l : btVector3(0, 1, 0);
  hit.point = hit.normal * R;
  return true;
}

/// A capsule along `axis` from −h to +h with radius R.
bool sweepVsCapsule(int axis, float h, float R, const btVector3& a, const btVector3& b, float r, SweepHit& hit) {
  float Rs = R + r;
  btVector3 d = b - a;
  auto closestOnAxis = [&](const btVector3& p) {
    btVector3 q(0, 0, 0);
    q[axis] = std::clamp(p[axis], -h, h);
    return q;
  };
  auto finish = [&](float t) {
    btVector3 c = a + d * t;
    btVector3 q = closestOnAxis(c);
    btVector3 n = c - q;
    float l = n.length();
    hit.t = t;
    hit.normal = l > 1e-6f ? n / l : btVector3(0, 1, 0);
    hit.point = q + hit.normal * R;
    return true;
  };
  if ((a - closestOnAxis(a)).length2() <= Rs * Rs) return finish(0.0f);
  // Any value above 1 means no hit so far.
  float best = 2.0f;
  // The cylinder: the components across the axis.
  btVector3 pa = a, da = d;
  pa[axis] = 0.0f;
  da[axis] = 0.0f;
  float qa = da.length2(), qb = pa.dot(da), qc = pa.length2() - Rs * Rs;
  // A move along the axis cannot enter through the side, so the caps alone decide.
  if (qa > 1e-12f) {
    float disc = qb * qb - qa * qc;
    if (disc >= 0.0f) {
      // A negative root means the start is already within the endless cylinder but beyond an end,
      // where again only a cap can be met.
      float t = (-qb - std::sqrt(disc)) / qa;
      if (t >= 0.0f && t <= 1.0f) {
        float s = a[axis] + d[axis] * t;
        // The cylinder is endless in the equation: with h = 1, an entry at 1.5 along the axis is
        // discarded and left to the caps.
        if (s >= -h && s <= h) best = t;
      }
    }
  }
  // The caps.
  for (float end : {-h, h}) {
    // Whole spheres will do for the caps, because the half buried in the cylinder cannot be
    // reached before the side or the other half.
    btVector3 e(0, 0, 0);
    e[axis] = end;
    float t;
    if (sphereAtOrigin(a - e, d, Rs, t) && t < best) best = t;
  }
  if (best > 1.0f) return false;
  return finish(best);
}

/// A box of half extents e, grown by r (its corners square: a little early at them).
bool sweepVsBox(const btVector3& e, const btVector3& a, const btVector3& b, float r, SweepHit& hit) {
  btVector3 g = e + btVector3(r, r, r);
  btVector3 d = b - a;
  auto pointOn = [&](const btVector3& c) {
    return btVector3(std::clamp(c.x(), -e.x(), e.x()), std::clamp(c.y(), -e.y(), e.y()),
                     std::clamp(c.z(), -e.z(), e.z()));
  };
  if (std::fabs(a.x()) <= g.x() && std::fabs(a.y()) <= g.y() && std::fabs(a.z()) <= g.z()) {
    // Touching at the start: the normal of the face least deep.
    int best = 0;
    float least = 1e30f;
    // For e = (1, 1, 1), r = 0.5 and a = (1.2, 0, 0) the depths are 0.3, 1.5 and 1.5, so the
    // normal is +x and the point is clamped to (1, 0, 0).
    for (int i = 0; i < 3; ++i) {
      float depth = g[i] - std::fabs(a[i]);
      if (depth < least) {
        least = depth;
        best = i;
      }
    }
    hit.t = 0.0f;
    hit.normal = btVector3(0, 0, 0);
    hit.normal[best] = a[best] >= 0.0f ? 1.0f : -1.0f;
    hit.point = pointOn(a);
    return true;
  }
  // t0 is the latest entry into a pair of faces and t1 the earliest exit; the box is hit only
  // while t0 <= t1. With g = 1.5 on each axis and a move from x = -5 to 5 through the middle, t
  // runs from 0.35 to 0.65 and the normal is -x.
  float t0 = 0.0f, t1 = 1.0f;
  int axis = -1;
  float sign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these faces, the move is either outside them throughout or not limited by them;
    // this also avoids dividing by zero.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(a[i]) > g[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float ta = (-g[i] - a[i]) * inv, tb = (g[i] - a[i]) * inv;
    // Moving in the positive direction enters by the negative face. The swap marks the opposite
    // direction, where the positive face comes first.
    float s = -1.0f;
    if (ta > tb) {
      std::swap(ta, tb);
      s = 1.0f;
    }
    if (ta > t0) {
      t0 = ta;
      axis = i;
      sign = s;
    }
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  if (axis < 0) return false;
  hit.t = t0;
  hit.normal = btVector3(0, 0, 0);
  hit.normal[axis] = sign;
  hit.point = pointOn(a + d * t0);
  return true;
}

}  // namespace

bool sweepSphere(const btCollisionShape& shape, const btVector3& a, const btVector3& b, float r, SweepHit& hit,
                 bool& supported) {
  // Tells a miss from a shape that has no test here; both return false, so the caller must look at
  // this flag too.
  supported = true;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return sweepVsSphere(static_cast<const btSphereShape&>(shape).getRadius(), a, b, r, hit);
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      // Bullet's half height covers only the straight part without the caps, which is what the
      // test expects.
      return sweepVsCapsule(c.getUpAxis(), c.getHalfHeight(), c.getRadius(), a, b, r, hit);
    }
    case BOX_SHAPE_PROXYTYPE:
      // Bullet stores box extents reduced by the collision margin; this call gives the full size.
      return sweepVsBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), a, b, r, hit);
    default:
      supported = false;
      return false;
  }
}

// ---- height fields -----------------------------------------------------------------------

bool HeightGrid::sampleAt(float x, float z, Sample& s) const {
  float fx = x / dx, fz = z / dz;
  // Written as a negated test so that NaN coordinates are refused along with points outside the
  // field.
  if (!(fx >= 0.0f && fz >= 0.0f && fx <= static_cast<float>(nx - 1) && fz <= static_cast<float>(nz - 1))) return false;
  // The far edge belongs to the last cell: with nx = 5, fx = 4 gives i = 3 and u = 1, so reading i
  // + 1 stays within the row.
  int i = std::min(static_cast<int>(fx), nx - 2), j = std::min(static_cast<int>(fz), nz - 2);
  float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
  s.h00 = heights[j * nx + i];
  s.h10 = heights[j * nx + i + 1];
  s.h01 = heights[(j + 1) * nx + i];
  s.h11 = heights[(j + 1) * nx + i + 1];
  // Split along (i+1, j)–(i, j+1): the lower triangle holds (i, j).
  s.lower = u + v <= 1.0f;
  // Each triangle is a plane measured from its right-angled corner. Heights h00 = 0, h10 = 2, h01
  // = 4, h11 = 10 give 1.5 at u = v = 0.25 and 6.5 at u = v = 0.75; on the diagonal both formulas
  // agree (3 at the middle), so there is no seam.
  s.h = s.lower ? s.h00 + (s.h10 - s.h00) * u + (s.h01 - s.h00) * v
                : s.h11 + (s.h01 - s.h11) * (1.0f - u) + (s.h10 - s.h11) * (1.0f - v);
  return true;
}

btVector3 HeightGrid::normalOf(const Sample& s) const {
  // The slopes per unit of x and z of the sample's triangle.
  float sx = s.lower ? (s.h10 - s.h00) / dx : (s.h11 - s.h01) / dx;
  float sz = s.lower ? (s.h01 - s.h00) / dz : (s.h11 - s.h10) / dz;
  // A rise of 1 per unit along x gives about (-0.71, 0.71, 0). The y part is positive, so the
  // normal points out of the ground.
  return btVector3(-sx, 1.0f, -sz).normalized();
}

bool HeightGrid::heightAt(float x, float z, float& h, btVector3* normal) const {
  Sample s;
  if (!sampleAt(x, z, s)) return false;
  h = s.h;
  if (normal) *normal = normalOf(s);
  return true;
}

bool sweepSphere(const HeightGrid& grid, const btVector3& a, const btVector3& b, float r, SweepHit& hit) {
  if (std::min(a.y(), b.y()) - r > grid.maxHeight) return false;
  // The sphere counts as touching when its lowest point is at or under the ground directly below
  // its centre. Positions off the field count as clear.
  auto below = [&](float t, float& h) {
    btVector3 p = a + (b - a) * t;
    return grid.heightAt(p.x(), p.z(), h) && p.y() - r <= h;
  };
  // Touching from the start (a body resting on the ground): the first sample is the answer.
  const btVector3 start = a + (b - a) * 0.0f;
  HeightGrid::Sample s;
  if (grid.sampleAt(start.x(), start.z(), s) && start.y() - r <= s.h) {
    hit.t = 0.0f;
    hit.normal = grid.normalOf(s);
    hit.point = btVector3(start.x(), s.h, start.z());
    return true;
  }
  float h;
  float horizontal = std::sqrt((b.x() - a.x()) * (b.x() - a.x()) + (b.z() - a.z()) * (b.z() - a.z()));
  float vertical = std::fabs(b.y() - a.y());
  float spacing = 0.5f * std::min(grid.dx, grid.dz);
  // Samples lie half a cell apart: on a grid of spacing 1, a move 3 across and 1 down takes 6. The
  // lower limit gives a standing sphere one sample, and the upper limit bounds the cost by
  // widening the gaps on long moves.
  int n = std::clamp(static_cast<int>(std::ceil(std::max(horizontal, vertical) / spacing)), 1, 256);
  float t = -1.0f, prev = 0.0f;
  for (int k = 1; k <= n; ++k) {
    float tk = static_cast<float>(k) / static_cast<float>(n);
    if (!below(tk, h)) {
      prev = tk;
      continue;
    }
    float lo = prev, hi = tk;
    // Keeps lo clear and hi touching; twelve halvings narrow the gap between two samples to 1/4096
    // of its width.
    for (int it = 0; it < 12; ++it) {
      float mid = 0.5f * (lo + hi);
      if (below(mid, h))
        hi = mid;
      else
        lo = mid;
    }
    t = hi;
    break;
  }
  if (t < 0.0f) return false;
  btVector3 c = a + (b - a) * t;
  btVector3 n3;
  // The chosen t has passed the touching test, so the point is on the field and the lookup fills
  // both height and normal.
  grid.heightAt(c.x(), c.z(), h, &n3);
  hit.t = t;
  hit.normal = n3;
  hit.point = btVector3(c.x(), h, c.z());
  return true;
}

namespace {
/// Möller–Trumbore: the distance along the ray to the triangle, or a negative number.
float rayTriangle(const btVector3& o, const btVector3& d, const btVector3& v0, const btVector3& v1,
                  const btVector3& v2) {
  btVector3 e1 = v1 - v0, e2 = v2 - v0;
  btVector3 p = d.cross(e2);
  float det = e1.dot(p);
  // A ray parallel to the triangle, or a triangle without area, has no single crossing. The sign
  // of det is not used otherwise, so both sides can be hit.
  if (std::fabs(det) < 1e-12f) return -1.0f;
  float inv = 1.0f / det;
  btVector3 s = o - v0;
  float u = s.dot(p) * inv;
  if (u < 0.0f || u > 1.0f) return -1.0f;
  btVector3 q = s.cross(e1);
  float v = d.dot(q) * inv;
  if (v < 0.0f || u + v > 1.0f) return -1.0f;
  return e2.dot(q) * inv;
}
}  // namespace

// Distances are counted in lengths of d, so maxDistance is a true distance only when d has length
// 1.
bool raycast(const HeightGrid& g, const btVector3& o, const btVector3& d, float maxDistance, SweepHit& hit) {
  // The stretch of the ray inside the field's box.
  float t0 = 0.0f, t1 = maxDistance;
  const float lo[3] = {0.0f, g.minHeight, 0.0f};
  const float hi[3] = {static_cast<float>(g.nx - 1) * g.dx, g.maxHeight, static_cast<float>(g.nz - 1) * g.dz};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float ta = (lo[i] - o[i]) / d[i], tb = (hi[i] - o[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  // Cell by cell along the ray's track over the field (2D digital differential analyser).
  btVector3 start = o + d * t0;
  // Rounding or an entry exactly on the far edge could name a cell outside the grid, hence the
  // clamp.
  int i = std::clamp(static_cast<int>(start.x() / g.dx), 0, g.nx - 2);
  int j = std::clamp(static_cast<int>(start.z() / g.dz), 0, g.nz - 2);
  int stepI = d.x() > 0.0f ? 1 : -1, stepJ = d.z() > 0.0f ? 1 : -1;
  // Ray distance to the edge at which the given cell is left. Cell 2 of size 1.5, left forwards
  // from origin 0 with direction 0.5, ends at 4.5 / 0.5 = 9. The huge value keeps an axis without
  // movement from being chosen.
  auto nextBoundary = [](int cell, int step, float size, float origin, float dir) {
    if (std::fabs(dir) < 1e-12f) return 1e30f;
    float edge = static_cast<float>(step > 0 ? cell + 1 : cell) * size;
    return (edge - origin) / dir;
  };
  float tx = nextBoundary(i, stepI, g.dx, o.x(), d.x()), tz = nextBoundary(j, stepJ, g.dz, o.z(), d.z());
  float ddx = std::fabs(d.x()) < 1e-12f ? 1e30f : g.dx / std::fabs(d.x());
  float ddz = std::fabs(d.z()) < 1e-12f ? 1e30f : g.dz / std::fabs(d.z());
  // A cell whose corners all lie below (or above) the ray's stretch over it holds no
  // hit: its two triangles are skipped. The margin is far wider than any rounding, so
  // only cells that certainly miss are passed over and a hit is found as before. The
  // first cell (where a clamped start may not be the ray's own) is always tried.
  float tIn = t0;
  for (int guard = 0; guard < 4 * (g.nx + g.nz); ++guard) {
    const float* row0 = g.heights + j * g.nx + i;
    const float* row1 = row0 + g.nx;
    const float tOut = std::min(std::min(tx, tz), t1);
    const float yIn = o.y() + d.y() * tIn, yOut = o.y() + d.y() * tOut;
    // Grows with the sizes involved: a start height of 100, a slope of -1 and tOut = 50 give about
    // 0.15.
    const float margin = 1e-3f * (1.0f + std::fabs(o.y()) + std::fabs(d.y()) * tOut);
    const float cellLo = std::min(std::min(row0[0], row0[1]), std::min(row1[0], row1[1]));
    const float cellHi = std::max(std::max(row0[0], row0[1]), std::max(row1[0], row1[1]));
    const bool clear = guard > 0 && (std::min(yIn, yOut) > cellHi + margin || std::max(yIn, yOut) < cellLo - margin);
    // Must advance for skipped cells too, because this exit is where the next cell is entered.
    tIn = tOut;
    float best = -1.0f;
    btVector3 n;
    if (!clear) {
      const float x0 = static_cast<float>(i) * g.dx, x1 = static_cast<float>(i + 1) * g.dx;
      const float z0 = static_cast<float>(j) * g.dz, z1 = static_cast<float>(j + 1) * g.dz;
      btVector3 a(x0, row0[0], z0), b(x1, row0[1], z0), c(x0, row1[0], z1), e(x1, row1[1], z1);
      // The triangles a, b, c and b, e, c share the diagonal b to c, the same split as in
      // sampleAt, so rays and sweeps meet the same surface.
      for (int tri = 0; tri < 2; ++tri) {
        const btVector3& p0 = tri == 0 ? a : b;
        const btVector3& p1 = tri == 0 ? b : e;
        const btVector3& p2 = tri == 0 ? c : c;
        float t = rayTriangle(o, d, p0, p1, p2);
        if (t >= 0.0f && t <= maxDistance && (best < 0.0f || t < best)) {
          best = t;
          n = (p1 - p0).cross(p2 - p0);
        }
      }
    }
    if (best >= 0.0f) {
      n.normalize();
      // The normal faces the ray's origin, so a hit from below reports a normal pointing down.
      if (n.dot(d) > 0.0f) n = -n;
      hit.t = best;
      hit.normal = n;
      hit.point = o + d * best;
      return true;
    }
    float leave = std::min(tx, tz);
    // The next cell begins beyond the clipped stretch, so nothing further can be hit.
    if (leave > t1) return false;
    // Crosses whichever edge comes first, then moves that axis's next crossing on by one cell.
    if (tx < tz) {
      i += stepI;
      tx += ddx;
    } else {
      j += stepJ;
      tz += ddz;
    }
    if (i < 0 || j < 0 || i > g.nx - 2 || j > g.nz - 2) return false;
  }
  return false;
}

}  // namespace wf::physics_detail
