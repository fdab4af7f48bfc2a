#pragma once
// The jet's attitude as a pilot reads it off a horizon: bank (positive with the right
// wing down, ±180 upside down), pitch (positive with the nose above the horizon) and
// heading (0 along world +z, positive turning right). Shared by the desktop flying aids
// and the HUD's attitude cues.
#include <cmath>

#include "core/mathf.hpp"
#include "core/quat.hpp"

namespace wf {

struct Attitude {
  float bank = 0, pitch = 0, heading = 0;  // degrees
};

inline Attitude attitudeOf(const Quat& q) {
  const Vec3 right = q * Vec3::right(), up = q * Vec3::up(), nose = q * Vec3::forward();
  Attitude a;
  a.bank = std::atan2(-right.y, up.y) * kRadToDeg;
  a.pitch = std::asin(clamp(nose.y, -1.0f, 1.0f)) * kRadToDeg;
  a.heading = std::atan2(nose.x, nose.z) * kRadToDeg;
  return a;
}

}  // namespace wf
