#pragma once
// The battle screens. Only the failure sequence the player's death handler starts
// lives here so far.
#include "engine/scene/object.hpp"

namespace wf {

class UIManager : public Component {
 public:
  static void describe(TypeBuilder& t);

  /// The flight camera that is on now; written by the flight cameras when they switch.
  Ref<Object> activeCamera;
  /// The reloading notice; the camera shake holds still while it shows.
  Ref<Object> reloadIndicator;

  /// The level-failed sequence of the battle screens (started by the player's death).
  Sequence LevelFailedSequence();
};

}  // namespace wf
