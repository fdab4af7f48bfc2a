#pragma once
// The hangar's turntable: the jets on display drift round a pivot, and while the hangar
// panel is up a finger dragged sideways spins them faster and zooms the camera in;
// letting go eases the spin back to the drift and the camera back out. The spin is
// degrees per frame, not per second.
#include "engine/scene/object.hpp"

namespace wf {

class MainMenuManager;

class MainMenu : public Component {
 public:
  /// Whose hangar panel must be up for a drag to count.
  Ref<MainMenuManager> menuManager;
  /// Gain from finger movement (pixels a frame) to spin.
  float spinScale = 5;
  /// The turn goes round this object's position, about the world's vertical.
  Ref<Object> pivot;

  static void describe(TypeBuilder& t);
  void update() override;

 private:
  float spin = 0;
};

}  // namespace wf
