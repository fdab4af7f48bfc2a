/*
 * Supplies the vector arithmetic that the quaternion code builds on. Vectors are passed and
 * returned by value, and only the compound assignments change one in place. Near-zero lengths get
 * explicit results in the functions that normalize, measure angles or step toward a point, so
 * callers can test for those results.
 */
#pragma once
// Three-component float vector. World space is left-handed: +x right, +y up, +z forward.
#include <cmath>

#include "core/mathf.hpp"

namespace wf {

struct Vec3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 left() { return {-1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 back() { return {0, 0, -1}; }

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  Vec3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  /// Unit vector in the same direction; zero for a (near) zero vector.
  Vec3 normalized() const {
    // The cut-off here is 1e-5, wider than the one in Vec2. Shorter vectors become an exact zero,
    // which Quat's builders test for.
    float l = length();
    return l > 1e-5f ? *this / l : Vec3{};
  }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters: up cross forward is right, and swapping the two gives left. Parallel vectors
// give zero.
constexpr Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
/// Component-wise product.
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
  t = clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

/// Scales a vector longer than maxLength down to it; a shorter one is kept.
inline Vec3 clampLength(Vec3 v, float maxLength) {
  // Squares are compared first, so a root is taken only when shortening. For (0, 0, 10) and a
  // limit of 4, 100 exceeds 16 and the factor 0.4 gives (0, 0, 4).
  float sq = v.sqrLength();
  if (sq > maxLength * maxLength && sq > 0.0f) return v * (maxLength / std::sqrt(sq));
  return v;
}

/// Unsigned angle between two directions in degrees, 0 when either is zero.
inline float angleBetween(Vec3 a, Vec3 b) {
  float d = std::sqrt(a.sqrLength() * b.sqrLength());
  if (d < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos returns NaN, hence the clamp.
  return std::acos(clamp(dot(a, b) / d, -1.0f, 1.0f)) * kRadToDeg;
}

inline Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float l = d.length();
  // Returning the target itself makes the last step land exactly. With a step of 3 toward z = 10,
  // z = 2 moves to 5, while z = 8 goes straight to 10. The zero test matters for a negative
  // maxDelta, where d / l would otherwise be 0 / 0.
  if (l <= maxDelta || l == 0.0f) return target;
  return current + d / l * maxDelta;
}

}  // namespace wf
