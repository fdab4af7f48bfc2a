#pragma once
// Scalar helpers shared by every subsystem: degrees, clamping and lerp.
#include <algorithm>
#include <cmath>

namespace wf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

inline float clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline int clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

/// a + (b - a) * t with t clamped to [0, 1].
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

/// Moves toward a target by at most maxDelta, never overshooting.
inline float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

/// Wraps an angle in degrees into [0, 360).
inline float wrapDegrees360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

/// Shortest signed difference b - a between two angles, in (-180, 180].
inline float deltaAngle(float a, float b) {
  float d = wrapDegrees360(b - a);
  return d > 180.0f ? d - 360.0f : d;
}

/// Integer half rounded toward zero, as screen and texture halves are.
inline int half(int n) { return n / 2; }

}  // namespace wf
