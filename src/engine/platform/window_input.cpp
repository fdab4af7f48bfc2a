#include "engine/platform/window_input.hpp"

#include <algorithm>
#include <cmath>

#include "core/mathf.hpp"
#include "engine/input/input.hpp"

namespace wf {

namespace {
constexpr float kStandardGravity = 9.80665f;
}

float WindowInput::deadZone(float v) {
  float a = std::fabs(v);
  if (a <= kStickDeadZone) return 0.0f;
  float s = (a - kStickDeadZone) / (1.0f - kStickDeadZone);
  return std::copysign(std::min(s, 1.0f), v);
}

Vec3 WindowInput::phoneAcceleration(Vec3 s) {
  // SDL reports the push that holds the pad up (+y for a pad lying flat); the phone
  // convention reports the pull of gravity in screen axes: x right, y toward the
  // screen's top (away from the player, SDL's -z), z out of the screen (SDL's +y).
  return Vec3{-s.x, s.z, -s.y} / kStandardGravity;
}

Vec3 WindowInput::tiltAcceleration(float rollDegrees, float pitchDegrees) {
  float r = rollDegrees * kDegToRad, p = pitchDegrees * kDegToRad;
  return {std::sin(r) * std::cos(p), std::sin(p), -std::cos(r) * std::cos(p)};
}

void WindowInput::noController() {
  hasSensor_ = false;
  stickX_ = stickY_ = 0;
  buttons_ = {};
}

void WindowInput::apply(Input& in, float dt) {
  auto digital = [&](bool neg, bool pos) { return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f); };
  float h = digital(held(WindowKey::Left) || held(WindowKey::A) || held(PadButton::DpadLeft),
                    held(WindowKey::Right) || held(WindowKey::D) || held(PadButton::DpadRight)) + deadZone(stickX_);
  float v = digital(held(WindowKey::Down) || held(WindowKey::S) || held(PadButton::DpadDown),
                    held(WindowKey::Up) || held(WindowKey::W) || held(PadButton::DpadUp)) + deadZone(stickY_);
  Output now;
  now.horizontal = clamp(h, -1.0f, 1.0f);
  now.vertical = clamp(v, -1.0f, 1.0f);
  now.keys = {held(WindowKey::Space) || held(WindowKey::LeftCtrl) || held(PadButton::A),
              held(WindowKey::Shift) || held(PadButton::B),
              held(WindowKey::Q) || held(WindowKey::Tab) || held(PadButton::X),
              held(WindowKey::C) || held(PadButton::Y),
              held(WindowKey::Escape) || held(WindowKey::P) || held(PadButton::Start),
              // The UI: arrows and the D-pad move the focus, Enter / Space / A press,
              // Esc / B cancel.
              held(WindowKey::Up) || held(PadButton::DpadUp),
              held(WindowKey::Down) || held(PadButton::DpadDown),
              held(WindowKey::Left) || held(PadButton::DpadLeft),
              held(WindowKey::Right) || held(PadButton::DpadRight),
              held(WindowKey::Return) || held(WindowKey::Space) || held(PadButton::A),
              held(WindowKey::Escape) || held(PadButton::B)};
  if (hasSensor_) {
    now.acceleration = phoneAcceleration(sensor_);
  } else {
    // Tilt keys lean the imaginary phone, and it comes back level when let go.
    auto lean = [&](float& angle, bool neg, bool pos) {
      float target = (pos ? kTiltDegrees : 0.0f) - (neg ? kTiltDegrees : 0.0f);
      angle = moveTowards(angle, target, kTiltRate * std::max(dt, 0.0f));
    };
    lean(roll_, held(WindowKey::J), held(WindowKey::L));
    lean(pitch_, held(WindowKey::K), held(WindowKey::I));
    now.acceleration = tiltAcceleration(roll_, pitch_);
  }

  // Only what changed is written, so a value set by someone else (an input script, the
  // on-screen stick's owner) holds until the player touches that control.
  static constexpr const char* kKeyNames[] = {"Fire", "Boost", "Weapon", "Camera", "Pause", "UiUp",
                                              "UiDown", "UiLeft", "UiRight", "Submit", "Cancel"};
  if (now.horizontal != last_.horizontal) in.setAxis("Horizontal", now.horizontal);
  if (now.vertical != last_.vertical) in.setAxis("Vertical", now.vertical);
  for (size_t i = 0; i < now.keys.size(); ++i)
    if (now.keys[i] != last_.keys[i]) in.setKey(kKeyNames[i], now.keys[i]);
  if (!(now.acceleration == last_.acceleration)) in.setAcceleration(now.acceleration);
  last_ = now;
}

int WindowInput::acquireFinger() {
  int id = 0;
  while (std::find(fingers_.begin(), fingers_.end(), id) != fingers_.end()) ++id;
  fingers_.push_back(id);
  return id;
}

void WindowInput::releaseFinger(int id) { std::erase(fingers_, id); }

}  // namespace wf
