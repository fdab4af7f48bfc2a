#pragma once
// Keys, gamepad buttons and the mouse on the player's jet: the "Fire", "Boost", "Weapon"
// and "Camera" actions call the same controller operations as the battle's on-screen
// buttons (in a battle those buttons carry the keys themselves, as hotkeys, so these
// controls leave the actions to them); "ThrottleUp" / "ThrottleDown" move the throttle
// the throttle band sets; with the player's mouse flying setting on, the nose steers
// toward the mouse pointer through the flight model's target steering. Moving the
// "Horizontal"/"Vertical" axes from keys or a stick switches to the joystick scheme; a
// finger put down on the steering pad (not on a button over it) switches back.
#include "engine/scene/object.hpp"

namespace wf {

class PlayerController;
class FlightSystem;

class DesktopControls : public Component {
 public:
  /// Let the axes and the pad choose the steering scheme.
  bool switchSchemes = true;
  /// How far the keys move the throttle in a second (0..1 is the whole band).
  float throttleRate = 0.6f;
  /// How far ahead of the jet the mouse picks the point to steer for (world units).
  float mouseAimDistance = 300;

  static void describe(TypeBuilder& t);
  void start() override;
  void update() override;

 private:
  void steerByMouse(PlayerController& pc);

  Ref<PlayerController> controller;
  Ref<FlightSystem> flight;
  bool mouseSteering = false;
};

}  // namespace wf
