#pragma once
// How the window's keyboard, mouse buttons, gamepads and touch pointers become the
// engine's input. Every physical control arrives as an InputCode going down or up; the
// bindings (an ActionMap, from the player's settings) say which actions it holds, and
// each change of an action is fed to Input as a key event at once, in order, so a tap
// shorter than a frame still counts. The actions kSteerLeft .. kNoseUp make the named
// axes "Horizontal" and "Vertical" together with the left stick; the right stick is
// "LookHorizontal" / "LookVertical"; the tilt actions lean an imaginary phone when the
// pad has no motion sensor. Pure logic, no SDL, so it is testable headless;
// sdl_platform.cpp feeds it. docs/controls.md lists the default bindings.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/vec3.hpp"
#include "engine/input/input_code.hpp"

namespace wf {

class Input;

/// Which physical controls hold each action down (an action is held while any is).
struct ActionMap {
  struct Entry {
    std::string action;
    std::vector<InputCode> codes;
  };
  std::vector<Entry> entries;
  void bind(std::string_view action, InputCode code);
  bool operator==(const ActionMap&) const = default;
};

class WindowInput {
 public:
  static constexpr float kStickDeadZone = 0.15f;
  static constexpr float kTriggerDown = 0.5f;   // a trigger pressed past half way is down
  static constexpr float kTriggerUp = 0.3f;     // and up again below this
  static constexpr float kTiltDegrees = 35.0f;  // the furthest the tilt keys lean
  static constexpr float kTiltRate = 120.0f;    // degrees per second

  // The actions the axes and the tilt are made of.
  static constexpr const char* kSteerLeft = "SteerLeft";
  static constexpr const char* kSteerRight = "SteerRight";
  static constexpr const char* kNoseDown = "NoseDown";  // "Vertical" +1, as a stick pushed forward
  static constexpr const char* kNoseUp = "NoseUp";
  static constexpr const char* kTiltForward = "TiltForward";
  static constexpr const char* kTiltBack = "TiltBack";
  static constexpr const char* kTiltLeft = "TiltLeft";
  static constexpr const char* kTiltRight = "TiltRight";

  /// Whether the steering keys also make the "Horizontal" / "Vertical" axes (as well as
  /// being actions). The window leaves them out: the jet reads the keys itself and eases
  /// them in (flight/desktop_controls.hpp), so the axes are the sticks' alone.
  void setKeysMakeAxes(bool on) { keysMakeAxes_ = on; }

  /// New bindings; actions whose held state changes under them go up or down now.
  void setBindings(ActionMap map, Input& input);
  const ActionMap& bindings() const { return map_; }
  /// A key, mouse button or gamepad button went down or up.
  void press(InputCode code, bool down, Input& input);
  /// A trigger's travel (0..1): down past kTriggerDown, up again below kTriggerUp.
  void trigger(PadButton which, float value, Input& input);
  /// The left and right sticks, each axis -1..1 with y up (the platform flips SDL's y).
  void stick(float x, float y) {
    stickX_ = x;
    stickY_ = y;
  }
  void lookStick(float x, float y) {
    lookX_ = x;
    lookY_ = y;
  }
  /// A gamepad accelerometer reading in SDL's frame (m/s², +y up out of a controller
  /// lying flat, +z toward the player).
  void controllerAcceleration(Vec3 sdlMetresPerSecond2) {
    sensor_ = sdlMetresPerSecond2;
    hasSensor_ = true;
  }
  /// The last gamepad went away: whatever it held is let go.
  void noController(Input& input);
  /// The window lost the keyboard: every key and button is let go (their releases may
  /// never come).
  void releaseAll(Input& input);
  /// Writes the axes and acceleration that changed since the last call into the engine
  /// input; dt drives the tilt keys.
  void apply(Input& input, float dt);

  /// An accelerometer reading as the game reads acceleration: g units in the phone
  /// convention (x right, y up the screen, z out of it; a level phone lying face up
  /// reads (0, 0, -1)).
  static Vec3 phoneAcceleration(Vec3 sdlMetresPerSecond2);
  /// The reading of a phone rolled right edge down by `rollDegrees` and pitched top
  /// edge down by `pitchDegrees`.
  static Vec3 tiltAcceleration(float rollDegrees, float pitchDegrees);
  static float deadZone(float v);

  // ---- finger ids -----------------------------------------------------------------------
  /// The id for a new pointer: the lowest not in use (the mouse alone is 0).
  int acquireFinger();
  void releaseFinger(int id);

 private:
  bool held(std::string_view action) const;
  bool codeHeld(InputCode c) const;
  /// Feeds every action whose held state differs from what Input was last told.
  void sync(Input& input);

  ActionMap map_;
  std::vector<InputCode> codesHeld_;
  std::vector<std::string> actionsHeld_;  // as last fed to Input
  struct Last {
    float horizontal = 0, vertical = 0, lookH = 0, lookV = 0;
    Vec3 acceleration{0, 0, -1};  // what the engine input starts with
  };
  Last last_;
  float stickX_ = 0, stickY_ = 0, lookX_ = 0, lookY_ = 0;
  Vec3 sensor_;
  bool hasSensor_ = false;
  float roll_ = 0, pitch_ = 0;
  std::vector<int> fingers_;
  bool keysMakeAxes_ = true;
};

}  // namespace wf
