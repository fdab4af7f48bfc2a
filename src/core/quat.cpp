/*
 * Builds, converts and blends rotations. A look direction becomes three basis axes and then a
 * quaternion, while reading Euler angles goes the other way, through a matrix. Turning by a
 * limited step measures the angle first, then hands a fraction of it to slerp, which falls back on
 * lerp for close rotations. Builders given a zero direction or axis return identity.
 */
#include "core/quat.hpp"

#include <cmath>

namespace wf {

namespace {

// Rotation matrix rows from a unit quaternion.
struct Mat3 {
  float m[3][3];
};

Mat3 toMatrix(const Quat& q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Quaternion from orthonormal basis columns (right, up, forward).
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // The divisor s is four times the component taken from the square root, so the branch is chosen
  // to keep s well away from zero. A half turn about y has the diagonal -1, 1, -1: the trace is
  // -1, m11 wins, s is 4 and y comes out as 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

Quat Quat::euler(Vec3 d) {
  Quat qx = angleAxis(d.x, Vec3::right());
  Quat qy = angleAxis(d.y, Vec3::up());
  Quat qz = angleAxis(d.z, Vec3::forward());
  return qy * qx * qz;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  // Vec3::normalized returns an exact zero for tiny input, so comparing with 0 is enough.
  if (n.sqrLength() == 0.0f) return identity();
  // A quaternion holds half the angle: 90 degrees about up gives y and w of about 0.707.
  float h = degrees * kDegToRad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqrLength() == 0.0f) return identity();
  Vec3 r = cross(up, f);
  if (r.sqrLength() < 1e-12f) {
    // Looking straight along the up axis: any right axis perpendicular to it will do.
    r = cross(std::fabs(f.z) < 0.9f ? Vec3::forward() : Vec3::right(), f);
  }
  r = r.normalized();
  Vec3 u = cross(f, r);
  return fromBasis(r, u, f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  if (a.sqrLength() == 0.0f || b.sqrLength() == 0.0f) return identity();
  float d = dot(a, b);
  // For opposite directions the cross product and 1 + d both vanish, leaving no axis, so any axis
  // perpendicular to a serves for the half turn. Up replaces right when a itself lies along right.
  if (d < -0.999999f) {
    Vec3 axis = cross(Vec3::right(), a);
    if (axis.sqrLength() < 1e-6f) axis = cross(Vec3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vec3 c = cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), whose ratio is the tangent of
  // the half angle, so normalizing is all that is left to do.
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::inverse() const {
  float n = dot(*this, *this);
  if (n < 1e-24f) return identity();
  return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::eulerAngles() const {
  // toMatrix assumes unit length, hence the normalizing first.
  Mat3 m = toMatrix(normalized());
  // Pitch from atan2 rather than asin: asin loses a few hundredths of a degree near +-90.
  float sx = -m.m[1][2];
  // This root is never negative, which keeps pitch within 90 degrees of level. Other angles come
  // back as an equal rotation: (120, 0, 0) reads as (60, 180, 180).
  float cx = std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1]);
  float ex = std::atan2(sx, cx);
  float ey, ez;
  if (cx > 1e-6f) {
    // Even a hair off vertical, yaw and roll are still both recoverable.
    ey = std::atan2(m.m[0][2], m.m[2][2]);
    ez = std::atan2(m.m[1][0], m.m[1][1]);
  } else {
    // Straight up or down: yaw and roll turn about the same axis, so fold roll into yaw.
    ey = std::atan2(-m.m[2][0], m.m[0][0]);
    ez = 0.0f;
  }
  return {wrapDegrees360(ex * kRadToDeg), wrapDegrees360(ey * kRadToDeg), wrapDegrees360(ez * kRadToDeg)};
}

float angleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::fabs(dot(a.normalized(), b.normalized()));
  // Rotations less than about 0.05 degrees apart count as equal.
  return d > 0.9999999f ? 0.0f : std::acos(std::min(d, 1.0f)) * 2.0f * kRadToDeg;
}

Quat lerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  float sign = dot(a, b) < 0.0f ? -1.0f : 1.0f;
  Quat r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
         a.w + (b.w * sign - a.w) * t};
  return r.normalized();
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  Quat bb = b;
  float d = dot(a, b);
  if (d < 0.0f) {
    bb = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near 1, sin(theta) approaches zero and would spoil the division below. The limit is a turn of
  // about 3.6 degrees.
  if (d > 0.9995f) return lerp(a, bb, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + bb.x * wb, a.y * wa + bb.y * wb, a.z * wa + bb.z * wb, a.w * wa + bb.w * wb}.normalized();
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = angleBetween(from, to);
  // Avoids dividing by a zero angle. Otherwise, with 90 degrees to go and a limit of 30, t is 1/3.
  if (angle == 0.0f) return to;
  return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace wf
