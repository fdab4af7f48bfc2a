#pragma once
// The jet's head-up display. For now it carries the list of cameras mounted on the
// jet, which the player's jet registers with the flight cameras; the markers, horizon
// and pitch ladder come with the HUD.
#include <vector>

#include "engine/scene/object.hpp"

namespace wf {

class Camera;

class Indicator : public Component {
 public:
  /// Cameras mounted on the jet (cockpit view and the like), in switching order.
  std::vector<Ref<Object>> mountedCameras;

  static void describe(TypeBuilder& t);
};

}  // namespace wf
