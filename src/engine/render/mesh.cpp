/*
 * Builds triangle meshes from simple solids, measures their bounds and finds meshes by name. Every
 * shape of the builder ends in triangle, which applies the current pose, turns the face away from
 * a given inner point and appends vertices in the current colour. Colour and pose are therefore
 * state: set them before the shapes they are meant for, as triangles already made do not change.
 * findMesh makes a built-in mesh on first request, computes its bounds and gives it to the asset
 * library.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>
#include <cmath>

namespace wf {

namespace {
// Wrapped in a function so the hook can be set or read from other files' static initializers
// without depending on their order.
MeshReleaseHook& releaseHook() {
  static MeshReleaseHook hook = nullptr;
  return hook;
}
// Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and then 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }
}  // namespace

void setMeshReleaseHook(MeshReleaseHook hook) { releaseHook() = hook; }

// The mesh does not know the graphics API, so freeing its GPU side goes through the hook. With no
// handle or no hook there is nothing to call.
Mesh::~Mesh() {
  if (gpuHandle && releaseHook()) releaseHook()(gpuHandle);
}

// Takes the middle of the bounding box as centre, then the distance to the farthest vertex as
// radius. The sphere holds all vertices but need not be the smallest possible. Call it again after
// changing vertices.
void Mesh::computeBounds() {
  if (vertices.empty()) {
    boundsCenter = {};
    boundsRadius = 0;
    return;
  }
  Vec3 lo = vertices[0].position, hi = lo;
  for (auto& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  boundsCenter = (lo + hi) * 0.5f;
  float r2 = 0;
  // Compares squared lengths so that one square root at the end is enough. A 2 x 2 x 2 box gives
  // r2 = 3 and a radius of about 1.73.
  for (auto& v : vertices) r2 = std::max(r2, (v.position - boundsCenter).sqrLength());
  boundsRadius = std::sqrt(r2);
}

// ---- builder -----------------------------------------------------------------------------

void MeshBuilder::color(Color c, float tint) {
  rgba_[0] = toByte(c.r);
  rgba_[1] = toByte(c.g);
  rgba_[2] = toByte(c.b);
  rgba_[3] = toByte(tint);
}

void MeshBuilder::setPose(Vec3 offset, Quat rotation, Vec3 s) {
  offset_ = offset;
  rotation_ = rotation;
  scale_ = s;
}

// Scales first, then rotates, then offsets, the same order as Mat4::trs.
Vec3 MeshBuilder::place(Vec3 p) const { return offset_ + rotation_ * scale(p, scale_); }

// Callers may give the corners in either winding; what matters is that inside lies behind the
// face. That point is posed with the corners, so the facing test still works under a mirroring
// scale.
void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  a = place(a), b = place(b), c = place(c), inside = place(inside);
  Vec3 n = cross(b - a, c - a);
  // The length of n is twice the area, so faces under about 5e-8 square units are dropped before
  // normalizing could divide by nearly zero.
  if (n.sqrLength() < 1e-14f) return;  // degenerate
  // Left-handed world: the plain cross product of a clockwise (front) face points out.
  if (dot(n, (a + b + c) / 3.0f - inside) < 0) {
    // Swapping two corners reverses the winding, and n is negated to match it.
    std::swap(b, c);
    n = -n;
  }
  n = n.normalized();
  // Corners are not shared between triangles, so each face keeps its own normal.
  for (Vec3 p : {a, b, c}) {
    MeshVertex v;
    v.position = p;
    v.normal = n;
    std::copy(std::begin(rgba_), std::end(rgba_), v.color);
    mesh_.vertices.push_back(v);
  }
}

// Corners must run round the edge, as the split is along a to c. If two neighbouring corners
// coincide, one half is dropped as degenerate and the other remains.
void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
  triangle(a, b, c, inside);
  triangle(a, c, d, inside);
}

void MeshBuilder::box(Vec3 c, Vec3 s) {
  Vec3 h = s * 0.5f;
  Vec3 p[8];
  // The bits of i choose the sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is +x, -y, +z.
  for (int i = 0; i < 8; ++i) p[i] = c + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
  quad(p[0], p[1], p[3], p[2], c);  // back (-z)
  quad(p[4], p[5], p[7], p[6], c);  // front (+z)
  quad(p[0], p[2], p[6], p[4], c);  // left
  quad(p[1], p[3], p[7], p[5], c);  // right
  quad(p[0], p[1], p[5], p[4], c);  // bottom
  quad(p[2], p[3], p[7], p[6], c);  // top
}

// The phase is a fraction of a turn, not radians: 0.125 turns the ring by 45 degrees. The first
// point is not repeated at the end, since loft closes the ring itself.
std::vector<Vec3> MeshBuilder::ellipse(int n, float rx, float ry, float z, float yOffset, float phase) {
  std::vector<Vec3> r;
  r.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    float a = (static_cast<float>(i) / static_cast<float>(n) + phase) * 2.0f * kPi;
    r.push_back({std::cos(a) * rx, std::sin(a) * ry + yOffset, z});
  }
  return r;
}

// Joins neighbouring rings point by point, so they need equal, non-zero counts. Fewer than two
// rings make nothing.
void MeshBuilder::loft(const std::vector<std::vector<Vec3>>& rings, bool capStart, bool capEnd) {
  if (rings.size() < 2) return;
  auto centre = [](const std::vector<Vec3>& ring) {
    Vec3 c;
    for (auto& p : ring) c += p;
    return c / static_cast<float>(ring.size());
  };
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    const auto& a = rings[r];
    const auto& b = rings[r + 1];
    // The midpoint between the two ring centres serves as the inner point, which suits sections
    // that bulge outward around it.
    Vec3 inside = (centre(a) + centre(b)) * 0.5f;
    size_t n = a.size();
    for (size_t i = 0; i < n; ++i) {
      size_t j = (i + 1) % n;
      quad(a[i], a[j], b[j], b[i], inside);
    }
  }
  auto cap = [&](const std::vector<Vec3>& ring, Vec3 inside) {
    Vec3 c = centre(ring);
    for (size_t i = 0; i < ring.size(); ++i) triangle(c, ring[i], ring[(i + 1) % ring.size()], inside);
  };
  Vec3 mid = (centre(rings.front()) + centre(rings.back())) * 0.5f;
  if (capStart) cap(rings.front(), mid);
  if (capEnd) cap(rings.back(), mid);
}

// Thickens the outline by half the thickness up and down along y. Faces fan out from the average
// point, so that point must lie on the inner side of every edge.
void MeshBuilder::slab(const std::vector<Vec3>& outline, float thickness) {
  if (outline.size() < 3) return;
  Vec3 c;
  for (auto& p : outline) c += p;
  c = c / static_cast<float>(outline.size());
  float h = thickness * 0.5f;
  size_t n = outline.size();
  Vec3 up{0, h, 0};
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    triangle(c + up, outline[i] + up, outline[j] + up, c);
    triangle(c - up, outline[i] - up, outline[j] - up, c);
    quad(outline[i] - up, outline[j] - up, outline[j] + up, outline[i] + up, c);
  }
}

void MeshBuilder::sphere(Vec3 center, float radius, int rings, int segments) {
  auto point = [&](int ring, int seg) {
    float th = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    float ph = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
    return center + Vec3{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)} * radius;
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // At the poles two corners fall together, so the first and last ring use one triangle per
      // segment. With 8 rings and 12 segments that makes 168 triangles.
      Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      if (r == 0)
        triangle(a, c, d, center);
      else if (r == rings - 1)
        triangle(a, b, c, center);
      else
        quad(a, b, c, d, center);
    }
}

void MeshBuilder::cylinder(Vec3 base, float r0, float r1, float height, int segments, bool caps) {
  Vec3 top = base + Vec3{0, height, 0};
  Vec3 inside = (base + top) * 0.5f;
  for (int s = 0; s < segments; ++s) {
    float a0 = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    float a1 = 2.0f * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
    Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    Vec3 b0 = base + d0 * r0, b1 = base + d1 * r0, t0 = top + d0 * r1, t1 = top + d1 * r1;
    // A radius of zero or less turns that end into a point, leaving a cone with one triangle per
    // segment and no cap there.
    if (r1 <= 0)
      triangle(b0, b1, top, inside);
    else if (r0 <= 0)
      triangle(base, t1, t0, inside);
    else
      quad(b0, b1, t1, t0, inside);
    if (caps && r0 > 0) triangle(base, b0, b1, inside);
    if (caps && r1 > 0) triangle(top, t0, t1, inside);
  }
}

void MeshBuilder::torus(float radius, float tube, int segments, int sides) {
  auto point = [&](int s, int k) {
    float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    float b = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
    float r = radius + std::cos(b) * tube;
    return Vec3{std::cos(a) * r, std::sin(a) * r, std::sin(b) * tube};
  };
  // The inner point is the middle of the tube, not of the whole ring: faces round the hole look
  // toward the ring's centre and would otherwise be turned the wrong way.
  auto tubeCentre = [&](int s0, int s1) {
    float a = 2.0f * kPi * (static_cast<float>(s0) + static_cast<float>(s1)) * 0.5f / static_cast<float>(segments);
    return Vec3{std::cos(a) * radius, std::sin(a) * radius, 0};
  };
  for (int s = 0; s < segments; ++s)
    for (int k = 0; k < sides; ++k)
      quad(point(s, k), point(s + 1, k), point(s + 1, k + 1), point(s, k + 1), tubeCentre(s, s + 1));
}

// ---- lookup ------------------------------------------------------------------------------

Mesh* findMesh(AssetLibrary& assets, std::string_view name) {
  if (Mesh* m = assets.find<Mesh>(name)) return m;
  auto mesh = std::make_unique<Mesh>();
  // On an unknown name the unique_ptr frees the unused mesh and the library stays as it was.
  if (!makeBuiltinMesh(name, *mesh)) return nullptr;
  mesh->computeBounds();
  return assets.add<Mesh>(std::string(name), std::move(mesh));
}

}  // namespace wf
