// The swept path: bodies marked `projectile` leave the Bullet world and move here, each
// step, as a sphere swept along its motion against everything else — Bullet's bodies
// (where they stood when the step began, as Bullet's own swept spheres see them), fixed
// geometry, triggers, height fields (sampled), and each other. Candidates come
// from uniform grids of our own; contacts and trigger entries go out through the same
// events as Bullet's, with the same enter-once rule and ignored pairs.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "core/vector_room.hpp"
#include "engine/physics/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sweep_tests.hpp"

namespace wf {

using namespace physics_detail;

// ---- membership ----------------------------------------------------------------------------

HeightGrid PhysicsWorld::heightGridOf(const TerrainCollider& terrain, btTransform& frame) {
  const btCollisionObject& object = *terrain.standalone_;
  HeightGrid g;
  g.heights = terrain.built_.data();
  g.nx = terrain.builtGridX_;
  g.nz = terrain.builtGridZ_;
  btVector3 scale = terrain.shape_->getLocalScaling();
  g.dx = scale.x();
  g.dz = scale.z();
  g.minHeight = terrain.builtMin_;
  g.maxHeight = terrain.builtMax_;
  // Bullet centres the field on its bounds; the samples start at its corner.
  frame = object.getWorldTransform() *
          btTransform(btQuaternion::getIdentity(),
                      btVector3(-0.5f * static_cast<float>(g.nx - 1) * g.dx, -0.5f * (g.minHeight + g.maxHeight),
                                -0.5f * static_cast<float>(g.nz - 1) * g.dz));
  return g;
}

float PhysicsWorld::measureSwept(const Rigidbody& rb, Vec3& centreOffset) {
  const Collider* c = rb.colliders_.front();
  centreOffset = scale(c->builtScale_, c->center_) + c->shapeOffset(c->builtScale_);
  const btCollisionShape* s = c->shape_.get();
  if (s->getShapeType() == SPHERE_SHAPE_PROXYTYPE) return static_cast<const btSphereShape*>(s)->getRadius();
  // Other shapes sweep the largest sphere that fits inside them, as Bullet's swept sphere does.
  btVector3 lo, hi;
  s->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 half = (hi - lo) * 0.5f;
  return std::max(std::min({half.x(), half.y(), half.z()}), 0.01f);
}

void PhysicsWorld::addSwept(Rigidbody& rb) {
  rb.swept_ = true;
  rb.sweptRadius_ = measureSwept(rb, rb.sweptOffset_);
  rb.sweptIndex_ = static_cast<int>(swept_.size());
  swept_.push_back(&rb);
  impl_->sweptFresh.push_back(&rb);
}

void PhysicsWorld::removeSwept(Rigidbody& rb) {
  if (!rb.swept_) return;
  Impl& m = *impl_;
  if (rb.sweptIndex_ >= 0) {
    Rigidbody* last = swept_.back();
    swept_[rb.sweptIndex_] = last;
    last->sweptIndex_ = rb.sweptIndex_;
    swept_.pop_back();
  }
  if (rb.snapshotSlot_ >= 0 && static_cast<size_t>(rb.snapshotSlot_) < m.sweptSnapshot.size())
    m.sweptSnapshot[rb.snapshotSlot_] = nullptr;
  std::erase(m.sweptFresh, &rb);
  rb.sweptIndex_ = -1;
  rb.snapshotSlot_ = -1;
  rb.swept_ = false;
}

// ---- targets -------------------------------------------------------------------------------

void PhysicsWorld::gatherTargets() {
  Impl& m = *impl_;
  auto fill = [](Impl::Target& t, const btCollisionObject* o) {
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(t.post, lo, hi);
    btVector3 shift = t.pre.getOrigin() - t.post.getOrigin();
    t.lo = lo;
    t.hi = hi;
    t.lo.setMin(lo + shift);
    t.hi.setMax(hi + shift);
    t.stamp = 0;
  };
  auto place = [](physics_detail::CellGrid& grid, std::vector<uint32_t>& large, const Impl::Target& t, uint32_t i) {
    float lo[3], hi[3];
    toArrays(t.lo, t.hi, lo, hi);
    if (!grid.insert(i, lo, hi)) large.push_back(i);
  };
  // Colliders without a body (height fields apart): those attached to something or moved by
  // code go with the moving things, the rest are fixed geometry.
  auto gatherStandalone = [&](bool moving, std::vector<Impl::Target>& into) {
    for (Collider* c : standalone_) {
      const bool moves = c->attached_ || c->movedByCode_;
      if (moves != moving || !c->inWorld_ || c->shape_->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) continue;
      Impl::Target t{};
      t.object = c->standalone_.get();
      t.collider = c;
      t.pre = t.post = t.object->getWorldTransform();
      fill(t, t.object);
      into.push_back(t);
    }
  };
  // Moving things: every step.
  m.movingTargets.clear();
  m.movingLarge.clear();
  m.movingGrid.clear();
  for (Rigidbody* rb : bodies_) {
    if (rb->swept_ || !rb->inWorld_ || rb->colliders_.empty()) continue;
    Impl::Target t{};
    t.object = rb->body_.get();
    t.body = rb;
    // Where it stood when the step began, as Bullet's own swept spheres meet bodies: so
    // the rounds meet the jets they met before. (Sweeping against the jet's own motion
    // too would catch more grazing hits on fast jets than the battle is tuned for.)
    t.pre = t.post = pose(rb->prePosition_, rb->preRotation_);
    fill(t, t.object);
    m.movingTargets.push_back(t);
  }
  gatherStandalone(true, m.movingTargets);
  for (uint32_t i = 0; i < m.movingTargets.size(); ++i) place(m.movingGrid, m.movingLarge, m.movingTargets[i], i);
  m.movingGrid.build();
  // Fixed geometry: only when it changed.
  if (!m.fixedTargetsDirty) return;
  m.fixedTargetsDirty = false;
  m.fixedTargets.clear();
  m.fixedLarge.clear();
  m.fixedGrid.clear();
  gatherStandalone(false, m.fixedTargets);
  for (uint32_t i = 0; i < m.fixedTargets.size(); ++i) place(m.fixedGrid, m.fixedLarge, m.fixedTargets[i], i);
  m.fixedGrid.build();
}

// ---- the step ------------------------------------------------------------------------------

void PhysicsWorld::stepSwept(float dt) {
  Impl& m = *impl_;
  m.sweptContacts.clear();
  m.sweptTouching.clear();
  if (swept_.empty()) {
    m.touchedBefore.clear();
    snapshotSwept();
    return;
  }
  gatherTargets();
  // The height fields as they stand this step.
  m.terrainsNow.clear();
  for (Collider* c : m.terrains) {
    if (!c->inWorld_) continue;
    Impl::TerrainNow t;
    t.collider = static_cast<TerrainCollider*>(c);
    t.grid = heightGridOf(*t.collider, t.frame);
    c->standalone_->getCollisionShape()->getAabb(c->standalone_->getWorldTransform(), t.lo, t.hi);
    m.terrainsNow.push_back(t);
  }
  // Each body in one pass while its data is at hand: gravity (and the forces applied
  // before the step) into the velocity, then the move it makes, swept against everything
  // but the other swept bodies. (A sweep changes only its own body's velocity and those
  // of Bullet's bodies it strikes, so the order is free.)
  m.moves.resize(swept_.size());
  m.movePairs.clear();
  m.movesLarge.clear();
  for (size_t i = 0; i < swept_.size(); ++i) {
    Rigidbody* rb = swept_[i];
    btRigidBody& b = *rb->body_;
    btVector3 v = b.getLinearVelocity() + b.getGravity() * dt;
    b.setLinearVelocity(v);
    Impl::Move& mv = m.moves[i];
    mv.body = rb;
    mv.collider = rb->colliders_.front();
    mv.radius = rb->sweptRadius_;
    mv.offset = rb->sweptOffset_;
    const Object& o = rb->object();
    mv.rotation = o.rotation();
    mv.from = toBt(o.position() + turnedOffset(mv.rotation, mv.offset));
    mv.to = mv.from + v * dt;
    mv.stop = 1.0f;
    sweepOne(m, i);
    m.boxMove(static_cast<uint32_t>(i));
  }
  sweepSweptPairs();
  // Where each one got to, and its place in the snapshot.
  snapshotSwept();
  m.sweptSpheresLater.clear();
  for (size_t i = 0; i < m.moves.size(); ++i) {
    Impl::Move& mv = m.moves[i];
    Rigidbody& rb = *mv.body;
    btRigidBody& b = *rb.body_;
    Object& o = rb.object();
    btVector3 centre = mv.from + (mv.to - mv.from) * mv.stop;
    Quat q = mv.rotation;
    bool turned = false;
    if (!rb.freezeRotation_) {
      btVector3 w = b.getAngularVelocity();
      float l2 = w.length2(), max = rb.maxAngularVelocity_;
      if (l2 > max * max) b.setAngularVelocity(w * (max / std::sqrt(l2)));
      if (l2 > 0.0f) {
        btTransform after;
        btTransformUtil::integrateTransform(pose({}, q), btVector3(0, 0, 0), b.getAngularVelocity(), dt, after);
        q = toQuat(after.getRotation()).normalized();
        turned = true;
      }
    }
    const Vec3 p = toVec(centre) - turnedOffset(q, mv.offset);
    o.setPosition(p);
    if (turned) o.setRotation(q);
    // An object without a parent holds the pose it was given (a turn normalised).
    const bool root = !o.parent();
    rb.syncedPosition_ = root ? p : o.position();
    rb.syncedRotation_ = root ? o.localRotation() : o.rotation();
    rb.syncedStamp_ = o.poseStamp();
    rb.watchVelocity_ = toVec(b.getLinearVelocity());
    rb.watchAngularVelocity_ = toVec(b.getAngularVelocity());
    rb.snapshotSlot_ = static_cast<int>(i);
    if (o.parent())
      m.sweptSpheresLater.push_back(i);  // a later body of the list may move its parent
    else
      m.sweptSpheres[i] = {rb.syncedPosition_ + turnedOffset(rb.syncedRotation_, rb.sweptOffset_), rb.sweptRadius_};
  }
  for (size_t i : m.sweptSpheresLater) {
    const Rigidbody& rb = *swept_[i];
    const Object& o = rb.object();
    m.sweptSpheres[i] = {o.position() + turnedOffset(o.rotation(), rb.sweptOffset_), rb.sweptRadius_};
  }
  m.touchedBefore.assign(m.sweptTouching);
}

void PhysicsWorld::sweepOne(Impl& m, size_t index) {
  Impl::Move& mv = m.moves[index];
  Collider* self = mv.collider;
  ++m.sweepStamp;  // each target once per move
  const float rKeep = mv.radius + kKeepDistance, rEnter = mv.radius + kContactOffset;
  btVector3 lo = mv.from, hi = mv.from;
  lo.setMin(mv.to);
  hi.setMax(mv.to);
  lo -= btVector3(rKeep, rKeep, rKeep);
  hi += btVector3(rKeep, rKeep, rKeep);
  float qlo[3], qhi[3];
  toArrays(lo, hi, qlo, qhi);

  // What this move meets, nearest first once sorted; the first solid one stops it.
  struct Meeting {
    float t;
    Collider* other;
    bool fresh;  // not touching before this step: an entry
    btVector3 point, normal;
  };
  Meeting found[8];
  int count = 0;
  auto note = [&](const Meeting& x) {
    if (count < 8) {
      found[count++] = x;
      return;
    }
    int worst = 0;
    for (int i = 1; i < 8; ++i)
      if (found[i].t > found[worst].t) worst = i;
    if (x.t < found[worst].t) found[worst] = x;
  };
  auto touchedBefore = [&](uint64_t key) { return m.touchedBefore.contains(key); };
  // One collider of a target, its shape at the poses before and after the step.
  auto testPart = [&](Collider* other, const btCollisionShape& shape, const btCollisionObject& object,
                      const btTransform& pre, const btTransform& post) {
    if (other == self || pairIgnored(self, other)) return;
    btVector3 a = pre.invXform(mv.from), b = post.invXform(mv.to);
    SweepHit hit;
    bool supported = true;
    bool touching = sweepSphere(shape, a, b, rKeep, hit, supported);
    if (!supported) {
      // Shapes of other kinds (meshes, hulls): Bullet's own swept sphere against the one shape.
      btSphereShape ball(rKeep);
      btCollisionWorld::ClosestConvexResultCallback cb(mv.from, mv.to);
      btTransform f(btQuaternion::getIdentity(), mv.from), t(btQuaternion::getIdentity(), mv.to);
      btCollisionWorld::objectQuerySingle(&ball, f, t, const_cast<btCollisionObject*>(&object), &shape, post, cb, 0.0f);
      if (!cb.hasHit()) return;
      uint64_t key = pairKey(self->serial_, other->serial_);
      m.sweptTouching.push_back(key);
      note({cb.m_closestHitFraction, other, !touchedBefore(key), cb.m_hitPointWorld, cb.m_hitNormalWorld});
      return;
    }
    if (!touching) return;
    uint64_t key = pairKey(self->serial_, other->serial_);
    bool fresh = !touchedBefore(key);
    if (fresh) {
      // A pair enters only from closer than the contact offset, as Bullet's do.
      SweepHit enter;
      if (!sweepSphere(shape, a, b, rEnter, enter, supported)) return;
      hit = enter;
    }
    m.sweptTouching.push_back(key);
    note({hit.t, other, fresh, post * hit.point, post.getBasis() * hit.normal});
  };
  auto testTarget = [&](Impl::Target& t) {
    if (t.stamp == m.sweepStamp) return;
    t.stamp = m.sweepStamp;
    if (!boxesOverlap(lo, hi, t.lo, t.hi)) return;
    if (t.collider) {
      testPart(t.collider, *t.object->getCollisionShape(), *t.object, t.pre, t.post);
      return;
    }
    Rigidbody& rb = *t.body;
    if (!rb.compound_) {
      testPart(rb.colliders_.front(), *t.object->getCollisionShape(), *t.object, t.pre, t.post);
      return;
    }
    for (size_t i = 0; i < rb.colliders_.size(); ++i) {
      const btTransform& child = rb.compound_->getChildTransform(static_cast<int>(i));
      testPart(rb.colliders_[i], *rb.compound_->getChildShape(static_cast<int>(i)), *t.object, t.pre * child,
               t.post * child);
    }
  };
  if (m.fixedGrid.reaches(qlo, qhi))
    m.fixedGrid.query(qlo, qhi, [&](uint32_t i) {
      testTarget(m.fixedTargets[i]);
      return true;
    });
  for (uint32_t i : m.fixedLarge) testTarget(m.fixedTargets[i]);
  if (m.movingGrid.reaches(qlo, qhi))
    m.movingGrid.query(qlo, qhi, [&](uint32_t i) {
      testTarget(m.movingTargets[i]);
      return true;
    });
  for (uint32_t i : m.movingLarge) testTarget(m.movingTargets[i]);
  for (const Impl::TerrainNow& t : m.terrainsNow) {
    Collider* terrain = t.collider;
    if (!boxesOverlap(lo, hi, t.lo, t.hi) || terrain == self || pairIgnored(self, terrain)) continue;
    const btTransform& frame = t.frame;
    const HeightGrid& g = t.grid;
    btVector3 a = frame.invXform(mv.from), b = frame.invXform(mv.to);
    SweepHit hit;
    if (!sweepSphere(g, a, b, rKeep, hit)) continue;
    uint64_t key = pairKey(self->serial_, terrain->serial_);
    bool fresh = !touchedBefore(key);
    if (fresh && !sweepSphere(g, a, b, rEnter, hit)) continue;
    m.sweptTouching.push_back(key);
    note({hit.t, terrain, fresh, frame * hit.point, frame.getBasis() * hit.normal});
  }
  if (count == 0) return;

  // The first solid meeting stops the move; what it passed before then it met.
  std::sort(found, found + count, [](const Meeting& x, const Meeting& y) { return x.t < y.t; });
  float stop = 1.0f;
  for (int i = 0; i < count; ++i)
    if (!found[i].other->isTrigger_) {
      stop = found[i].t;
      break;
    }
  constexpr float kSameMoment = 1e-4f;
  for (int i = 0; i < count && found[i].t <= stop + kSameMoment; ++i) {
    const Meeting& x = found[i];
    if (x.fresh)
      m.sweptContacts.push_back({pairKey(self->serial_, x.other->serial_), self, x.other, x.point, x.normal});
    if (x.other->isTrigger_ || x.t > stop) continue;
    // Solid: the body stops on the surface, keeping only its motion along it; a dynamic
    // body it strikes takes the momentum a plastic impact gives it.
    btRigidBody& b = *mv.body->body_;
    btVector3 n = x.normal;
    Rigidbody* struck = x.other->childIndex_ >= 0 ? x.other->attached_ : nullptr;
    btVector3 vOther = struck && !struck->swept_ ? struck->body_->getLinearVelocity() : btVector3(0, 0, 0);
    btVector3 v = b.getLinearVelocity();
    float into = (v - vOther).dot(n);
    if (into < 0.0f) {
      b.setLinearVelocity(v - n * into);
      if (struck && !struck->swept_ && !struck->isKinematic_) {
        float ms = 1.0f / std::max(b.getInvMass(), 1e-9f), mo = 1.0f / std::max(struck->body_->getInvMass(), 1e-9f);
        float impulse = -into * ms * mo / (ms + mo);
        struck->body_->setLinearVelocity(vOther - n * (impulse / mo));
      }
    }
  }
  mv.stop = stop;
}

void PhysicsWorld::Impl::Move::pairCells(int a[3], int b[3]) const {
  float l[3], h[3];
  toArrays(lo, hi, l, h);
  cellRange(1.0f / kPairCell, l, h, a, b);
}

void PhysicsWorld::Impl::boxMove(uint32_t index) {
  Move& mv = moves[index];
  // From where it started to where it stopped, grown by the keep distance (worked out
  // a coordinate at a time and stored whole: the vectors' lanes written one by one and
  // read back together would stall).
  const float r = mv.radius + kKeepDistance;
  float l[3], h[3];
  for (int k = 0; k < 3; ++k) {
    const float from = mv.from[k], end = from + (mv.to[k] - from) * mv.stop;
    l[k] = (end < from ? end : from) - r;
    h[k] = (from < end ? end : from) + r;
  }
  mv.lo = btVector3(l[0], l[1], l[2]);
  mv.hi = btVector3(h[0], h[1], h[2]);
  // Under a cell across on every axis, a box covers at most two cells an axis.
  mv.large = false;
  if (!(h[0] - l[0] < kPairCell && h[1] - l[1] < kPairCell && h[2] - l[2] < kPairCell)) {
    int ca[3], cb[3];
    mv.pairCells(ca, cb);
    mv.large = int64_t(cb[0] - ca[0] + 1) * (cb[1] - ca[1] + 1) * (cb[2] - ca[2] + 1) > CellGrid::kMaxCellsPerItem;
  }
  if (mv.large)
    movesLarge.push_back(index);
  else
    movePairs.add(index, l, h);
}

void PhysicsWorld::sweepSweptPairs() {
  // Swept bodies meet each other where the boxes of their moves (Impl::boxMove) overlap. They
  // meet in the order a grid of the moves, kPairCell across, gives — by the first body,
  // then the first cell the two share, then the second body — so a body that meets two
  // others in one step meets them in the same order whatever the sort did. A move over
  // too many of those cells (a fast missile's) is tried against every other one after.
  Impl& m = *impl_;
  m.movePairsFound.clear();
  m.movePairs.forEachPair([&](uint32_t a, uint32_t b) {
    Impl::MovePair p{std::min(a, b), std::max(a, b), {}};
    int ia[3], ib[3], ja[3], jb[3];
    m.moves[p.i].pairCells(ia, ib);
    m.moves[p.j].pairCells(ja, jb);
    for (int k = 0; k < 3; ++k) p.cell[k] = std::max(ia[k], ja[k]);
    m.movePairsFound.push_back(p);
  });
  std::sort(m.movePairsFound.begin(), m.movePairsFound.end(), [](const Impl::MovePair& a, const Impl::MovePair& b) {
    if (a.i != b.i) return a.i < b.i;
    for (int k = 0; k < 3; ++k)
      if (a.cell[k] != b.cell[k]) return a.cell[k] < b.cell[k];
    return a.j < b.j;
  });
  auto touchedBefore = [&](uint64_t key) { return m.touchedBefore.contains(key); };
  // Moves i < j meet once; each stops where they met and loses its closing speed, shared by mass.
  auto meet = [&](Impl::Move& a, Impl::Move& b) {
    if (!boxesOverlap(a.lo, a.hi, b.lo, b.hi) || pairIgnored(a.collider, b.collider)) return;
    btVector3 aEnd = a.from + (a.to - a.from) * a.stop, bEnd = b.from + (b.to - b.from) * b.stop;
    btVector3 p0 = a.from - b.from, p1 = aEnd - bEnd;
    uint64_t key = pairKey(a.collider->serial_, b.collider->serial_);
    bool fresh = !touchedBefore(key);
    SweepHit hit;
    btSphereShape ball(b.radius);
    bool supported;
    if (!sweepSphere(ball, p0, p1, a.radius + (fresh ? kContactOffset : kKeepDistance), hit, supported)) return;
    m.sweptTouching.push_back(key);
    if (fresh) {
      btVector3 at = b.from + (bEnd - b.from) * hit.t;
      m.sweptContacts.push_back({key, a.collider, b.collider, at + hit.point, hit.normal});
    }
    a.stop *= hit.t;
    b.stop *= hit.t;
    btRigidBody &ra = *a.body->body_, &rb = *b.body->body_;
    float into = (ra.getLinearVelocity() - rb.getLinearVelocity()).dot(hit.normal);
    if (into < 0.0f) {
      float ma = 1.0f / std::max(ra.getInvMass(), 1e-9f), mb = 1.0f / std::max(rb.getInvMass(), 1e-9f);
      ra.setLinearVelocity(ra.getLinearVelocity() - hit.normal * (into * mb / (ma + mb)));
      rb.setLinearVelocity(rb.getLinearVelocity() + hit.normal * (into * ma / (ma + mb)));
    }
  };
  for (const Impl::MovePair& p : m.movePairsFound) meet(m.moves[p.i], m.moves[p.j]);
  for (uint32_t i : m.movesLarge)
    for (uint32_t j = 0; j < m.moves.size(); ++j)
      if (j != i && !(m.moves[j].large && j < i)) meet(m.moves[std::min(i, j)], m.moves[std::max(i, j)]);
}

void PhysicsWorld::snapshotSwept() {
  // The lists of the snapshot; the step fills in each body's sphere and slot as it writes
  // the body back. Every body of the last snapshot is still in swept_ (leaving empties
  // its slot), so each takes a new slot then.
  Impl& m = *impl_;
  roomFor(m.sweptSnapshot, swept_.size()).assign(swept_.begin(), swept_.end());
  roomFor(m.sweptStamps, swept_.size()).assign(swept_.size(), 0);
  m.sweptSpheres.resize(swept_.size());
  m.sweptFresh.clear();
  m.sweptQueryGridStale = true;  // built by the first ray or overlap that needs it
}

void PhysicsWorld::buildSweptQueryGrid() {
  // Rays and overlaps between steps find the swept bodies where the step left them,
  // through a coarser grid than the pairs' (a long ray crosses fewer cells).
  Impl& m = *impl_;
  if (!m.sweptQueryGridStale) return;
  m.sweptQueryGridStale = false;
  m.sweptQueryGrid.clear();
  m.sweptQueryLarge.clear();
  for (uint32_t i = 0; i < m.sweptSpheres.size(); ++i) {
    const Impl::SweptSphere& s = m.sweptSpheres[i];
    float r = s.radius + kKeepDistance;
    float l[3] = {s.centre.x - r, s.centre.y - r, s.centre.z - r},
          h[3] = {s.centre.x + r, s.centre.y + r, s.centre.z + r};
    if (!m.sweptQueryGrid.insert(i, l, h)) m.sweptQueryLarge.push_back(i);
  }
  m.sweptQueryGrid.build();
  m.sweptQuerySpheres.resize(m.sweptQueryGrid.size());
  for (size_t p = 0; p < m.sweptQuerySpheres.size(); ++p)
    m.sweptQuerySpheres[p] = m.sweptSpheres[m.sweptQueryGrid.itemAt(p)];
}

void PhysicsWorld::emitSweptContacts() {
  Impl& m = *impl_;
  std::sort(m.sweptContacts.begin(), m.sweptContacts.end(),
            [](const Impl::SweptContact& a, const Impl::SweptContact& b) { return a.key < b.key; });
  for (const Impl::SweptContact& k : m.sweptContacts) {
    Collider* swept = k.swept;
    Collider* other = k.other;
    if (other->isTrigger_) {
      PendingEvent e{true, other, {}};
      e.collision.thisCollider = other;
      e.collision.otherCollider = swept;
      e.collision.otherBody = swept->attached_;
      e.collision.otherObject = &swept->partyObject();
      events_.push_back(e);
      continue;
    }
    auto side = [&](Collider* self, Collider* party, Vec3 normal) {
      Collision c;
      c.thisCollider = self;
      c.otherCollider = party;
      c.otherBody = party->attached_;
      c.otherObject = &party->partyObject();
      Vec3 vs = self->attached_ ? self->attached_->preStepVelocity_ : Vec3{};
      Vec3 vo = party->attached_ ? party->attached_->preStepVelocity_ : Vec3{};
      c.relativeVelocity = vs - vo;
      c.contactCount = 1;
      c.contacts[0] = {toVec(k.point), normal, 0.0f};
      return c;
    };
    // The lower serial first, as for Bullet's pairs.
    Collision forSwept = side(swept, other, toVec(k.normal));
    Collision forOther = side(other, swept, toVec(-k.normal));
    if (swept->serial_ < other->serial_) {
      events_.push_back({false, swept, forSwept});
      events_.push_back({false, other, forOther});
    } else {
      events_.push_back({false, other, forOther});
      events_.push_back({false, swept, forSwept});
    }
  }
  m.sweptContacts.clear();
}

}  // namespace wf
