#pragma once
// Keys and gamepad buttons on the player's jet: the "Fire", "Boost", "Weapon" and
// "Camera" actions call the same controller operations as the battle's on-screen
// buttons. In a battle those buttons carry the keys themselves (their hotkeys), so
// these controls leave the actions to them. Moving the "Horizontal"/"Vertical" axes from keys or a stick switches to
// the joystick scheme; a finger put down on the steering pad switches back.
#include "engine/scene/object.hpp"

namespace wf {

class PlayerController;

class DesktopControls : public Component {
 public:
  /// Let the axes and the pad choose the steering scheme.
  bool switchSchemes = true;

  static void describe(TypeBuilder& t);
  void start() override;
  void update() override;

 private:
  Ref<PlayerController> controller;
};

}  // namespace wf
