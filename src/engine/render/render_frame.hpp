#pragma once
// One frame as the scene renderer hands it to a backend: the views of the enabled
// cameras in depth order, each with its visible meshes and its camera-facing effects
// (particles, trails, lines) already built into triangles; the environment; the GUI.
// Backends draw it (GL) or only count it (null).
#include <cstdint>
#include <vector>

#include "core/color.hpp"
#include "core/vec3.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mat4.hpp"

namespace wf {

struct Mesh;
struct Material;
struct GuiDrawList;

struct DrawItem {
  const Mesh* mesh = nullptr;
  Color color = Color::white();
  Color emissive = Color::black();
  bool flatShading = true;
  float rim = 0;  // skylight round the silhouette (jets)
  Mat4 model;
  float nearDistance = 0;  // from the eye to the bounding sphere (0 inside it): the draw order
};

/// A vertex of the effect triangles: uv runs -1..1 across a particle (soft round edge)
/// or across a ribbon's width.
struct FxVertex {
  Vec3 position;
  float u = 0, v = 0;
  uint8_t color[4] = {255, 255, 255, 255};
};

struct FxBatch {
  bool additive = false;
  float fadeFrom = 0.55f;  // where the fade to the soft rim starts, as a share of the radius
  uint32_t first = 0;      // first vertex
  uint32_t count = 0;      // vertices (three per triangle)
  float distance = 0;      // from the camera, for back-to-front order
};

struct SeaDraw {
  Color color, deepColor;
  float level = 0, waveHeight = 0, waveLength = 1, waveSpeed = 1, extent = 1000;
};

struct ViewFrame {
  Camera* camera = nullptr;
  Mat4 view, projection, viewProjection;
  Vec3 eye, forward;
  float nearClip = 0.3f, farClip = 1000.0f;
  CameraClear clear = CameraClear::Sky;
  std::vector<DrawItem> opaque;
  std::vector<FxVertex> fx;
  std::vector<FxBatch> fxBatches;  // back to front
  bool hasSea = false;
  SeaDraw sea;
};

struct EnvironmentState {
  bool hasSky = false;
  Color skyTop{0.22f, 0.45f, 0.8f, 1}, skyHorizon{0.72f, 0.84f, 0.95f, 1}, skyGround{0.55f, 0.62f, 0.68f, 1};
  Color sunColor{1, 0.95f, 0.8f, 1};
  float sunSize = 3.0f;
  float seaAtHorizon = 0.4f;  // how much of the sea's colour the far sea keeps in the haze
  float stars = 0;
  Vec3 sunDirection{0.3f, -0.8f, 0.5f};  // the way the light travels (unit)
  Color lightColor{1, 0.96f, 0.88f, 1};
  Color ambientSky{0.42f, 0.47f, 0.56f, 1}, ambientGround{0.34f, 0.34f, 0.36f, 1};
  bool fog = false;
  Color fogColor{0.72f, 0.84f, 0.95f, 1};
  float fogStart = 300, fogEnd = 2600;
};

/// The passes of a drawn frame, as its GPU times are kept.
enum class DrawPass { Opaque, Sea, Sky, Effects, Overlays, Count };
inline constexpr int kDrawPasses = static_cast<int>(DrawPass::Count);
inline constexpr const char* kDrawPassNames[kDrawPasses] = {"opaque", "sea", "sky", "effects", "overlays"};

/// What a backend asked of the GPU for one frame (the GL backend counts them as it
/// draws; the null backend draws nothing).
struct DrawCounts {
  int drawCalls = 0;
  int triangles = 0;     // of every draw, the sea, sky, effects and overlays too
  int stateChanges = 0;  // programs, vertex arrays, blend, depth and cull switches
  int textureBinds = 0;
  /// Fragments asked for per pass, an estimate: each mesh's bounding sphere on screen,
  /// the sea below the horizon, the sky above it, every effect triangle and overlay quad.
  double pixelsShaded[kDrawPasses] = {};
  /// GPU milliseconds per pass, from timer queries a few frames old; false where the
  /// driver has none (or none has come back yet).
  bool gpuTimed = false;
  float gpuMs[kDrawPasses] = {};
};

struct RenderStats {
  int views = 0;
  int meshes = 0;     // drawn after culling, over all views
  int culled = 0;     // left out by the view frustum
  int triangles = 0;  // of meshes
  int particles = 0;
  int cloudPuffs = 0;
  int ribbons = 0;  // trails and lines
  int guiQuads = 0;
  int uiQuads = 0;
  int uiDraws = 0;   // texture changes in the UI's quads
  DrawCounts drawn;  // what the backend asked of the GPU for the last frame drawn
};

struct RenderFrame {
  int width = 1280, height = 720;
  float time = 0;              // seconds of game time, for moving water
  bool simpleShading = false;  // light meshes and sea per vertex (the low graphics quality)
  EnvironmentState environment;
  std::vector<ViewFrame> views;  // only the first `viewCount` are in use
  int viewCount = 0;
  const GuiDrawList* ui = nullptr;         // the retained-mode UI, drawn over the views
  const GuiDrawList* gui = nullptr;        // the immediate-mode GUI, drawn over that
  const GuiDrawList* uiOverGui = nullptr;  // the UI's screens over everything (Canvas.overGui)
  RenderStats stats;
};

}  // namespace wf
