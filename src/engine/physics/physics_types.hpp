#pragma once
// Value types of the physics facility: force modes, contacts, collisions, ray hits and
// layer masks. No Bullet type appears here or in any other public physics header.
#include <cstdint>

#include "core/vec3.hpp"
#include "engine/data/enum_names.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class Collider;
class Rigidbody;

/// How a force or torque acts on a body (dt the physics step, m the mass, I the inertia).
enum class ForceMode {
  Force,           // acts for the next step: dv = F * dt / m (the default)
  Acceleration,    // acts for the next step ignoring mass: dv = a * dt
  Impulse,         // at once: dv = J / m
  VelocityChange,  // at once: dv = v
};

template <>
struct EnumNames<ForceMode> {
  static constexpr const char* names[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
};

/// Layer masks for queries: bit n selects objects of layer n.
inline constexpr uint32_t kAllLayers = 0xffffffffu;
/// What ray casts see unless told otherwise: every layer except "Ignore Raycast".
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

struct ContactPoint {
  Vec3 point;               // world position, on the surface of the other collider
  Vec3 normal;              // unit, pointing from the other collider toward this one
  float separation = 0.0f;  // negative while the two overlap
};

/// What a component learns about a new contact in onCollisionEnter. The pointers stay
/// valid for the duration of the call (nothing is freed before the end of the frame).
struct Collision {
  static constexpr int kMaxContacts = 4;

  Collider* thisCollider = nullptr;   // the receiver's own collider that was touched
  Collider* otherCollider = nullptr;  // the other party's collider
  Rigidbody* otherBody = nullptr;     // the other party's rigid body, or null for static geometry
  /// The object of the other party's rigid body, or of its collider when it has none.
  Object* otherObject = nullptr;
  /// This party's velocity minus the other's, both as they were before the step.
  Vec3 relativeVelocity;
  int contactCount = 0;
  ContactPoint contacts[kMaxContacts];
};

/// The first thing a ray met.
struct RaycastHit {
  Vec3 point;
  Vec3 normal;            // unit surface normal at the hit, facing the ray's origin side
  float distance = 0.0f;  // from the ray's origin
  Collider* collider = nullptr;
  Object* object = nullptr;        // the object carrying the collider hit
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, or null
};

}  // namespace wf
