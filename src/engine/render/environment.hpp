#pragma once
// The world around the action: terrain height fields, the sea, the sky, the sun and the
// scene's ambient light and fog.
#include <memory>

#include "core/color.hpp"
#include "engine/render/height_field.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/object.hpp"

namespace wf {

/// A height field drawn as low-poly ground and coloured by its material: the material's
/// colour on gentle low ground, its secondary colour on steep slopes and summits, sand
/// along the waterline. The grid is centred on the object. A TerrainCollider on the same
/// object that has no heights of its own is filled from this height field (put the
/// Terrain first in the object's components, or the collider is rebuilt once).
class Terrain : public RenderListed<Terrain, Renderer> {
 public:
  int resolution = 97;
  float cellSize = 20.0f;
  int seed = 1;
  float amplitude = 160.0f;
  float baseHeight = -30.0f;
  float featureSize = 700.0f;
  int octaves = 4;
  float roughness = 0.5f;
  float flatRadius = 0.0f;
  float flatHeight = 2.0f;
  Vec2 flatCenter;
  float flatBlend = 150.0f;
  float edgeDepth = 0.0f;

  static void describe(TypeBuilder& t);

  void onCreate() override;

  HeightFieldDesc desc() const;
  /// The heights, built when the component is created (also headless).
  const HeightField& heightField() const { return field_; }
  /// Builds the heights again after fields changed at run time.
  void rebuild();
  /// World height of the ground under a world point (the object may be moved and
  /// scaled, not turned).
  float groundHeight(Vec3 world) const;
  /// Upward unit normal of the ground under a world point (same limits).
  Vec3 groundNormal(Vec3 world) const;
  /// The drawn ground (local space) in square pieces of kChunkCells cells, so the
  /// renderer can leave out what is behind the camera or lost in the fog. Made on first
  /// use and again after the material or the heights change. Window only.
  static constexpr int kChunkCells = 16;
  const std::vector<std::unique_ptr<Mesh>>& chunks();

 private:
  HeightField field_;
  std::vector<std::unique_ptr<Mesh>> chunks_;
  const Material* meshMaterial_ = nullptr;
  Color meshColors_[2];
  bool meshDirty_ = true;
  bool followedByCollider_ = false;
};

/// The sea: an endless gently waving plane at the object's height, following the view.
class Sea : public RenderListed<Sea, Renderer> {
 public:
  Color color{0.14f, 0.38f, 0.58f, 1};
  Color deepColor{0.06f, 0.2f, 0.38f, 1};
  float waveHeight = 0.8f;
  float waveLength = 70.0f;
  float waveSpeed = 1.0f;
  float extent = 6000.0f;  // half the width of the drawn plane

  static void describe(TypeBuilder& t);
};

/// The sky behind everything: a gradient from the horizon up to the zenith, the haze
/// over the horizon (the fog's colour), the sun's disc and glow in the direction of the
/// scene's light and, below the horizon, the far sea in the haze (or groundColor where
/// there is no sea). `seaAtHorizon` is how much of its own colour the sea keeps there:
/// the more, the sharper the horizon. `stars` (0..1) lights a night sky.
class Sky : public Component {
 public:
  Color topColor{0.22f, 0.45f, 0.8f, 1};
  Color horizonColor{0.72f, 0.84f, 0.95f, 1};
  Color groundColor{0.55f, 0.62f, 0.68f, 1};
  Color sunColor{1.0f, 0.95f, 0.8f, 1};
  float sunSize = 3.0f;  // degrees
  float seaAtHorizon = 0.4f;
  float stars = 0.0f;

  static void describe(TypeBuilder& t);
};

/// The scene's ambient light and distance fog (from fogStart to fogEnd, eased at both
/// ends; what is fogged fades into the sky behind it).
class RenderSettings : public Component {
 public:
  Color ambientSky{0.42f, 0.47f, 0.56f, 1};
  Color ambientGround{0.34f, 0.34f, 0.36f, 1};
  bool fog = true;
  Color fogColor{0.72f, 0.84f, 0.95f, 1};
  float fogStart = 300.0f;
  float fogEnd = 2600.0f;

  static void describe(TypeBuilder& t);
};

/// A directional light (the sun) shining along its object's forward axis.
class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1.0f;

  static void describe(TypeBuilder& t);
};

}  // namespace wf
