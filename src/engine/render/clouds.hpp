#pragma once
// A layer of clouds a jet can fly through: soft camera-facing puffs, grouped into
// clouds, scattered over a square tile that repeats round the viewer, so the layer has
// no edge wherever the jet goes. Nothing collides with them. The layer sits at its
// object's height and drifts with the wind; puffs fade out as the camera comes close,
// so flying into one is a soft pass rather than a pop.
#include <vector>

#include "core/color.hpp"
#include "core/vec3.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/object.hpp"

namespace wf {

struct CloudPuff {
  Vec3 offset;  // from its cloud's centre
  float size = 1;
};

struct Cloud {
  Vec3 center;  // in the tile, from the layer's origin
  float radius = 0;
  int firstPuff = 0, puffCount = 0;
};

class CloudLayer : public RenderListed<CloudLayer, Renderer> {
 public:
  int seed = 1;
  int clouds = 40;     // per tile
  float cover = 1.0f;  // share of those clouds made (a look's weather scales it)
  int puffsPerCloud = 6;
  float tileSize = 5000.0f;  // the pattern repeats every tileSize along x and z
  float cloudSize = 260.0f;  // width of a cloud
  float puffSize = 120.0f;
  float thickness = 60.0f;                   // spread of the cloud centres in height
  Color color{1, 1, 1, 0.85f};               // sunlit tops; alpha is the opacity
  Color shadeColor{0.72f, 0.76f, 0.84f, 1};  // undersides
  Vec3 wind{6, 0, 2};                        // drift, m/s

  static void describe(TypeBuilder& t);

  /// The clouds of one tile, made on first use and again after the shape fields change.
  const std::vector<Cloud>& cloudList();
  const std::vector<CloudPuff>& puffs() {
    cloudList();
    return puffs_;
  }
  /// Where the centre of a cloud is drawn for a viewer at `eye` at game time `time`:
  /// the copy of the tile nearest the viewer. `edge` is 0 at the viewer and 1 at the
  /// tile's border, where clouds fade out before they jump to the far side.
  Vec3 placeCloud(const Cloud& c, Vec3 eye, float time, float& edge) const;

 private:
  struct Shape {
    int seed, clouds, puffsPerCloud;
    float cover;
    float tileSize, cloudSize, puffSize, thickness;
    bool operator==(const Shape&) const = default;
  };
  Shape shape() const { return {seed, clouds, puffsPerCloud, cover, tileSize, cloudSize, puffSize, thickness}; }
  Shape built_{};
  bool madeOnce_ = false;
  std::vector<Cloud> clouds_;
  std::vector<CloudPuff> puffs_;
};

}  // namespace wf
