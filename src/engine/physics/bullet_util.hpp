#pragma once
// Private to src/engine/physics: conversions between the game's math types and Bullet's,
// and the tags that tell what a Bullet collision object stands for. Both use the same
// quaternion algebra, so values map one to one in the game's left-handed space.
#include <btBulletDynamicsCommon.h>

#include "core/quat.hpp"
#include "core/vec3.hpp"

namespace wf::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform pose(Vec3 p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

/// Whether Bullet's allocations go to recycled storage (bullet_memory.cpp installs it
/// before main; calling this keeps that file in every program that uses the physics).
bool bulletMemoryRecycled();

/// btCollisionObject::getUserIndex(): what its user pointer is.
enum ObjectTag : int { kTagNone = -1, kTagCollider = 1, kTagBody = 2 };

/// Broad-phase classes. Pairs form between classes whose masks name each other:
/// dynamic bodies meet everything; kinematic bodies meet dynamic bodies and triggers;
/// fixed geometry meets dynamic bodies and moving triggers; a fixed trigger meets
/// anything that moves; a trigger carried by a body meets everything.
enum FilterClass : int {
  kDynamic = 1,
  kKinematic = 2,
  kFixed = 4,
  kFixedTrigger = 8,
  kMovingTrigger = 16,
};
inline constexpr int kEverything = kDynamic | kKinematic | kFixed | kFixedTrigger | kMovingTrigger;
inline int maskOf(int filterClass) {
  switch (filterClass) {
    case kDynamic:
      return kEverything;
    case kKinematic:
      return kDynamic | kFixedTrigger | kMovingTrigger;
    case kFixed:
      return kDynamic | kMovingTrigger;
    case kFixedTrigger:
      return kDynamic | kKinematic | kMovingTrigger;
    case kMovingTrigger:
      return kEverything;
    default:
      return 0;
  }
}

}  // namespace wf::physics_detail
