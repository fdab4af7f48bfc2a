#pragma once
// On a HUD canvas: sizes the canvas by the player's HUD scale setting, read each frame,
// so counters, bars and buttons grow or shrink with the sights and the radar.
#include "engine/scene/object.hpp"

namespace wf {

class HudScaler : public Component {
 public:
  static void describe(TypeBuilder& t);
  void lateUpdate() override;
};

}  // namespace wf
