#pragma once
// The battle screens. Only the failure sequence the player's death handler starts
// lives here so far.
#include "engine/scene/object.hpp"
#include "flight/battle_links.hpp"

namespace wf {

class UIManager : public Component, public BattleScreens {
 public:
  static void describe(TypeBuilder& t);

  /// The flight camera that is on now; written by the flight cameras when they switch.
  Ref<Object> activeCamera;
  /// The reloading notice; the camera shake holds still while it shows.
  Ref<Object> reloadIndicator;

  /// The level-failed sequence of the battle screens (started by the player's death).
  Sequence LevelFailedSequence();

  void setActiveCamera(Object* camera) override { activeCamera = Ref<Object>(camera); }
  Object* activeCameraObject() const override { return activeCamera.get(); }
  Object* reloadIndicatorObject() const override { return reloadIndicator.get(); }
};

}  // namespace wf
