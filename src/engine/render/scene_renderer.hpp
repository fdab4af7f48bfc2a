#pragma once
// Turns the live scene into a RenderFrame and hands it to a backend: the enabled
// cameras in depth order, each with the meshes inside its view (culled by frustum and
// by fog), the terrain, the sea, and its particles, trails and lines as camera-facing
// triangles sorted back to front. The frame's storage is kept between frames, so a
// steady scene renders without allocating.
#include "engine/render/render_backend.hpp"
#include "engine/render/render_frame.hpp"

namespace wf {

class World;
struct GuiDrawList;

/// The player's picture settings: how far the view reaches (a factor on the scene's fog
/// distances, which also bound what is drawn) and what share of particles is drawn.
struct RenderQuality {
  float drawDistance = 1.0f;   // 0.1 .. 1
  int particleStride = 1;      // every n-th particle of a system
  bool simpleShading = false;  // meshes and sea lit per vertex, not per pixel
  bool operator==(const RenderQuality&) const = default;
};

class SceneRenderer {
 public:
  void setQuality(RenderQuality q) { quality_ = q; }
  const RenderQuality& quality() const { return quality_; }
  /// Builds the frame for a width x height pixel view of the world, with the UI's and
  /// the GUI's quads to draw over it, and the UI's screens that go over the GUI.
  const RenderFrame& build(World& world, int width, int height, const GuiDrawList* gui = nullptr,
                           const GuiDrawList* ui = nullptr, const GuiDrawList* uiOverGui = nullptr);
  /// Builds the frame, draws it with the backend, and leaves the last camera drawn as
  /// the world's Camera::current().
  void render(World& world, RenderBackend& backend, int width, int height, const GuiDrawList* gui = nullptr,
              const GuiDrawList* ui = nullptr, const GuiDrawList* uiOverGui = nullptr);
  /// Draws the frame built last with the backend (render() is build() then draw()).
  void draw(RenderBackend& backend);
  const RenderFrame& frame() const { return frame_; }

 private:
  void buildView(World& world, Camera& camera, ViewFrame& view);
  RenderFrame frame_;
  RenderQuality quality_;
  World* world_ = nullptr;  // the world the frame was built from
  std::vector<Camera*> cameras_;
  std::vector<FxVertex> sorted_;
  std::vector<FxBatch> merged_;
  std::vector<std::pair<float, int>> puffOrder_;
};

}  // namespace wf
