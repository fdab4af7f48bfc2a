#pragma once
// Dressing spread over a terrain: trees, rocks, houses. A Scatter places `count` things
// at random (from its seed, the same every run) over a rectangle centred on its object,
// only where the ground suits them: between minHeight and maxHeight, no steeper than
// maxSlope, clear of the `keepClear` circles and at least `spacing` apart; with
// `clusters` they gather in that many clumps of about `clusterRadius` (woods). Each stands
// on the lowest ground under its footprint, sunk a little so no edge floats.
//
// What it places is either a mesh, merged into a few drawn pieces (thousands of trees
// for a handful of draws; nothing to collide with), or copies of a template made as
// children of the Scatter's object (houses with colliders and their tag), each with a
// random material from `materials` when that list is given. A copy's own mesh (on its
// root) is drawn merged with the others too: its renderer is switched off, its colliders
// and tag stay. `gridStep` lines the
// places up on a grid and turns them by quarter turns (a town's blocks).
//
// A mesh drawn without a material of its own takes the foliage colour of the terrain's
// look (look.hpp), so the woods turn with the season. Pieces farther than farDistance
// are drawn with farMesh, a plainer stand-in, when one is given.
#include <memory>
#include <vector>

#include "core/random.hpp"
#include "core/vec2.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class Scatter : public RenderListed<Scatter, Renderer> {
 public:
  Ref<Terrain> terrain;  // none: the scene's first terrain
  Mesh* mesh = nullptr;
  Mesh* farMesh = nullptr;
  float farDistance = 500.0f;
  Ref<Object> templateObject;
  std::vector<Material*> materials;
  int count = 100;
  int seed = 1;
  Vec2 area{1000, 1000};  // x by z, centred on the object
  float minHeight = 4.0f;
  float maxHeight = 1000.0f;
  float maxSlope = 0.3f;  // 1 - the ground normal's y
  float spacing = 0.0f;
  float gridStep = 0.0f;
  int clusters = 0;
  float clusterRadius = 120.0f;
  std::vector<Vec3> keepClear;  // [x, z, radius], in the object's space
  float footprint = 0.0f;       // radius tested for the lowest ground; 0: from the mesh or 5
  Vec2 scaleRange{0.8f, 1.3f};
  Vec2 heightRange{1.0f, 1.0f};  // extra scale along y
  float sink = 0.3f;
  float chunkSize = 400.0f;
  float drawDistance = 1400.0f;  // pieces farther than this are left out

  static void describe(TypeBuilder& t);

  struct Placement {
    Vec3 position;  // in the object's space
    float yaw = 0;  // degrees
    Vec3 scale{1, 1, 1};
    float shade = 1;              // colour variation of merged meshes
    Color tint = Color::white();  // a copy's material colour, baked into the merged mesh
  };

  void start() override;
  /// Where things stand (filled at the start, headless too).
  const std::vector<Placement>& placements() const { return placed_; }
  /// A square piece of chunkSize: the merged mesh, and its far stand-in (or none).
  struct Chunk {
    std::unique_ptr<Mesh> near, far;
  };
  /// The pieces, and the material they draw with. Made on first use and again after the
  /// meshes change. Window only.
  const std::vector<Chunk>& chunks();
  const Material* drawMaterial() const { return &drawMaterial_; }

 private:
  void place();
  void makeCopies();
  std::vector<Placement> placed_;
  std::vector<Chunk> chunks_;
  const Mesh* copyMesh_ = nullptr;  // the copies' own mesh, drawn merged
  const Mesh* chunkMesh_ = nullptr;
  const Mesh* chunkFarMesh_ = nullptr;
  bool chunksMade_ = false;
  Material drawMaterial_;
};

}  // namespace wf
