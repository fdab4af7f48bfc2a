#pragma once
// A road laid over the terrain: a band `width` wide along `points` (x, z in the
// object's space; y is ignored), following the ground a little above it, with a dashed
// centre line. Bends are as sharp as the points; add points for a curve.
#include <memory>
#include <vector>

#include "engine/render/environment.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class Road : public RenderListed<Road, Renderer> {
 public:
  Ref<Terrain> terrain;  // none: the scene's first terrain
  std::vector<Vec3> points;
  float width = 9.0f;
  float lift = 0.6f;  // above the highest ground across the band
  bool centreLine = true;

  static void describe(TypeBuilder& t);

  /// The band as a mesh in the object's space, made on first use. Window only.
  const Mesh& mesh();
  /// Our material, else asphalt.
  const Material* drawMaterial() const { return material ? material : &asphalt_; }

 private:
  std::unique_ptr<Mesh> mesh_;
  Material asphalt_{.color = {0.24f, 0.25f, 0.27f, 1}};
};

}  // namespace wf
