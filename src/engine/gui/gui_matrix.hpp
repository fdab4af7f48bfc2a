#pragma once
// The GUI transformation: a 2D affine map from GUI points to screen pixels (both with
// the origin top-left, y down). Positive turns are clockwise on screen.
#include <cmath>

#include "core/mathf.hpp"
#include "core/vec2.hpp"

namespace wf {

struct GuiMatrix {
  // (x, y) -> (a x + c y + tx, b x + d y + ty)
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static GuiMatrix identity() { return {}; }
  static GuiMatrix translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  /// Scales about a pivot.
  static GuiMatrix scale(Vec2 s, Vec2 pivot) {
    return {s.x, 0, 0, s.y, pivot.x - s.x * pivot.x, pivot.y - s.y * pivot.y};
  }
  /// Turns by `degrees` about `pivot`, clockwise on screen for positive angles.
  static GuiMatrix rotation(float degrees, Vec2 pivot) {
    float s, co;
    sinCosDegrees(degrees, s, co);
    return {co, s, -s, co, pivot.x - co * pivot.x + s * pivot.y, pivot.y - s * pivot.x - co * pivot.y};
  }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// The map that applies `o` first, then this one.
  GuiMatrix operator*(const GuiMatrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  GuiMatrix inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  bool operator==(const GuiMatrix&) const = default;

  /// True when the map moves no point by more than `tolerance` pixels on a 4096-pixel screen.
  bool nearlyIdentity(float tolerance = 1e-3f) const {
    float lin = tolerance / 4096.0f;
    return std::fabs(a - 1) <= lin && std::fabs(d - 1) <= lin && std::fabs(b) <= lin && std::fabs(c) <= lin &&
           std::fabs(tx) <= tolerance && std::fabs(ty) <= tolerance;
  }
  /// Angle of the turn part in [0, 360), clockwise on screen.
  float rotationDegrees() const {
    float deg = std::atan2(b, a) * kRadToDeg;
    float r = wrapDegrees360(deg);
    return r >= 360.0f - 1e-4f || r < 1e-4f ? 0.0f : r;
  }
  /// True when the map is a pure turn (no scale or shear), possibly with a shift.
  bool rigid(float tolerance = 1e-4f) const {
    return std::fabs(a - d) <= tolerance && std::fabs(b + c) <= tolerance && std::fabs(a * a + b * b - 1) <= tolerance;
  }
  /// The point a turn leaves in place (its pivot); the origin for maps without a turn.
  Vec2 fixedPoint() const {
    float m00 = 1 - a, m01 = -c, m10 = -b, m11 = 1 - d;
    float det = m00 * m11 - m01 * m10;
    if (std::fabs(det) < 1e-8f) return {};
    return {(m11 * tx - m01 * ty) / det, (m00 * ty - m10 * tx) / det};
  }

  /// sin and cos of an angle in degrees, exact at multiples of 90.
  static void sinCosDegrees(float degrees, float& s, float& co) {
    float r = wrapDegrees360(degrees);
    if (r == 0.0f) {
      s = 0;
      co = 1;
      return;
    }
    if (r == 90.0f) {
      s = 1;
      co = 0;
      return;
    }
    if (r == 180.0f) {
      s = 0;
      co = -1;
      return;
    }
    if (r == 270.0f) {
      s = -1;
      co = 0;
      return;
    }
    double rad = static_cast<double>(r) * 3.14159265358979323846 / 180.0;
    s = static_cast<float>(std::sin(rad));
    co = static_cast<float>(std::cos(rad));
  }
};

}  // namespace wf
