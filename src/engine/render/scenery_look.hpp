#pragma once
// Makes the whole world follow the look of a scenery material. When the source
// renderer's material carries a look (a "look_*" material, look.hpp), the scene's sky,
// sun (the Light's direction, colour and strength), ambient light and fog, sea and
// cloud layers take the look's settings: at the start, and again whenever the source's
// material changes (a battle giving its scenery the level's material). A material
// without a look leaves them as they are.
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/object.hpp"

namespace wf {

struct Look;

class SceneryLook : public Component {
 public:
  /// Whose material sets the look; none: the scene's first terrain.
  Ref<Renderer> source;

  static void describe(TypeBuilder& t);

  void start() override;
  void lateUpdate() override;
  /// The look now in force (nullptr before one was applied).
  const Look* applied() const { return applied_; }

 private:
  void follow();
  const Material* seen_ = nullptr;
  bool seenOnce_ = false;
  const Look* applied_ = nullptr;
};

/// Sets the scene's sky, sun, ambient light, fog, sea and cloud layers from a look.
void applyLook(World& world, const Look& look);

}  // namespace wf
