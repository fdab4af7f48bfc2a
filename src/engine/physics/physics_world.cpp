/*
 * Keeps a Bullet dynamics world in agreement with the scene's bodies and colliders, steps it, and
 * answers ray and sphere queries against it. Registering or changing something only queues it;
 * flush() does the building at the start of a step or query. A placed collider is either part of a
 * body's shape (attached_ set, childIndex_ >= 0) or a standalone Bullet object (childIndex_ -1,
 * with attached_ naming the body that carries it, if there is one). A step copies object poses in,
 * simulates, writes poses back, runs the swept projectiles and compares touching pairs with those
 * of the previous step. Entry events wait in events_ until deliverEvents(), so hooks run outside
 * the step, when bodies and colliders may be removed.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/engine.hpp"
#include "engine/physics/bullet_util.hpp"
#include "engine/physics/physics_impl.hpp"
#include "engine/scene/world.hpp"

namespace wf {

using namespace physics_detail;

// Null when the component's object is in no world, the world has no engine, or the engine's
// physics is another PhysicsSystem. Callers must check the result.
PhysicsWorld* PhysicsWorld::of(const Component& c) {
  World* w = c.object().world();
  if (!w || !w->hasEngine()) return nullptr;
  return dynamic_cast<PhysicsWorld*>(w->engine().physics());
}

// ---- ignored pairs -----------------------------------------------------------------------

bool PhysicsWorld::pairIgnored(const Collider* a, const Collider* b) {
  // ignoreCollision() writes both lists together, so one empty list settles the question and
  // otherwise searching the shorter one is enough.
  if (a->ignored_.empty() || b->ignored_.empty()) return false;
  const auto& list = a->ignored_.size() <= b->ignored_.size() ? a->ignored_ : b->ignored_;
  const Collider* other = &list == &a->ignored_ ? b : a;
  return std::find(list.begin(), list.end(), other) != list.end();
}

// Lists the colliders behind a Bullet object. For a standalone collider the span points at the
// caller's `single`, so that variable must outlive the span; for a body it views colliders_
// directly and is invalid once that list changes. Objects with neither tag give an empty span.
std::span<Collider* const> PhysicsWorld::partsOf(const btCollisionObject* o, Collider*& single) {
  int tag = o->getUserIndex();
  if (tag == kTagCollider) {
    single = static_cast<Collider*>(o->getUserPointer());
    return {&single, 1};
  }
  if (tag == kTagBody) {
    auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
    return {rb->colliders_.data(), rb->colliders_.size()};
  }
  return {};
}

bool PhysicsWorld::objectsIgnored(const btCollisionObject* a, const btCollisionObject* b) {
  // Whole objects are skipped only when every pair of their colliders is ignored;
  // partial cases are decided per child shape below.
  Collider *sa = nullptr, *sb = nullptr;
  auto la = partsOf(a, sa), lb = partsOf(b, sb);
  // A body without colliders has no pair that could be ignored, so it is not skipped here.
  if (la.empty() || lb.empty()) return false;
  // Cheap way out before the pairwise loop: a collider that ignores nobody makes at least one pair
  // that counts.
  for (Collider* x : la)
    if (x->ignored_.empty()) return false;
  for (Collider* y : lb)
    if (y->ignored_.empty()) return false;
  for (Collider* x : la)
    for (Collider* y : lb)
      if (!pairIgnored(x, y)) return false;
  return true;
}

// Decides one pair of child shapes inside compounds, through the user pointer ensureShape() sets
// on each collider's shape. A shape without an owner is left to collide.
bool PhysicsWorld::childShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
  auto* ca = static_cast<const Collider*>(a->getUserPointer());
  auto* cb = static_cast<const Collider*>(b->getUserPointer());
  if (!ca || !cb) return true;
  return !pairIgnored(ca, cb);
}

// Maps one side of a contact to its collider. In a compound the child index equals the position in
// colliders_, an order buildBody() sets up. Without a compound the body has at most one collider
// and the index, which may name a triangle or be -1, is disregarded. Null means no collider could
// be named, and callers must allow for that.
Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) {
  int tag = o->getUserIndex();
  if (tag == kTagCollider) return static_cast<Collider*>(o->getUserPointer());
  if (tag == kTagBody) {
    auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
    if (rb->compound_) {
      if (childIndex < 0 || static_cast<size_t>(childIndex) >= rb->colliders_.size()) return nullptr;
      return rb->colliders_[childIndex];
    }
    return rb->colliders_.empty() ? nullptr : rb->colliders_.front();
  }
  return nullptr;
}

// ---- life --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : settings_(settings), impl_(std::make_unique<Impl>()) {
  // Deferred collide: pairs are found once per step, tree against tree, which is what
  // thousands of projectiles want.
  impl_->broadphase.m_deferedcollide = true;
  // A moved body's box in the broad phase's tree is stretched twice its size ahead
  // along its motion, so a jet (about a unit a step) is re-inserted every few steps,
  // not every step. A pair whose stretched boxes meet while its shapes are apart
  // reaches the narrow phase earlier and gives it no contact point.
  impl_->broadphase.m_prediction = 2.0f;
  btDiscreteDynamicsWorld& w = impl_->world;
  w.setGravity(toBt(settings_.gravity));
  // Because of this, code that moves a standalone object must refresh its box itself, as
  // syncFromObjects() does with updateSingleAabb().
  w.setForceUpdateAllAabbs(false);  // fixed geometry is refreshed only when moved
  w.getSolverInfo().m_numIterations = settings_.solverIterations;
  w.getDispatchInfo().m_useContinuous = true;
  // These two callbacks are process-wide Bullet globals, not settings of this world. The function
  // is static and looks only at the shapes, so it works whichever world calls it.
  gCompoundChildShapePairCallback = &PhysicsWorld::childShapesCollide;
  gCompoundCompoundChildShapePairCallback = &PhysicsWorld::childShapesCollide;
  // Starting capacities to avoid early reallocation, not limits.
  bodies_.reserve(256);
  standalone_.reserve(64);
  touching_.reserve(256);
  touchingPrev_.reserve(256);
  events_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (none, when the engine tears down in order)
  // forget it, so their own destruction does not reach back.
  btDiscreteDynamicsWorld& w = impl_->world;
  for (Rigidbody* rb : bodies_) {
    // Swept bodies have inWorld_ set but were never added to Bullet's world, so they must not be
    // removed from it.
    if (rb->inWorld_ && !rb->swept_) w.removeRigidBody(rb->body_.get());
    rb->swept_ = false;
    rb->sweptIndex_ = rb->snapshotSlot_ = -1;
    // The body is pointed at its own empty shape before the compound is freed, so it never refers
    // to a dead shape.
    rb->body_->setCollisionShape(rb->empty_.get());
    rb->compound_.reset();
    rb->colliders_.clear();
    rb->inWorld_ = false;
    rb->world_ = nullptr;
    rb->listIndex_ = -1;
  }
  // Has to run before the next loop, which clears the inWorld_ flags tested here.
  for (Collider* c : standalone_)
    if (c->inWorld_) w.removeCollisionObject(c->standalone_.get());
  for (Collider* c : registered_) {
    c->inWorld_ = false;
    c->attached_ = nullptr;
    c->childIndex_ = -1;
    c->listIndex_ = -1;
    c->world_ = nullptr;
  }
}

PhysicsWorld& physicsOf(const Component& c) { return c.engine().physicsWorld(); }

// Bullet's call writes the new gravity into bodies it holds, so every body's own flags are applied
// again afterwards.
void PhysicsWorld::setGravity(Vec3 g) {
  settings_.gravity = g;
  impl_->world.setGravity(toBt(g));
  for (Rigidbody* rb : bodies_) rb->applyFlags();
}

// ---- registration ------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody& rb) {
  rb.world_ = this;
  rb.listIndex_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rb);
  Object& o = rb.object();
  // Recording the pose and stamp now keeps the first syncFromObjects() from taking the starting
  // pose for a move made by code.
  rb.syncedPosition_ = o.position();
  rb.syncedRotation_ = o.rotation();
  rb.syncedStamp_ = o.poseStamp();
  btTransform t = pose(rb.syncedPosition_, rb.syncedRotation_);
  rb.body_->setWorldTransform(t);
  rb.body_->setInterpolationWorldTransform(t);
  rb.applyFlags();
  markBodyDirty(rb);
}

// Takes a body out and sends its colliders back to the queue. Since world_ ends up null, bodyOn()
// no longer finds this body, and the next flush() gives each collider to the next body up the
// hierarchy or places it alone. Must not run during a step.
void PhysicsWorld::removeBody(Rigidbody& rb) {
  assert(!stepping_);
  // Comes first, while colliders_ is still filled, because it clears inWorld_ on those colliders;
  // flush() passes over a collider that still has it set.
  releaseBodyShape(rb);
  // Its colliders become static or join a body further up.
  for (Collider* c : rb.colliders_) {
    c->attached_ = nullptr;
    c->childIndex_ = -1;
    c->inWorld_ = false;
    if (c->world_ == this) markColliderDirty(*c);
  }
  rb.colliders_.clear();
  // Triggers and fixed geometry carried by it are placed again.
  for (size_t i = 0; i < standalone_.size();) {
    // removeStandalone() moves the last entry into slot i, so i advances only when nothing was
    // removed; otherwise the moved entry would be missed.
    Collider* c = standalone_[i];
    if (c->attached_ == &rb) {
      removeStandalone(*c);
      markColliderDirty(*c);
    } else {
      ++i;
    }
  }
  // The queues hold raw pointers, so the body has to leave them before it can be destroyed.
  if (rb.shapeDirty_) {
    std::erase(dirtyBodies_, &rb);
    rb.shapeDirty_ = false;
  }
  if (rb.pendingListed_) {
    std::erase(forceQueue_, &rb);
    rb.pendingListed_ = false;
  }
  if (rb.listIndex_ >= 0) {
    // Removal without shifting: the last body fills the gap. With five bodies and index 1 removed,
    // body 4 moves to slot 1 and its listIndex_ becomes 1. If the removed body is itself the last,
    // it is assigned to itself, which is why its index is reset only afterwards.
    Rigidbody* last = bodies_.back();
    bodies_[rb.listIndex_] = last;
    last->listIndex_ = rb.listIndex_;
    bodies_.pop_back();
  }
  rb.listIndex_ = -1;
  rb.world_ = nullptr;
}

void PhysicsWorld::addCollider(Collider& c) {
  c.world_ = this;
  // A serial is given once and kept if the collider is registered again. Contact pair keys and the
  // order of sphere query results depend on it being unique.
  if (c.serial_ == 0) c.serial_ = nextSerial_++;
  c.registryIndex_ = static_cast<int>(registered_.size());
  registered_.push_back(&c);
  markColliderDirty(c);
}

// Unregisters a collider from whichever place it has. attached_ alone does not tell the two cases
// apart, since a trigger carried by a body has it too; childIndex_ >= 0 marks a real part of the
// body's shape. Must not run during a step.
void PhysicsWorld::removeCollider(Collider& c) {
  assert(!stepping_);
  if (c.childIndex_ >= 0 && c.attached_)
    detachFromBody(c);
  else if (c.inWorld_)
    removeStandalone(c);
  c.attached_ = nullptr;
  c.childIndex_ = -1;
  c.inWorld_ = false;
  // A collider may be removed before flush() ever placed it, so its queue entry has to go as well.
  if (c.dirtyListed_) {
    std::erase(dirtyColliders_, &c);
    c.dirtyListed_ = false;
  }
  if (c.registryIndex_ >= 0) {
    Collider* last = registered_.back();
    registered_[c.registryIndex_] = last;
    last->registryIndex_ = c.registryIndex_;
    registered_.pop_back();
    c.registryIndex_ = -1;
  }
  c.world_ = nullptr;
}

// The flag mirrors membership in dirtyBodies_, so many changes between two flushes cost one
// rebuild. Whoever takes the body off the list must clear the flag, or later changes are dropped.
void PhysicsWorld::markBodyDirty(Rigidbody& rb) {
  if (rb.shapeDirty_) return;
  rb.shapeDirty_ = true;
  dirtyBodies_.push_back(&rb);
}

void PhysicsWorld::markColliderDirty(Collider& c) {
  if (c.dirtyListed_) return;
  c.dirtyListed_ = true;
  dirtyColliders_.push_back(&c);
}

void PhysicsWorld::queueForces(Rigidbody& rb) {
  if (rb.pendingListed_) return;
  rb.pendingListed_ = true;
  forceQueue_.push_back(&rb);
}

// ---- building ----------------------------------------------------------------------------

Rigidbody* PhysicsWorld::bodyOn(const Object& o) const {
  for (auto& comp : o.components())
    if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == this) return rb;
  return nullptr;
}

// Walks up from the collider's own object, so the nearest body wins.
Rigidbody* PhysicsWorld::ownerOf(const Collider& c) const {
  for (const Object* o = &c.object(); o; o = o->parent())
    if (Rigidbody* rb = bodyOn(*o)) return rb;
  return nullptr;
}

// Gathers the colliders that form rb's shape, depth first. A child with its own body is skipped
// with its whole subtree, because that body collects them. Triggers and colliders that cannot be
// dynamic are left out; flush() places them as standalone objects, and its test must stay in
// agreement with this one or a collider could end up in neither place.
void PhysicsWorld::collectColliders(Object& o, Rigidbody& rb, std::vector<Collider*>& out) const {
  for (auto& comp : o.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()))
      if (c->world_ == this && !c->isTrigger_ && c->canBeDynamic()) out.push_back(c);
  for (size_t i = 0; i < o.childCount(); ++i) {
    Object& ch = *o.child(i);
    if (!ch.activeInHierarchy() || bodyOn(ch)) continue;
    collectColliders(ch, rb, out);
  }
}

// Reuses the shape as long as the object's world scale is the one it was built with. Otherwise the
// old shape is freed at once, so the collider must already be out of Bullet's world; both callers
// see to that. Returns false when makeShape() yields nothing.
bool PhysicsWorld::ensureShape(Collider& c) {
  Vec3 s = c.object().lossyScale();
  if (c.shape_ && s == c.builtScale_) return true;
  c.shape_.reset();
  c.shape_ = c.makeShape(s);
  c.builtScale_ = s;
  if (c.shape_) c.shape_->setUserPointer(&c);
  return c.shape_ != nullptr;
}

// The offset is scaled first and then turned with the object: with scale 2, center_ (0,1,0) and no
// shape offset, the shape sits 2 units along the object's own up axis. It uses builtScale_, so
// ensureShape() must have run before.
btTransform PhysicsWorld::standaloneTransform(const Collider& c) const {
  const Object& o = c.object();
  Quat q = o.rotation();
  Vec3 offset = scale(c.builtScale_, c.center_) + c.shapeOffset(c.builtScale_);
  return pose(o.position() + q * offset, q);
}

// Takes the body out of the simulation and frees its compound, but leaves colliders_ filled so
// that buildBody() can see which ones were dropped. A swept body leaves through removeSwept(), as
// Bullet's world does not hold it.
void PhysicsWorld::releaseBodyShape(Rigidbody& rb) {
  if (rb.swept_) {
    removeSwept(rb);
    rb.inWorld_ = false;
  } else if (rb.inWorld_) {
    impl_->rayTargetsDirty = true;
    impl_->world.removeRigidBody(rb.body_.get());
    rb.inWorld_ = false;
  }
  if (rb.body_) rb.body_->setCollisionShape(rb.empty_.get());
  rb.compound_.reset();
  for (Collider* c : rb.colliders_) c->inWorld_ = false;
}

// Used when a collider is unregistered or another body claims it. The old body stays out of the
// world until the next flush() pass rebuilds it with what remains.
void PhysicsWorld::detachFromBody(Collider& c) {
  Rigidbody* rb = c.attached_;
  std::erase(rb->colliders_, &c);
  c.attached_ = nullptr;
  c.childIndex_ = -1;
  c.inWorld_ = false;
  // The compound still names the shape: take the body out until it is rebuilt.
  releaseBodyShape(*rb);
  markBodyDirty(*rb);
}

// Rebuilds a body from scratch: collects its colliders, takes the old shape out, claims colliders
// from other places, chooses a shape, then hands the body to the swept path or to Bullet's world.
void PhysicsWorld::buildBody(Rigidbody& rb) {
  // A shared scratch vector, kept to avoid allocating on each build. This holds because nothing
  // called below starts another build; other bodies are only marked dirty.
  std::vector<Collider*>& found = impl_->found;
  found.clear();
  collectColliders(rb.object(), rb, found);
  releaseBodyShape(rb);
  // Colliders that no longer belong here look for their place again.
  for (Collider* c : rb.colliders_)
    if (std::find(found.begin(), found.end(), c) == found.end()) {
      c->attached_ = nullptr;
      c->childIndex_ = -1;
      if (c->world_ == this) markColliderDirty(*c);
    }
  rb.colliders_.clear();
  for (Collider* c : found) {
    if (c->childIndex_ >= 0 && c->attached_ && c->attached_ != &rb) detachFromBody(*c);
    if (c->standalone_ && c->inWorld_) removeStandalone(*c);
    // A collider that yields no shape is left out, so every entry of colliders_ has a valid shape_
    // from here on.
    if (!ensureShape(*c)) continue;
    rb.colliders_.push_back(c);
  }

  btCollisionShape* shape = rb.empty_.get();
  Object& bo = rb.object();
  // Bullet places a body's shape at the body's origin, so the collider's shape can serve directly
  // only if it sits there: same object, zero centre, zero offset. Any other arrangement needs a
  // compound to hold the displacement.
  if (rb.colliders_.size() == 1 && &rb.colliders_[0]->object() == &bo && rb.colliders_[0]->center_ == Vec3{} &&
      rb.colliders_[0]->shapeOffset(rb.colliders_[0]->builtScale_) == Vec3{}) {
    shape = rb.colliders_[0]->shape_.get();
  } else if (!rb.colliders_.empty()) {
    // From nine children on, the compound keeps a bounding-box tree so that not every child is
    // tested.
    rb.compound_ = std::make_unique<btCompoundShape>(rb.colliders_.size() > 8, static_cast<int>(rb.colliders_.size()));
    Vec3 bp = bo.position();
    Quat inv = bo.rotation().inverse();
    for (Collider* c : rb.colliders_) {
      const Object& co = c->object();
      Quat cq = co.rotation();
      Vec3 cw = co.position() + cq * (scale(c->builtScale_, c->center_) + c->shapeOffset(c->builtScale_));
      // World pose of the collider turned into the body's frame. With an unrotated body at
      // (10,0,0) and a shape centred at (12,0,0), the child lies at (2,0,0). Normalizing stops
      // rounding from leaving a rotation that is not of unit length.
      rb.compound_->addChildShape(pose(inv * (cw - bp), (inv * cq).normalized()), c->shape_.get());
    }
    shape = rb.compound_.get();
  }
  for (size_t i = 0; i < rb.colliders_.size(); ++i) {
    Collider* c = rb.colliders_[i];
    c->attached_ = &rb;
    // Must match the order in which children were added to the compound, since colliderOf() uses
    // Bullet's child index to look up colliders_.
    c->childIndex_ = static_cast<int>(i);
    c->inWorld_ = true;
  }
  rb.body_->setCollisionShape(shape);
  rb.applyMassProps();
  // A projectile made of one convex collider on its own object takes the swept path.
  if (rb.projectile_ && !rb.isKinematic_ && rb.colliders_.size() == 1 && &rb.colliders_[0]->object() == &bo &&
      rb.colliders_[0]->shape_->isConvex()) {
    addSwept(rb);
    // For a swept body this means placed, not present in Bullet's world; code that removes a body
    // has to look at swept_ as well.
    rb.inWorld_ = true;
    return;
  }
  // Bullet's copy of the pose may be old (a body leaving the swept path): the object's is the truth.
  btTransform now = pose(bo.position(), bo.rotation());
  rb.body_->setWorldTransform(now);
  rb.body_->setInterpolationWorldTransform(now);
  // Without these the next sync would compare against an old pose and teleport the body
  // needlessly.
  rb.syncedPosition_ = bo.position();
  rb.syncedRotation_ = bo.rotation();
  rb.syncedStamp_ = bo.poseStamp();
  impl_->rayTargetsDirty = true;  // (swept bodies are found by rays through their own grid)
  // A body with no colliders is still added, with the empty shape and group 0, so it goes on
  // moving.
  int cls = rb.colliders_.empty() ? 0 : rb.isKinematic_ ? kKinematic : kDynamic;
  impl_->world.addRigidBody(rb.body_.get(), cls, maskOf(cls));
  rb.inWorld_ = true;
}

// Places a collider as its own Bullet object; `follow` is the body that carries it, or null for
// fixed geometry. If no shape can be made it stays registered but out of the world until it is
// marked dirty again.
void PhysicsWorld::placeStandalone(Collider& c, Rigidbody* follow) {
  if (!ensureShape(c)) return;
  if (!c.standalone_) c.standalone_ = std::make_unique<btCollisionObject>();
  btCollisionObject* co = c.standalone_.get();
  co->setCollisionShape(c.shape_.get());
  co->setUserPointer(&c);
  co->setUserIndex(kTagCollider);
  // For example, a trigger under a body becomes kMovingTrigger, kinematic and without contact
  // response, while a solid collider with no body becomes kFixed and static.
  int cls = c.isTrigger_ ? (follow ? kMovingTrigger : kFixedTrigger) : (follow ? kKinematic : kFixed);
  int flags = follow ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  co->setCollisionFlags(flags);
  // Bullet skips pairs in which both sides are inactive, so sleeping fixed geometry costs nothing
  // against sleeping bodies. A carried object must stay awake to be tested as it moves.
  co->forceActivationState(follow ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c.attached_ = follow;
  c.childIndex_ = -1;
  c.motionKind_ = cls;
  c.movedByCode_ = false;
  btTransform t = standaloneTransform(c);
  co->setWorldTransform(t);
  // Setting both transforms alike keeps Bullet from reading the placement as motion.
  co->setInterpolationWorldTransform(t);
  c.syncedPosition_ = c.object().position();
  c.syncedRotation_ = c.object().rotation();
  c.syncedStamp_ = c.object().poseStamp();
  impl_->world.addCollisionObject(co, cls, maskOf(cls));
  // The ray and fixed-geometry data gathered earlier no longer match the set of objects.
  impl_->fixedTargetsDirty = impl_->rayTargetsDirty = impl_->rayFixedDirty = true;
  if (c.shape_->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) impl_->terrains.push_back(&c);
  c.listIndex_ = static_cast<int>(standalone_.size());
  standalone_.push_back(&c);
  c.inWorld_ = true;
}

// The Bullet object itself is kept in standalone_ for the next placement. attached_ is cleared
// here, so a caller that needs the carrying body must read it first.
void PhysicsWorld::removeStandalone(Collider& c) {
  if (c.inWorld_) impl_->world.removeCollisionObject(c.standalone_.get());
  impl_->fixedTargetsDirty = impl_->rayTargetsDirty = impl_->rayFixedDirty = true;
  std::erase(impl_->terrains, &c);
  if (c.listIndex_ >= 0) {
    Collider* last = standalone_.back();
    standalone_[c.listIndex_] = last;
    last->listIndex_ = c.listIndex_;
    standalone_.pop_back();
  }
  c.listIndex_ = -1;
  c.inWorld_ = false;
  c.attached_ = nullptr;
}

void PhysicsWorld::flush() {
  // Bodies go first, so colliders they take in already have inWorld_ set and are passed over
  // below. A new collider under an existing body needs two rounds: the first finds its owner and
  // marks it dirty, the second builds the body.
  while (!dirtyBodies_.empty() || !dirtyColliders_.empty()) {
    // Index loops: building one body can dirty another (it loses colliders to it).
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
      Rigidbody* rb = dirtyBodies_[i];
      // Cleared before building, so that a body dirtied again during this pass is queued again
      // instead of being lost.
      rb->shapeDirty_ = false;
      if (rb->world_ == this) buildBody(*rb);
    }
    dirtyBodies_.clear();
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
      Collider* c = dirtyColliders_[i];
      c->dirtyListed_ = false;
      if (c->world_ != this || c->inWorld_) continue;
      Rigidbody* owner = ownerOf(*c);
      if (owner && !c->isTrigger_ && c->canBeDynamic()) {
        markBodyDirty(*owner);
        continue;
      }
      placeStandalone(*c, owner);
    }
    dirtyColliders_.clear();
  }
}

// ---- stepping ----------------------------------------------------------------------------

void PhysicsWorld::syncFromObjects(float dt) {
  // Only what was moved since the last sync is read (Object::poseStamp says so).
  for (Rigidbody* rb : bodies_) {
    btRigidBody* b = rb->body_.get();
    const Object& o = rb->object();
    uint64_t stamp = o.poseStamp();
    if (stamp != rb->syncedStamp_) {
      Vec3 p = o.position();
      Quat q = o.rotation();
      if (!rb->swept_ && (!(p == rb->syncedPosition_) || !(q == rb->syncedRotation_))) {
        // Moved by code: teleport (a kinematic body keeps its previous pose as the
        // start of its motion, so it pushes what it sweeps through).
        btTransform t = pose(p, q);
        b->setWorldTransform(t);
        if (!rb->isKinematic_) {
          b->setInterpolationWorldTransform(t);
          b->updateInertiaTensor();
        }
      }
      rb->syncedPosition_ = p;
      rb->syncedRotation_ = q;
      rb->syncedStamp_ = stamp;
    }
    // Where the step starts, as the swept path sees it.
    rb->prePosition_ = rb->syncedPosition_;
    rb->preRotation_ = rb->syncedRotation_;
    if (!rb->isKinematic_) {
      // Dividing by 1 + drag * dt can never reverse the velocity, however large the drag. At dt
      // 0.02, drag 1 keeps about 98% of the speed and drag 100 keeps a third.
      if (rb->drag_ > 0.0f) b->setLinearVelocity(b->getLinearVelocity() * (1.0f / (1.0f + rb->drag_ * dt)));
      if (rb->angularDrag_ > 0.0f)
        b->setAngularVelocity(b->getAngularVelocity() * (1.0f / (1.0f + rb->angularDrag_ * dt)));
    }
    // Taken after drag but before step() applies the queued forces; makeCollision() reports
    // relative velocity from this value, as the solver has changed the real one by then.
    rb->preStepVelocity_ = toVec(b->getLinearVelocity());
  }
  for (Collider* c : standalone_) {
    const Object& o = c->object();
    uint64_t stamp = o.poseStamp();
    if (stamp == c->syncedStamp_) continue;
    c->syncedStamp_ = stamp;
    Vec3 p = o.position();
    Quat q = o.rotation();
    // The stamp can change while the pose ends up the same; then there is nothing to update.
    if (p == c->syncedPosition_ && q == c->syncedRotation_) continue;
    c->standalone_->setWorldTransform(standaloneTransform(*c));
    impl_->world.updateSingleAabb(c->standalone_.get());
    if (!c->attached_ && !c->movedByCode_) {
      // From now on it is gathered each step with the moving things, not with the rest
      // of the fixed geometry, which then stays as it is.
      c->movedByCode_ = true;
      impl_->fixedTargetsDirty = impl_->rayFixedDirty = true;
    }
    c->syncedPosition_ = p;
    c->syncedRotation_ = q;
  }
}

// Copies simulated poses to the objects. Kinematic bodies are skipped, since there the object
// leads and Bullet follows.
void PhysicsWorld::writeBack() {
  for (Rigidbody* rb : bodies_) {
    if (rb->swept_) continue;  // the swept path writes its own
    btRigidBody* b = rb->body_.get();
    if (!rb->isKinematic_ && rb->inWorld_) {
      btVector3 w = b->getAngularVelocity();
      float max = rb->maxAngularVelocity_;
      float l2 = w.length2();
      // Keeps the axis and shortens the spin: at 14 with a limit of 7 the vector is multiplied by
      // 0.5. Comparing squares avoids the root in the usual case.
      if (l2 > max * max) b->setAngularVelocity(w * (max / std::sqrt(l2)));
      const btTransform& t = b->getWorldTransform();
      Object& o = rb->object();
      o.setPosition(toVec(t.getOrigin()));
      o.setRotation(toQuat(t.getRotation()));
      // Read back from the object after setting, so the next sync compares with exactly what the
      // object returns and does not mistake this write for a move made by code.
      rb->syncedPosition_ = o.position();
      rb->syncedRotation_ = o.rotation();
      rb->syncedStamp_ = o.poseStamp();
    }
    rb->watchVelocity_ = toVec(b->getLinearVelocity());
    rb->watchAngularVelocity_ = toVec(b->getAngularVelocity());
  }
}

// The order matters: pending builds come first so that the lists are complete, poses and drag
// before the queued forces, and contacts last, once all bodies have moved. Events are only
// gathered here.
void PhysicsWorld::step(float dt) {
  flush();
  stepping_ = true;
  syncFromObjects(dt);
  for (Rigidbody* rb : forceQueue_) rb->applyPending(dt);
  forceQueue_.clear();
  // With zero substeps Bullet advances by exactly dt, without its own time accumulator or
  // interpolation.
  impl_->world.stepSimulation(dt, 0, dt);
  writeBack();
  stepSwept(dt);
  gatherContacts();
  emitSweptContacts();
  stepping_ = false;
  ++steps_;
}

// ---- contacts ----------------------------------------------------------------------------

void PhysicsWorld::gatherContacts() {
  touching_.clear();
  btCollisionDispatcher& d = impl_->dispatcher;
  int n = d.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    if (np == 0) continue;
    int best = 0;
    float bestD = m->getContactPoint(0).getDistance();
    for (int j = 1; j < np; ++j)
      if (m->getContactPoint(j).getDistance() < bestD) {
        bestD = m->getContactPoint(j).getDistance();
        best = j;
      }
    // Two distances keep a resting pair from flickering: it has to come within kContactOffset to
    // start, but then counts as touching up to kKeepDistance, so small gaps do not cause a second
    // entry event.
    if (bestD > kKeepDistance) continue;
    const btManifoldPoint& pt = m->getContactPoint(best);
    Collider* c0 = colliderOf(m->getBody0(), pt.m_index0);
    Collider* c1 = colliderOf(m->getBody1(), pt.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    // A manifold may outlive the moment its pair was told to ignore each other.
    if (pairIgnored(c0, c1)) continue;
    // The lower serial always becomes `a`, so a pair has the same key whichever way round Bullet
    // stores it.
    bool firstIs0 = c0->serial_ < c1->serial_;
    touching_.push_back({pairKey(c0->serial_, c1->serial_), firstIs0 ? c0 : c1, firstIs0 ? c1 : c0, m, firstIs0, bestD,
                         bestD < kContactOffset});
  }
  // Sorting by key and then separation lets unique() keep the closest manifold of a pair, and puts
  // the list in the order the merge below needs.
  std::sort(touching_.begin(), touching_.end(), [](const TouchingPair& a, const TouchingPair& b) {
    return a.key < b.key || (a.key == b.key && a.separation < b.separation);
  });
  touching_.erase(std::unique(touching_.begin(), touching_.end(),
                              [](const TouchingPair& a, const TouchingPair& b) { return a.key == b.key; }),
                  touching_.end());
  // Both lists are sorted by key, so a single walk with j finds last step's entry. Only the old
  // entries' keys are read, never their collider or manifold pointers, which may be gone by now.
  size_t j = 0, out = 0;
  for (size_t i = 0; i < touching_.size(); ++i) {
    const TouchingPair p = touching_[i];
    while (j < touchingPrev_.size() && touchingPrev_[j].key < p.key) ++j;
    bool was = j < touchingPrev_.size() && touchingPrev_[j].key == p.key;
    if (!p.close && !was) continue;
    if (!was) emitEntry(p);
    touching_[out++] = p;
  }
  touching_.resize(out);
  // The surviving pairs become the reference for the next step.
  std::swap(touching_, touchingPrev_);
}

// Describes the contact from one side. It copies the points out at once because the manifold
// belongs to Bullet and may change or vanish in a later step.
Collision PhysicsWorld::makeCollision(const TouchingPair& p, bool forA) const {
  Collider* self = forA ? p.a : p.b;
  Collider* other = forA ? p.b : p.a;
  // If a is body 0, then a's report sees itself as body 0 and b's as body 1; if a is body 1, it is
  // the other way round.
  bool selfIsBody0 = forA == p.aIsBody0;
  Collision c;
  c.thisCollider = self;
  c.otherCollider = other;
  c.otherBody = other->attached_;
  c.otherObject = &other->partyObject();
  Vec3 vs = self->attached_ ? self->attached_->preStepVelocity_ : Vec3{};
  Vec3 vo = other->attached_ ? other->attached_->preStepVelocity_ : Vec3{};
  c.relativeVelocity = vs - vo;
  const btPersistentManifold* m = p.manifold;
  for (int k = 0; k < m->getNumContacts() && c.contactCount < Collision::kMaxContacts; ++k) {
    const btManifoldPoint& pt = m->getContactPoint(k);
    if (pt.getDistance() > kKeepDistance) continue;
    ContactPoint& cp = c.contacts[c.contactCount++];
    cp.point = toVec(selfIsBody0 ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
    // Bullet's normal points from body 1 toward body 0. That already is the direction toward the
    // receiver when the receiver is body 0; otherwise it is flipped.
    cp.normal = toVec(selfIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
    cp.separation = pt.getDistance();
  }
  return c;
}

// With a trigger involved only the trigger side is told, without contact points; if both are
// triggers, each gets an event. Two solid colliders each get a full collision from their own point
// of view.
void PhysicsWorld::emitEntry(const TouchingPair& p) {
  if (p.a->isTrigger_ || p.b->isTrigger_) {
    for (int side = 0; side < 2; ++side) {
      Collider* trigger = side == 0 ? p.a : p.b;
      Collider* entering = side == 0 ? p.b : p.a;
      if (!trigger->isTrigger_) continue;
      PendingEvent e{true, trigger, {}};
      e.collision.thisCollider = trigger;
      e.collision.otherCollider = entering;
      e.collision.otherBody = entering->attached_;
      e.collision.otherObject = &entering->partyObject();
      events_.push_back(e);
    }
    return;
  }
  events_.push_back({false, p.a, makeCollision(p, true)});
  events_.push_back({false, p.b, makeCollision(p, false)});
}

void PhysicsWorld::deliverEvents() {
  if (events_.empty()) return;
  // Swapping leaves events_ empty before any hook runs, so the list being walked does not change
  // under the loop.
  delivering_.swap(events_);
  for (const PendingEvent& e : delivering_) {
    // A trigger tells its own object; a contact tells the object of the body.
    Object& target = e.trigger ? e.self->object() : e.self->partyObject();
    // An earlier hook in this same delivery may have deactivated, removed or marked the target for
    // destruction, so this is checked per event.
    if (!target.world() || !target.activeInHierarchy() || target.destroyPending()) continue;
    if (e.self->world_ != this) continue;  // the collider left during this delivery
    const auto& comps = target.components();
    // Walks by index and rereads the size because a hook may add components, which would
    // invalidate iterators.
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (!c->enabled()) continue;
      if (e.trigger)
        c->onTriggerEnter(*e.collision.otherCollider);
      else
        c->onCollisionEnter(e.collision);
      if (!target.activeInHierarchy()) break;
    }
  }
  delivering_.clear();
}

// Adds or removes the pair in both lists together; pairIgnored() depends on that symmetry.
// Repeating the current setting does nothing, so the lists hold no duplicates.
void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  bool has = pairIgnored(&a, &b);
  if (ignore && !has) {
    a.ignored_.push_back(&b);
    b.ignored_.push_back(&a);
    // Drop a pair Bullet already holds, so no old contact keeps acting.
    auto objectOf = [](Collider& c) -> btCollisionObject* {
      if (!c.inWorld_) return nullptr;
      // A part of a body's shape is represented by the body; a carried trigger has childIndex_ -1
      // and is represented by its own object.
      if (c.childIndex_ >= 0 && c.attached_) return c.attached_->body_.get();
      return c.standalone_.get();
    };
    btCollisionObject* oa = objectOf(a);
    btCollisionObject* ob = objectOf(b);
    // Two colliders of one body give the same object and form no pair. An object outside Bullet's
    // world has no broad-phase handle, hence no pair to drop.
    if (oa && ob && oa != ob && oa->getBroadphaseHandle() && ob->getBroadphaseHandle())
      impl_->broadphase.getOverlappingPairCache()->removeOverlappingPair(oa->getBroadphaseHandle(),
                                                                         ob->getBroadphaseHandle(), &impl_->dispatcher);
  } else if (!ignore && has) {
    std::erase(a.ignored_, &b);
    std::erase(b.ignored_, &a);
  }
}

bool PhysicsWorld::collisionIgnored(const Collider& a, const Collider& b) const { return pairIgnored(&a, &b); }

// ---- queries -----------------------------------------------------------------------------

namespace {
// The range check comes before the shift, which would be undefined for a layer outside 0 to 31.
// With mask 5 (bits 0 and 2), layer 2 passes and layer 1 does not.
bool layerIn(uint32_t mask, const Object& o) {
  int l = o.layer();
  return l >= 0 && l < 32 && (mask & (1u << l)) != 0;
}
}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) {
  // Objects added or changed since the last step are built now, so the ray can meet them at once.
  flush();
  Vec3 dir = direction.normalized();
  // Written as a negated comparison so that a NaN distance is rejected too. A direction with no
  // length finds nothing.
  if (dir.sqrLength() == 0.0f || !(maxDistance > 0.0f)) return std::nullopt;
  // Gives an infinite distance a finite ray end to calculate with.
  maxDistance = std::min(maxDistance, 1e7f);
  // The swept bodies first (an aim ray meets its own rounds a few units ahead, which
  // ends its walk there), then the ground cell by cell, then everything else through a
  // grid along the ray: each only as far as the nearest hit so far.
  RaycastHit hit;
  // Shared by the three searches below: each may shorten it and overwrite `hit`, so the nearest
  // result remains whatever the order.
  float best = maxDistance;
  raycastSwept(origin, dir, maxDistance, layerMask, best, hit);
  raycastTerrains(origin, dir, maxDistance, layerMask, best, hit);
  raycastTargets(origin, dir, maxDistance, layerMask, hitTriggers, best, hit);
  if (!hit.collider) return std::nullopt;
  return hit;
}

// Appends to `out` without touching what the caller already had there; sorting, removal of
// duplicates and filtering start at the old end.
void PhysicsWorld::overlapSphere(Vec3 centre, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                                 bool hitTriggers) {
  flush();
  // Rejects a negative or NaN radius; zero is allowed and becomes a tiny sphere on the next line.
  if (!(radius >= 0.0f)) return;
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(pose(centre, Quat{}));

  struct Callback : btCollisionWorld::ContactResultCallback {
    std::vector<Collider*>* hits;
    const btCollisionObject* probe;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      // Bullet also reports near misses within its contact threshold.
      if (cp.getDistance() > 0) return 0;
      // The probe is one side; the other side's wrapper chain leads to a collider's shape.
      bool probeFirst = w0->getCollisionObject() == probe;
      const btCollisionObjectWrapper* w = probeFirst ? w1 : w0;
      int index = probeFirst ? index1 : index0;
      Collider* c = nullptr;
      // Climbs from the touched child shape toward the whole, stopping at the first shape that
      // names a collider. The compound made in buildBody() gets no user pointer, so it is not
      // mistaken for one.
      for (const btCollisionObjectWrapper* x = w; x && !c; x = x->m_parent)
        c = static_cast<Collider*>(x->getCollisionShape()->getUserPointer());
      if (!c) c = PhysicsWorld::colliderOf(w->getCollisionObject(), index);
      if (c) hits->push_back(c);
      return 0;
    }
  } cb;
  size_t start = out.size();
  cb.hits = &out;
  cb.probe = &probe;
  // Nothing is filtered inside Bullet; layers and triggers are judged at the end, on the colliders
  // themselves.
  cb.m_collisionFilterGroup = kEverything;
  cb.m_collisionFilterMask = kEverything;
  impl_->world.contactTest(&probe, cb);
  // Swept bodies are not in Bullet's world, so contactTest() cannot report them.
  overlapSwept(centre, radius, out);
  // Creation order, each collider once, then the filters.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
            [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  // One collider can be reported once per contact point. Serials are unique, so the sort has put
  // its copies side by side, as unique() requires.
  out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(start), out.end()), out.end());
  out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                           [&](const Collider* c) {
                             return !layerIn(layerMask, c->object()) || (!hitTriggers && c->isTrigger());
                           }),
            out.end());
}

// Allocates a new vector on each call; frequent callers can reuse a buffer with the overload
// above.
std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 centre, float radius, uint32_t layerMask, bool hitTriggers) {
  std::vector<Collider*> out;
  overlapSphere(centre, radius, out, layerMask, hitTriggers);
  return out;
}

}  // namespace wf
