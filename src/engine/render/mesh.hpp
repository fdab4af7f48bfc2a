#pragma once
// A triangle mesh in CPU memory: unindexed triangles (three vertices each), every vertex
// with a position, a normal and a colour. Faces keep their own vertices, so a face
// normal gives flat shading without any GPU trickery. The colour's alpha is the tint
// mask: 1 takes the material's colour, 0 keeps the vertex colour (canopy glass, nozzles).
//
// Meshes are named assets; `findMesh` also makes the built-in low-poly shapes on first
// use (see mesh_library.cpp for the names).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/color.hpp"
#include "core/quat.hpp"
#include "core/vec3.hpp"
#include "engine/data/asset_library.hpp"

namespace wf {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  uint8_t color[4] = {255, 255, 255, 255};
};

struct Mesh {
  static constexpr const char* kAssetKind = "mesh";

  std::vector<MeshVertex> vertices;  // three per triangle
  Vec3 boundsCenter;                 // bounding sphere in the mesh's own space
  float boundsRadius = 0;
  uint32_t version = 0;    // bump after changing vertices so the renderer uploads again
  uint32_t gpuHandle = 0;  // owned by the renderer backend

  Mesh() = default;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  size_t triangleCount() const { return vertices.size() / 3; }
  /// Recomputes the bounding sphere from the vertices.
  void computeBounds();
};

/// Called with a mesh's gpuHandle when it goes away, so the backend can free it.
using MeshReleaseHook = void (*)(uint32_t gpuHandle);
void setMeshReleaseHook(MeshReleaseHook hook);

/// Builds meshes face by face. Every face is turned so its normal points away from
/// the `inside` point given with it, so generators never fight winding order.
class MeshBuilder {
 public:
  explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

  /// Colour for the following faces; tint 1 takes the material colour, 0 keeps this one.
  void color(Color c, float tint = 1.0f);
  /// Places the following faces: points are turned and moved by this pose.
  void setPose(Vec3 offset, Quat rotation = Quat::identity(), Vec3 scale = Vec3::one());

  void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside);
  /// A box of `size` centred on `center`.
  void box(Vec3 center, Vec3 size);
  /// Rings of points around the z axis joined into a closed tube, capped at both ends.
  /// Every ring has the same number of points; ring i sits at its own z.
  void loft(const std::vector<std::vector<Vec3>>& rings, bool capStart = true, bool capEnd = true);
  /// A ring of n points (x, y) on an ellipse at height z.
  static std::vector<Vec3> ellipse(int n, float rx, float ry, float z, float yOffset = 0, float phase = 0);
  /// A closed convex solid from a flat outline in the xz plane extruded along y by
  /// `thickness` (wings, fins, tails). The outline is given counter-clockwise or not.
  void slab(const std::vector<Vec3>& outline, float thickness);
  /// A sphere with `rings` latitude bands and `segments` around.
  void sphere(Vec3 center, float radius, int rings, int segments);
  /// A cylinder (or cone, when one radius is 0) along y from y0 to y1.
  void cylinder(Vec3 base, float r0, float r1, float height, int segments, bool caps = true);
  /// A torus in the xy plane (facing +z): a checkpoint ring.
  void torus(float radius, float tube, int segments, int sides);

 private:
  Vec3 place(Vec3 p) const;
  Mesh& mesh_;
  uint8_t rgba_[4] = {255, 255, 255, 255};
  Vec3 offset_;
  Quat rotation_;
  Vec3 scale_{1, 1, 1};
};

/// A mesh by name: one added to the library, or a built-in shape made and added now.
/// nullptr when neither exists.
Mesh* findMesh(AssetLibrary& assets, std::string_view name);
/// The names of the built-in shapes.
const std::vector<std::string>& builtinMeshNames();
/// Makes a built-in shape; false when the name is not one.
bool makeBuiltinMesh(std::string_view name, Mesh& out);

/// Mesh fields read names through findMesh, so the built-in shapes need no registration.
template <>
struct AssetFinder<Mesh> {
  static constexpr const char* hint = "";
  static Mesh* find(AssetLibrary& assets, std::string_view name) { return findMesh(assets, name); }
};

}  // namespace wf
