/*
 * Builds the renderer's transforms and applies them to points, directions and homogeneous vectors.
 * Matrices multiply column vectors from the right, so in a product the rightmost matrix acts
 * first: projection * view * model takes a mesh point to clip space. The factories write model,
 * camera, perspective and GUI matrices, and inverse undoes any of them that is not singular.
 * Nothing here divides by w; after a perspective matrix that is left to the caller or the GPU.
 */
#pragma once
// 4x4 float matrix for the renderer, column-major as OpenGL takes it (m[column * 4 + row]).
// View space is left-handed like the world: x right, y up, z forward (into the screen).
#include <cmath>

#include "core/quat.hpp"
#include "core/vec3.hpp"

namespace wf {

// Homogeneous vector: w = 1 makes a position that translation moves, w = 0 a direction that it
// does not.
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

// Starts as the identity, so a factory need write only the elements that differ from it, unless it
// clears the matrix first as perspective does.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }

  // Takes row first, as in written maths, although storage runs down the columns: at(0, 3), the x
  // translation, is m[12]. Indices are not checked and must be 0..3.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  // Row of this times column of b, so (A * B) * v equals A * (B * v): b is applied first. Swapping
  // the operands changes the result.
  Mat4 operator*(const Mat4& b) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(row, k) * b.at(k, c);
        r.at(row, c) = s;
      }
    return r;
  }
  Vec4 operator*(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
  }
  // Treats p as having w = 1 and drops the resulting w, so it is right for affine matrices such as
  // trs and view. For a perspective matrix use the Vec4 product and divide by w.
  Vec3 transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  // Ignores the translation column, as suits directions. Scale still applies, so lengths can
  // change, and under uneven scale a normal does not stay perpendicular to its surface.
  Vec3 transformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
  }

  /// Translation, rotation, then scale applied first: T * R * S.
  static Mat4 trs(Vec3 t, Quat q, Vec3 s) {
    // The columns are the images of the three axes: scale along the axis first, then rotate. With
    // no rotation, scale 2 and t = (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
    Vec3 x = q * Vec3{s.x, 0, 0};
    Vec3 y = q * Vec3{0, s.y, 0};
    Vec3 z = q * Vec3{0, 0, s.z};
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z, r.m[15] = 1;
    return r;
  }
  /// The world-to-view matrix of a camera at `position` turned by `rotation`.
  static Mat4 view(Vec3 position, Quat rotation) {
    Quat inv = rotation.inverse();
    Vec3 x = inv * Vec3{1, 0, 0}, y = inv * Vec3{0, 1, 0}, z = inv * Vec3{0, 0, 1};
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
    // The camera's move is undone before its turn, so the offset itself must go through the
    // inverse rotation. An unturned camera at z = 10 sees a point at z = 15 at view z = 5, in
    // front of it.
    Vec3 t = inv * (-position);
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z, r.m[15] = 1;
    return r;
  }
  /// Perspective projection for a left-handed view space looking along +z; depth maps
  /// near..far to -1..1 and clip w is the view-space z.
  static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    // The angle is the vertical one, since only x is divided by aspect; 90 degrees gives f = 1.
    // The angle must lie between 0 and 180, aspect must not be 0, and nearZ and farZ must differ.
    float f = 1.0f / std::tan(fovYDegrees * 0.5f * 3.14159265f / 180.0f);
    Mat4 r;
    for (float& v : r.m) v = 0;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // With the next line this gives clip z = -nearZ at the near plane and farZ at the far one;
    // divided by w, which equals view z, they become -1 and 1.
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    r.at(3, 2) = 1.0f;
    return r;
  }
  /// Pixels to clip space: x 0..width left to right, y 0..height top to bottom.
  static Mat4 guiOrtho(float width, float height) {
    Mat4 r;
    r.at(0, 0) = 2.0f / width;
    // Negative because pixel y grows downward and clip y upward: at height 600, y = 0 gives 1, y =
    // 300 gives 0 and y = 600 gives -1.
    r.at(1, 1) = -2.0f / height;
    r.at(0, 3) = -1.0f;
    r.at(1, 3) = 1.0f;
    return r;
  }
  /// General inverse (cofactors); the identity when singular.
  Mat4 inverse() const;
};

inline Mat4 Mat4::inverse() const {
  const float* a = m;
  float inv[16];
  // The sixteen entries are the transposed cofactors, undivided as yet. The source is read
  // throughout, so results go to a separate array.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  // Expands along the first column, reusing the four cofactors already in the first row of inv.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // The limit is absolute, so very small scales count as singular too: a uniform scale of 1e-7 has
  // determinant 1e-21 and yields the identity.
  if (std::fabs(det) < 1e-20f) return r;
  float invDet = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
  return r;
}

}  // namespace wf
