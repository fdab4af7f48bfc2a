/*
 * Keeps a body's settings on the component and mirrors them into a Bullet body that is created on
 * first need, at enabling or at the first velocity or force. Setters store their value and, where
 * Bullet has to know it, push the whole state again through applyMassProps or applyFlags. Forces
 * take two routes: impulses and velocity changes alter the Bullet velocity at once, while
 * continuous forces add up in the pending sums until applyPending turns them into a velocity
 * change for one step. The world pointer is null outside a world, so code that registers or
 * rebuilds checks it first.
 */
#include "engine/physics/rigidbody.hpp"

#include <cmath>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/bullet_util.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"

namespace wf {

void Rigidbody::describe(TypeBuilder& t) {
  t.name("Rigidbody");
  t.onePerObject();
  t.cost<Rigidbody>(Cost::Bodies, [](const Rigidbody&) { return uint64_t{1}; });
  t.field("mass", &Rigidbody::mass_);
  t.field("drag", &Rigidbody::drag_);
  t.field("angularDrag", &Rigidbody::angularDrag_);
  t.field("useGravity", &Rigidbody::useGravity_);
  t.field("isKinematic", &Rigidbody::isKinematic_);
  t.field("continuousCollision", &Rigidbody::continuousCollision_);
  t.field("projectile", &Rigidbody::projectile_);
  t.field("freezeRotation", &Rigidbody::freezeRotation_);
  t.field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
  // Set in data, the velocities the body starts with; then what it moves at.
  t.field("velocity", &Rigidbody::watchVelocity_);
  t.field("angularVelocity", &Rigidbody::watchAngularVelocity_);
}

using namespace physics_detail;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_) world_->removeBody(*this);
}

PhysicsWorld* Rigidbody::physics() const { return world_; }

// The Bullet body has to exist before the world receives the component, hence ensureBody comes
// before addBody. Without a Bullet world on the engine, the component stays inert.
void Rigidbody::onEnable() {
  PhysicsWorld* w = PhysicsWorld::of(*this);
  if (!w) return;
  // One body per object: a second one (data files are refused it; only code can add it)
  // stays out of the physics world, or the two would take the colliders from each other.
  if (Rigidbody* first = w->bodyOn(object()); first && first != this) {
    engine().log().notice("physics: object '" + object().path() +
                          "' has a Rigidbody already; the second one is ignored");
    return;
  }
  ensureBody();
  w->addBody(*this);
}

void Rigidbody::onDisable() {
  if (world_) world_->removeBody(*this);
}

// Does nothing once a body exists, so callers may use it freely. The body starts on an empty
// shape, and its unit inertia is only a placeholder that applyMassProps replaces below.
void Rigidbody::ensureBody() {
  if (body_) return;
  empty_ = recycled::makeUnique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, empty_.get(), btVector3(1, 1, 1));
  // Bullet's own damping stays off because drag_ and angularDrag_ follow a different law, division
  // by (1 + drag * dt).
  info.m_linearDamping = 0;
  info.m_angularDamping = 0;
  body_ = recycled::makeUnique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(kTagBody);
  applyMassProps();
  applyFlags();
  // The velocities given in data (or carried over from the object copied).
  body_->setLinearVelocity(toBt(watchVelocity_));
  body_->setAngularVelocity(toBt(freezeRotation_ ? Vec3{} : clampLength(watchAngularVelocity_, maxAngularVelocity_)));
}

// Ends in applyFlags because setMassProps changes the static flag for a mass of zero, and because
// Bullet turns the gravity acceleration into a force using the mass set here.
void Rigidbody::applyMassProps() {
  if (!body_) return;
  if (isKinematic_) {
    body_->setMassProps(0, btVector3(0, 0, 0));
  } else {
    // Bullet takes mass 0 to mean immovable, so a zero, negative or NaN mass becomes a tiny
    // positive one and the body stays dynamic.
    float m = mass_ > 1e-7f ? mass_ : 1e-7f;
    btVector3 inertia(0, 0, 0);
    btCollisionShape* s = body_->getCollisionShape();
    // The empty shape is left out because Bullet does not support computing an inertia for it.
    if (s && s->getShapeType() != EMPTY_SHAPE_PROXYTYPE) s->calculateLocalInertia(m, inertia);
    // A body without shape (or a flat one) still turns: fall back to a small sphere's.
    float fallback = 0.1f * m;
    // An inertia of zero would become an inverse of zero, and torque could never turn that axis.
    // The fallback equals a solid sphere of radius 0.5: 0.4 * m * 0.25 = 0.1 * m, so mass 2 gives
    // 0.2. The negated test catches NaN as well.
    for (int i = 0; i < 3; ++i)
      if (!(inertia[i] > 1e-9f)) inertia[i] = fallback;
    body_->setMassProps(m, inertia);
  }
  body_->updateInertiaTensor();
  applyFlags();
}

// Derives every flag afresh from the settings, so it can be repeated after any change. It must
// follow a change of mass or shape, since gravity and the swept radius depend on them.
void Rigidbody::applyFlags() {
  if (!body_) return;
  int flags =
      body_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body_->setCollisionFlags(flags);
  // The body never falls asleep, so velocities set from code act without waking it.
  body_->setActivationState(DISABLE_DEACTIVATION);
  // No gyroscopic term; gravity is set per body so the world's never overrides it.
  body_->setFlags(BT_DISABLE_WORLD_GRAVITY);
  // A body not yet registered has no world to ask and uses the default gravity of PhysicsSettings.
  Vec3 g = world_ ? world_->gravity() : Vec3{0.0f, -9.81f, 0.0f};
  body_->setGravity(useGravity_ && !isKinematic_ ? toBt(g) : btVector3(0, 0, 0));
  body_->setAngularFactor(freezeRotation_ ? 0.0f : 1.0f);
  body_->setDamping(0, 0);
  if (continuousCollision_ && !isKinematic_) {
    // The swept sphere must fit inside the shape, or it would stop the body early.
    btVector3 lo, hi;
    body_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    // A box with half extents 0.5, 0.1 and 1 gets r = 0.1 and is swept once it moves further than
    // that in a step. The floor of 0.01 matters because a threshold of 0 switches the sweep off.
    float r = std::fmax(std::fmin(half.x(), std::fmin(half.y(), half.z())), 0.01f);
    body_->setCcdMotionThreshold(r);
    body_->setCcdSweptSphereRadius(r);
  } else {
    body_->setCcdMotionThreshold(0);
    body_->setCcdSweptSphereRadius(0);
  }
}

// ---- settings --------------------------------------------------------------------------

void Rigidbody::setMass(float m) {
  mass_ = m;
  applyMassProps();
}

void Rigidbody::setDrag(float d) { drag_ = d; }
void Rigidbody::setAngularDrag(float d) { angularDrag_ = d; }

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  applyFlags();
}

void Rigidbody::setKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  applyMassProps();
  // The body changes broad-phase class: take it out and build it again.
  if (world_) {
    world_->releaseBodyShape(*this);
    world_->markBodyDirty(*this);
  }
}

void Rigidbody::setContinuousCollision(bool on) {
  continuousCollision_ = on;
  applyFlags();
}

// The flag chooses between the swept path and Bullet's solver, so a real change drops the built
// shape and queues a rebuild; repeating the current value costs nothing.
void Rigidbody::setProjectile(bool on) {
  if (projectile_ == on) return;
  projectile_ = on;
  if (world_) {
    world_->releaseBodyShape(*this);
    world_->markBodyDirty(*this);
  }
}

void Rigidbody::setFreezeRotation(bool on) {
  freezeRotation_ = on;
  applyFlags();
  // The zero angular factor only blocks new spin; what the body already has must be cleared here.
  if (on && body_) body_->setAngularVelocity(btVector3(0, 0, 0));
}

// ---- state -----------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return body_ ? toVec(body_->getLinearVelocity()) : Vec3{}; }

void Rigidbody::setVelocity(Vec3 v) {
  ensureBody();
  body_->setLinearVelocity(toBt(v));
  watchVelocity_ = v;
}

// Reads zero until a body exists, even if data gave a starting spin.
Vec3 Rigidbody::angularVelocity() const { return body_ ? toVec(body_->getAngularVelocity()) : Vec3{}; }

// With the default limit of 7, a request of (0, 10, 0) becomes (0, 7, 0). The watched value is
// read back from the body so that it shows the limited spin.
void Rigidbody::setAngularVelocity(Vec3 w) {
  ensureBody();
  if (freezeRotation_) w = {};
  body_->setAngularVelocity(toBt(clampLength(w, maxAngularVelocity_)));
  watchAngularVelocity_ = toVec(body_->getAngularVelocity());
}

Vec3 Rigidbody::position() const { return object().position(); }
Quat Rigidbody::rotation() const { return object().rotation(); }
// Only the object moves here; the world carries the new pose over to the body before its next
// step.
void Rigidbody::setPosition(Vec3 p) { object().setPosition(p); }
void Rigidbody::setRotation(Quat q) { object().setRotation(q); }

// ---- forces ----------------------------------------------------------------------------

namespace {
/// The inverse world inertia applied to a vector, with the body oriented as its object.
Vec3 invInertiaTimes(const btRigidBody& b, const Quat& rotation, Vec3 v) {
  // The inverse inertia is diagonal only in the body's own axes, so the vector is turned into
  // them, scaled and turned back. The object's rotation is used because the Bullet pose may lag
  // behind it between steps.
  Vec3 local = rotation.inverse() * v;
  btVector3 inv = b.getInvInertiaDiagLocal();
  local = {local.x * inv.x(), local.y * inv.y(), local.z * inv.z()};
  return rotation * local;
}
}  // namespace

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (isKinematic_) return;
  ensureBody();
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      // Independent of the time step: an impulse of 10 on mass 2 adds 5 to the speed at once.
      // Nothing is left pending, so the body is not queued.
      body_->setLinearVelocity(body_->getLinearVelocity() + toBt(force) * body_->getInvMass());
      return;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + toBt(force));
      return;
  }
  if (world_) world_->queueForces(*this);
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) { addForce(rotation() * force, mode); }

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (isKinematic_ || freezeRotation_) return;
  ensureBody();
  switch (mode) {
    case ForceMode::Force:
      pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      pendingAngularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      // The inertia comes from the shape: build a body that is still waiting for it.
      if (world_ && !world_->stepping_) world_->flush();
      // During a step no flush takes place, and the torque is scaled by the inertia the body holds
      // at that moment.
      setAngularVelocity(angularVelocity() + invInertiaTimes(*body_, rotation(), torque));
      return;
    case ForceMode::VelocityChange:
      setAngularVelocity(angularVelocity() + torque);
      return;
  }
  if (world_) world_->queueForces(*this);
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) { addTorque(rotation() * torque, mode); }

void Rigidbody::addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
  Vec3 p = position();
  float d = distance(p, centre);
  float falloff = 1.0f;
  if (radius > 0.0f) {
    if (d > radius) return;
    // With force 100 and radius 10, a body 4 away receives 100 * (1 - 0.4) = 60.
    falloff = 1.0f - d / radius;
  }
  // Lowering the centre tilts only the direction, not the falloff: with a modifier of 3, a body 4
  // to the side is pushed along (0.8, 0.6, 0).
  Vec3 from = centre - Vec3{0.0f, upwardsModifier, 0.0f};
  Vec3 dir = (p - from).normalized();
  // A body exactly on the lowered centre has no direction away from it and is pushed straight up.
  if (dir.sqrLength() == 0.0f) dir = Vec3::up();
  addForce(dir * (force * falloff), mode);
}

void Rigidbody::applyPending(float dt) {
  // Cleared first so that forces added after this step can queue the body again.
  pendingListed_ = false;
  if (body_ && !isKinematic_) {
    // With mass 2, force 10, acceleration 3 and dt 0.02, the change is (5 + 3) * 0.02 = 0.16.
    Vec3 dv = (pendingForce_ * body_->getInvMass() + pendingAcceleration_) * dt;
    if (dv.sqrLength() > 0.0f) body_->setLinearVelocity(body_->getLinearVelocity() + toBt(dv));
    if (!freezeRotation_) {
      Vec3 dw = (invInertiaTimes(*body_, rotation(), pendingTorque_) + pendingAngularAcceleration_) * dt;
      if (dw.sqrLength() > 0.0f)
        body_->setAngularVelocity(toBt(clampLength(angularVelocity() + dw, maxAngularVelocity_)));
    }
  }
  // Emptied even when nothing was applied, so forces gathered before a body turned kinematic or
  // froze its rotation do not act later.
  pendingForce_ = pendingAcceleration_ = pendingTorque_ = pendingAngularAcceleration_ = {};
}

}  // namespace wf
