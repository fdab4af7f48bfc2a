#pragma once
// Rotation quaternion (x, y, z, w). Angles are degrees. Euler angles (x, y, z) build
// Ry * Rx * Rz: z about z first, then x, then y, about the fixed axes; +x pitches the
// nose down, +y turns it right, +z raises the right wing. a * b applies b first.
#include "core/vec3.hpp"

namespace wf {

struct Quat {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  /// Rotation from Euler angles in degrees (Ry * Rx * Rz).
  static Quat euler(Vec3 degrees);
  static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
  /// Rotation of `degrees` about `axis` (left-hand rule).
  static Quat angleAxis(float degrees, Vec3 axis);
  /// Forward axis along `forward`, up axis as close to `up` as possible; identity for zero.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  /// Shortest rotation turning direction `from` onto direction `to`.
  static Quat fromToRotation(Vec3 from, Vec3 to);

  /// Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  /// The rotation undoing this one (the conjugate over the squared norm).
  Quat inverse() const;
  Quat normalized() const;

  constexpr Quat operator*(const Quat& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  /// Rotates a vector.
  constexpr Vec3 operator*(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vec3 q{x, y, z};
    Vec3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
  }
  constexpr bool operator==(const Quat&) const = default;
};

constexpr float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

/// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);
/// Normalised component-wise lerp along the shorter arc, t clamped to [0, 1].
Quat lerp(const Quat& a, const Quat& b, float t);
/// Spherical interpolation along the shorter arc, t clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
/// Turns `from` toward `to` by at most maxDegrees.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);

}  // namespace wf
