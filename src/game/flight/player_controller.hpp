#pragma once
// The player's controls on the player's jet: each frame turns tilt, the virtual
// joystick or the invisible touch pad into flight commands, applies the throttle band
// and boost and the engine sound's pitch, and fires while the fire control is held.
// The battle screens drive its public operations; a debug overlay can be switched on.
#include "engine/scene/object.hpp"
#include "flight/touch_area.hpp"

namespace wf {

class FlightSystem;
class FlightView;
class DesktopControls;
struct GuiSkin;

class PlayerController : public Component {
 public:
  bool joystickControl = false;
  bool controlsEnabled = true;
  bool simpleControl = false;
  bool tiltControl = false;
  /// Steer by the keys and the captured mouse (DesktopControls switches it on when a
  /// steering key goes down or the mouse is captured, off when the stick or the pad is
  /// used). Takes the place of the joystick and the pad, not of tilt.
  bool keyboardControl = false;
  float sensitivity = 5;
  GuiSkin* debugSkin = nullptr;
  bool showDebugButtons = false;

  static void describe(TypeBuilder& t);

  void start() override;
  void update() override;
  void onGui() override;

  void StartShoot() { firing = true; }
  void EndShoot() { firing = false; }
  void IncreaseSpeed() { boosting = true; }
  void NormalSpeed() { boosting = false; }
  void ChangeWeapons();
  void SwitchCamera();

  bool isFiring() const { return firing; }
  bool isBoosting() const { return boosting; }
  const TouchArea& steeringPad() const { return steerPad; }
  const TouchArea& throttle() const { return throttleBand; }
  /// Puts the throttle where a touch at that place of the band would (0..1): the keys'
  /// throttle and the band's are one.
  void SetThrottle(float amount);
  /// The joystick scheme's steering with these axes (x "Horizontal", y "Vertical").
  void ApplyStick(Vec2 axes);

 private:
  void ApplyFlightInput();
  void ApplyJoystickInput();
  float steeringGain();

  Ref<FlightSystem> flight;
  Ref<FlightView> flightView;
  Ref<DesktopControls> desktop;
  TouchArea steerPad;
  TouchArea throttleBand;
  bool savedSnapVelocity = false;
  bool firing = false;
  bool boosting = false;
};

}  // namespace wf
