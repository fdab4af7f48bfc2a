#pragma once
// How the window's keyboard, gamepad and touch pointers become the engine's input:
// the named axes "Horizontal" and "Vertical", the keys "Fire", "Boost", "Weapon",
// "Camera" and "Pause", the UI's keys "UiUp", "UiDown", "UiLeft", "UiRight", "Submit"
// and "Cancel", the device acceleration, and touch finger ids. Pure logic, no
// SDL, so it is testable headless; sdl_platform.cpp feeds it. docs/controls.md lists
// the bindings.
#include <array>
#include <cstdint>
#include <vector>

#include "core/vec3.hpp"

namespace wf {

class Input;

/// The keys the game listens to, by what they do rather than where they sit.
enum class WindowKey {
  Left, Right, Up, Down,        // arrows
  A, D, W, S,                   // the same, left hand
  Space, LeftCtrl,              // Fire
  Shift,                        // Boost
  Q, Tab,                       // Weapon
  C,                            // Camera
  Escape, P,                    // Pause
  I, K, J, L,                   // tilt without a motion sensor
  Return,                       // Submit (with Space)
  Count
};

enum class PadButton { A, B, X, Y, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

class WindowInput {
 public:
  static constexpr float kStickDeadZone = 0.15f;
  static constexpr float kTiltDegrees = 35.0f;       // the furthest the tilt keys lean
  static constexpr float kTiltRate = 120.0f;         // degrees per second

  void key(WindowKey k, bool down) { keys_[static_cast<size_t>(k)] = down; }
  void button(PadButton b, bool down) { buttons_[static_cast<size_t>(b)] = down; }
  /// The left stick, each axis -1..1 with y up (the platform flips SDL's y).
  void stick(float x, float y) {
    stickX_ = x;
    stickY_ = y;
  }
  /// A gamepad accelerometer reading in SDL's frame (m/s², +y up out of a controller
  /// lying flat, +z toward the player), or none when the gamepad went away.
  void controllerAcceleration(Vec3 sdlMetresPerSecond2) {
    sensor_ = sdlMetresPerSecond2;
    hasSensor_ = true;
  }
  void noController();
  /// Writes the axes, keys and acceleration that changed since the last call into the
  /// engine input; dt drives the tilt keys.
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
  bool held(WindowKey k) const { return keys_[static_cast<size_t>(k)]; }
  bool held(PadButton b) const { return buttons_[static_cast<size_t>(b)]; }
  struct Output {
    float horizontal = 0, vertical = 0;
    std::array<bool, 11> keys{};  // Fire, Boost, Weapon, Camera, Pause, then the UI's
    Vec3 acceleration{0, 0, -1};  // what the engine input starts with
  };
  Output last_;
  std::array<bool, static_cast<size_t>(WindowKey::Count)> keys_{};
  std::array<bool, static_cast<size_t>(PadButton::Count)> buttons_{};
  float stickX_ = 0, stickY_ = 0;
  Vec3 sensor_;
  bool hasSensor_ = false;
  float roll_ = 0, pitch_ = 0;
  std::vector<int> fingers_;
};

}  // namespace wf
