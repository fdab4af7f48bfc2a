#include "engine/input/window_input.hpp"

#include <algorithm>
#include <cmath>

#include "core/mathf.hpp"
#include "engine/input/device_motion.hpp"
#include "engine/input/input.hpp"

namespace wf {

namespace {

template <class T, class U>
bool has(const std::vector<T>& list, const U& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

void ActionMap::bind(std::string_view action, InputCode code) {
  if (code == kNoInput) return;
  for (Entry& e : entries)
    if (e.action == action) {
      if (!has(e.codes, code)) e.codes.push_back(code);
      return;
    }
  entries.push_back({std::string(action), {code}});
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

bool WindowInput::codeHeld(InputCode c) const { return has(codesHeld_, c); }

bool WindowInput::held(std::string_view action) const {
  for (const auto& e : map_.entries)
    if (e.action == action)
      return std::any_of(e.codes.begin(), e.codes.end(), [&](InputCode c) { return codeHeld(c); });
  return false;
}

void WindowInput::sync(Input& in) {
  for (const auto& e : map_.entries) {
    const bool now = held(e.action), was = has(actionsHeld_, e.action);
    if (now == was) continue;
    in.setKey(e.action, now);
    if (now)
      actionsHeld_.push_back(e.action);
    else
      std::erase(actionsHeld_, e.action);
  }
  // An action no longer bound at all is let go too.
  for (size_t i = 0; i < actionsHeld_.size();) {
    const std::string& a = actionsHeld_[i];
    if (std::any_of(map_.entries.begin(), map_.entries.end(),
                    [&](const ActionMap::Entry& e) { return e.action == a; })) {
      ++i;
      continue;
    }
    in.setKey(a, false);
    actionsHeld_.erase(actionsHeld_.begin() + static_cast<long>(i));
  }
}

void WindowInput::setBindings(ActionMap map, Input& in) {
  map_ = std::move(map);
  sync(in);
}

void WindowInput::press(InputCode code, bool down, Input& in) {
  if (code == kNoInput || down == codeHeld(code)) return;  // key repeats change nothing
  if (down) {
    codesHeld_.push_back(code);
    in.codePressed(code);
  } else {
    std::erase(codesHeld_, code);
  }
  sync(in);
}

void WindowInput::trigger(PadButton which, float value, Input& in) {
  const InputCode c = padCode(which);
  if (!codeHeld(c) && value > kTriggerDown) press(c, true, in);
  if (codeHeld(c) && value < kTriggerUp) press(c, false, in);
}

void WindowInput::noController(Input& in) {
  hasSensor_ = false;
  stickX_ = stickY_ = lookX_ = lookY_ = 0;
  std::erase_if(codesHeld_, isPadCode);
  sync(in);
}

void WindowInput::releaseAll(Input& in) {
  codesHeld_.clear();
  sync(in);
}

void WindowInput::apply(Input& in, float dt) {
  auto digital = [&](const char* neg, const char* pos) {
    if (!keysMakeAxes_) return 0.0f;
    return (held(pos) ? 1.0f : 0.0f) - (held(neg) ? 1.0f : 0.0f);
  };
  Last now;
  now.horizontal = clamp(digital(kSteerLeft, kSteerRight) + deadZone(stickX_), -1.0f, 1.0f);
  now.vertical = clamp(digital(kNoseUp, kNoseDown) + deadZone(stickY_), -1.0f, 1.0f);
  now.lookH = deadZone(lookX_);
  now.lookV = deadZone(lookY_);
  if (hasSensor_) {
    now.acceleration = phoneAcceleration(sensor_);
  } else {
    // Tilt keys lean the imaginary phone, and it comes back level when let go.
    auto lean = [&](float& angle, const char* neg, const char* pos) {
      float target = (held(pos) ? kTiltDegrees : 0.0f) - (held(neg) ? kTiltDegrees : 0.0f);
      angle = moveTowards(angle, target, kTiltRate * std::max(dt, 0.0f));
    };
    lean(roll_, kTiltLeft, kTiltRight);
    lean(pitch_, kTiltBack, kTiltForward);
    now.acceleration = tiltAcceleration(roll_, pitch_);
  }

  // Only what changed is written, so a value set by someone else (an input script, the
  // on-screen stick's owner) holds until the player touches that control.
  if (now.horizontal != last_.horizontal) in.setAxis("Horizontal", now.horizontal);
  if (now.vertical != last_.vertical) in.setAxis("Vertical", now.vertical);
  if (now.lookH != last_.lookH) in.setAxis("LookHorizontal", now.lookH);
  if (now.lookV != last_.lookV) in.setAxis("LookVertical", now.lookV);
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
