#pragma once
// A simulated body. Its colliders are those on its own object and on descendants that
// carry no body of their own; without any it still moves (under gravity, forces) but
// touches nothing.
//
// Pose: the object's transform is the truth between steps. The body starts where its
// object is; moving the object (or calling setPosition / setRotation) teleports the
// body before the next step; after each step a dynamic body's pose is written back to
// its object. A kinematic body follows its object and pushes dynamic bodies aside.
// `velocity` and `angularVelocity` given in data are what the body starts moving with
// (a copy of a moving object starts with its source's); --watch reads them as the
// body's velocities after each step.
//
// Units: velocity in units per second, angular velocity in radians per second (axis
// times rate, left-hand rule like every rotation of the game), mass in mass units.
#include <memory>
#include <vector>

#include "core/quat.hpp"
#include "core/vec3.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/object.hpp"

class btRigidBody;
class btCompoundShape;
class btEmptyShape;

namespace wf {

class PhysicsWorld;
class Collider;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  static void describe(TypeBuilder& t);

  void onEnable() override;
  void onDisable() override;

  // ---- settings (read from data; change them through the setters at run time) -------
  float mass() const { return mass_; }
  void setMass(float m);
  /// Linear drag: each step the velocity is divided by (1 + drag * dt).
  float drag() const { return drag_; }
  void setDrag(float d);
  /// Angular drag, the same law for the angular velocity.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool on);
  /// Swept-sphere continuous collision, for small fast bodies that could pass through
  /// thin geometry within one step.
  bool continuousCollision() const { return continuousCollision_; }
  void setContinuousCollision(bool on);
  /// A small fast body (a round, a missile): the engine moves it itself, as a sphere
  /// swept along its step against every other collider, instead of through the solver.
  /// It raises the same contact and trigger entries, never passes through anything,
  /// and takes effect for a dynamic body whose shape is one collider on its own object.
  bool projectile() const { return projectile_; }
  void setProjectile(bool on);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);
  /// Angular speed limit in radians per second (applied after each step and force).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float w) { maxAngularVelocity_ = w; }

  // ---- state --------------------------------------------------------------------------
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  /// Radians per second.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  /// The body's pose is its object's world pose.
  Vec3 position() const;
  Quat rotation() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);

  // ---- forces -------------------------------------------------------------------------
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// A force given in the body's own axes.
  void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// Torque in world axes (radians: a VelocityChange torque adds to the angular velocity).
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Force through the centre of mass, pushing away from a point: its strength falls
  /// linearly from `force` at the centre to zero at `radius` and is zero beyond it
  /// (radius 0: full strength at any distance). The push acts as if from a centre
  /// lowered by `upwardsModifier`, which lifts bodies at the side. Distance is measured
  /// from the centre to the body's position.
  void addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  /// The colliders that make up the body's shape, in child-index order.
  const recycled::Vector<Collider*>& colliders() const { return colliders_; }
  /// In the physics world (enabled, active, and the world has built it).
  bool inWorld() const { return inWorld_; }

 private:
  friend class PhysicsWorld;
  friend class Collider;

  void ensureBody();
  void applyMassProps();
  void applyFlags();
  void applyPending(float dt);
  PhysicsWorld* physics() const;

  // tuning
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool continuousCollision_ = false;
  bool projectile_ = false;
  bool freezeRotation_ = false;
  float maxAngularVelocity_ = 7.0f;

  // The starting velocities (data), then mirrors of the body's, refreshed after every
  // step for --watch
  Vec3 watchVelocity_;
  Vec3 watchAngularVelocity_;

  // engine side
  PhysicsWorld* world_ = nullptr;  // set while registered
  // The body and its empty shape in recycled storage, like the component: rounds come and go.
  recycled::UniquePtr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  recycled::UniquePtr<btEmptyShape> empty_;
  recycled::Vector<Collider*> colliders_;
  int listIndex_ = -1;  // slot in the world's body list
  bool inWorld_ = false;
  bool swept_ = false;        // moved by the swept path, not in the Bullet world
  int sweptIndex_ = -1;       // slot in the world's swept list
  int snapshotSlot_ = -1;     // slot in the swept path's last snapshot
  float sweptRadius_ = 0.0f;  // the sphere it sweeps, measured when built
  Vec3 sweptOffset_;
  bool shapeDirty_ = false;                  // listed for building
  bool pendingListed_ = false;               // queued for force application this step
  Vec3 pendingForce_, pendingAcceleration_;  // act in the next step
  Vec3 pendingTorque_, pendingAngularAcceleration_;
  Vec3 syncedPosition_;  // object pose as last seen by the world
  Quat syncedRotation_;
  uint64_t syncedStamp_ = 0;  // the object's pose stamp when synced (Object::poseStamp)
  Vec3 preStepVelocity_;
  Vec3 prePosition_;  // pose at the start of the step
  Quat preRotation_;
};

}  // namespace wf
