// Queries against both paths: rays and overlaps meet Bullet's bodies, fixed geometry and
// height fields through grids of our own (bodies as of the last step), and the swept
// bodies as packed spheres, so a ray's cost follows its length and what lies near it.
// The order a ray tries things in decides the last bits of its distance (each test
// measures along the ray only as far as the nearest hit so far), so the shortcuts here
// skip only tests that cannot change the result and keep that order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "core/vector_room.hpp"
#include "engine/physics/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sweep_tests.hpp"

namespace wf {

using namespace physics_detail;

namespace {
// Four floats (or masks, all bits set where true) at once.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16)));
Lanes lanes(float v) { return Lanes{v, v, v, v}; }
/// a where the mask is set, else b.
Lanes pick(LaneMask m, Lanes a, Lanes b) { return (Lanes)((m & (LaneMask)a) | (~m & (LaneMask)b)); }
}  // namespace

// ---- queries -------------------------------------------------------------------------------

void PhysicsWorld::gatherRayTargets() {
  // What Bullet would hold for a ray: its poses as of the last step (or as built since).
  Impl& m = *impl_;
  auto add = [](Impl::RaySet& set, const btCollisionObject* o, Rigidbody* body, Collider* collider) {
    Impl::Target t{};
    t.object = o;
    t.body = body;
    t.collider = collider;
    t.pre = t.post = o->getWorldTransform();
    o->getCollisionShape()->getAabb(t.post, t.lo, t.hi);
    set.targets.push_back(t);
  };
  // The boxes now; the grids when a ray first needs them (RaySet::index).
  auto build = [](Impl::RaySet& set) {
    set.boxes.resize(set.targets.size());
    roomFor(set.wanted, set.targets.size()).assign(set.targets.size(), 0);
    for (uint32_t i = 0; i < set.targets.size(); ++i) {
      Impl::RayBox& b = set.boxes[i];
      toArrays(set.targets[i].lo, set.targets[i].hi, b.lo, b.hi);
      b.stamp = 0;
      b.large = !set.grid.fits(b.lo, b.hi);
      if (b.large) set.large.push_back(i);
    }
  };
  auto clear = [](Impl::RaySet& set) {
    set.targets.clear();
    set.large.clear();
    set.grid.clear();
    set.finder.clear();
    set.indexed = false;
    set.raysUnindexed = 0;
  };
  // Solid height fields are crossed by raycastTerrains, cell by cell.
  auto crossedElsewhere = [](const Collider* c) {
    return !c->isTrigger_ && c->shape_->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
  };
  if (m.rayFixedDirty) {
    m.rayFixedDirty = false;
    clear(m.rayFixed);
    for (Collider* c : standalone_)
      if (c->inWorld_ && !c->attached_ && !c->movedByCode_ && !crossedElsewhere(c))
        add(m.rayFixed, c->standalone_.get(), nullptr, c);
    build(m.rayFixed);
    m.rayFixed.index();  // gathered seldom, asked by every ray
  }
  if (m.rayTargetsStep == steps_ && !m.rayTargetsDirty) return;
  m.rayTargetsStep = steps_;
  m.rayTargetsDirty = false;
  clear(m.rayMoving);
  for (Rigidbody* rb : bodies_)
    if (!rb->swept_ && rb->inWorld_ && !rb->colliders_.empty()) add(m.rayMoving, rb->body_.get(), rb, nullptr);
  for (Collider* c : standalone_)
    if (c->inWorld_ && (c->attached_ || c->movedByCode_) && !crossedElsewhere(c))
      add(m.rayMoving, c->standalone_.get(), nullptr, c);
  build(m.rayMoving);
}

void PhysicsWorld::raycastTargets(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask, bool hitTriggers,
                                  float& best, RaycastHit& hit) {
  Impl& m = *impl_;
  gatherRayTargets();
  if (++m.sweepStamp == 0) ++m.sweepStamp;  // 0 is every box's and target's "never"
  const btVector3 from = toBt(origin);
  auto testPart = [&](Collider* c, const btCollisionShape& shape, const btCollisionObject& object,
                      const btTransform& at) {
    const Object& co = c->object();
    int layer = co.layer();
    if (layer < 0 || layer >= 32 || !(layerMask & (1u << layer))) return;
    if (!hitTriggers && c->isTrigger_) return;
    float limit = std::min(best, maxDistance);
    btVector3 to = toBt(origin + dir * limit);
    SweepHit h;
    bool supported = true;
    bool got = sweepSphere(shape, at.invXform(from), at.invXform(to), 0.0f, h, supported);
    float d;
    btVector3 n;
    if (supported) {
      if (!got || h.t <= 0.0f) return;  // a ray starting inside a collider does not hit it
      d = h.t * limit;
      n = at.getBasis() * h.normal;
    } else {
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to),
                                      const_cast<btCollisionObject*>(&object), &shape, at, cb);
      if (!cb.hasHit()) return;
      d = cb.m_closestHitFraction * limit;
      n = cb.m_hitNormalWorld;
    }
    if (d >= best) return;
    best = d;
    hit.distance = d;
    hit.point = origin + dir * d;
    hit.normal = toVec(n).normalized();
    hit.collider = c;
    hit.object = &c->object();
    hit.rigidbody = c->attached_;
  };
  const float inv[3] = {1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z};  // infinities are fine here
  const float o3[3] = {origin.x, origin.y, origin.z};
  auto rayMeetsBox = [&](const float lo[3], const float hi[3]) {
    float t0 = 0.0f, t1 = std::min(best, maxDistance);
    for (int i = 0; i < 3; ++i) {
      float o = o3[i];
      if (!std::isfinite(inv[i])) {
        if (o < lo[i] || o > hi[i]) return false;
        continue;
      }
      float ta = (lo[i] - o) * inv[i], tb = (hi[i] - o) * inv[i];
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
      if (t0 > t1) return false;
    }
    return true;
  };
  auto testTarget = [&](Impl::RaySet& set, uint32_t index) {
    Impl::RayBox& box = set.boxes[index];
    if (box.stamp == m.sweepStamp) return;
    box.stamp = m.sweepStamp;
    if (!rayMeetsBox(box.lo, box.hi)) return;
    Impl::Target& t = set.targets[index];
    if (t.collider) {
      testPart(t.collider, *t.object->getCollisionShape(), *t.object, t.post);
      return;
    }
    Rigidbody& rb = *t.body;
    if (!rb.compound_) {
      testPart(rb.colliders_.front(), *t.object->getCollisionShape(), *t.object, t.post);
      return;
    }
    for (size_t i = 0; i < rb.colliders_.size(); ++i)
      testPart(rb.colliders_[i], *rb.compound_->getChildShape(static_cast<int>(i)), *t.object,
               t.post * rb.compound_->getChildTransform(static_cast<int>(i)));
  };
  // rayMeetsBox on four boxes at once, passing exactly the boxes it passes: the same
  // products lane by lane, the direction's sign choosing the entry face as its swap does
  // (std::max(a, b) is b where a < b, std::min(a, b) is b where b < a), and a stretch
  // once empty staying empty, so testing every axis before deciding changes nothing.
  bool finite[3], rising[3];
  for (int i = 0; i < 3; ++i) {
    finite[i] = std::isfinite(inv[i]);
    rising[i] = inv[i] > 0.0f;
  }
  auto rayMeetsGroup = [&](const BoxGrid::Group& g, float reach) {
    Lanes t0 = lanes(0.0f), t1 = lanes(reach);
    LaneMask within = {-1, -1, -1, -1};
    for (int i = 0; i < 3; ++i) {
      Lanes lo, hi, o = lanes(o3[i]);
      std::memcpy(&lo, g.lo[i], sizeof lo);
      std::memcpy(&hi, g.hi[i], sizeof hi);
      if (!finite[i]) {
        within &= ~((o < lo) | (o > hi));
        continue;
      }
      Lanes ta = (lo - o) * lanes(inv[i]), tb = (hi - o) * lanes(inv[i]);
      Lanes in = rising[i] ? ta : tb, out = rising[i] ? tb : ta;
      t0 = pick(t0 < in, in, t0);
      t1 = pick(out < t1, out, t1);
    }
    return within & (t0 <= t1);
  };
  float d[3] = {dir.x, dir.y, dir.z};
  for (Impl::RaySet* set : {&m.rayMoving, &m.rayFixed}) {
    for (uint32_t i : set->large) testTarget(*set, i);
    if (!set->indexed && ++set->raysUnindexed > Impl::kRaysBeforeIndex) set->index();
    if (!set->indexed) {
      // Every box in turn: none met, nothing to try; one met, the order cannot matter.
      uint32_t met = 0, first = 0;
      for (uint32_t i = 0; i < set->boxes.size() && met < 2; ++i) {
        const Impl::RayBox& b = set->boxes[i];
        if (b.large || !rayMeetsBox(b.lo, b.hi)) continue;
        if (met++ == 0) first = i;
      }
      if (met == 0) continue;
      if (met == 1) {
        testTarget(*set, first);
        continue;
      }
      set->index();
    }
    // Only a target whose box the ray meets now can change the hit (the limit only
    // shrinks); the grid's walk still decides the order they are tried in, and ends
    // after the last of them.
    uint32_t left = 0;
    const float reach = std::min(best, maxDistance);
    set->finder.queryRayGroups(o3, d, reach, [&](const BoxGrid::Group& g) {
      LaneMask met = rayMeetsGroup(g, reach);
      for (int k = 0; k < 4; ++k) {
        uint32_t i = g.item[k];
        if (!met[k] || set->wanted[i] == m.sweepStamp) continue;
        set->wanted[i] = m.sweepStamp;
        ++left;
      }
    });
    if (left == 0) continue;
    float limit = std::min(best, maxDistance);
    set->grid.queryRay(o3, d, limit, [&](uint32_t i) {
      if (set->wanted[i] != m.sweepStamp) return;
      set->wanted[i] = 0;
      testTarget(*set, i);
      limit = --left > 0 ? std::min(best, maxDistance) : -1.0f;
    });
  }
}

namespace {
/// Where a ray (unit direction) enters a sphere, or a negative number: behind it, missing
/// it, or starting inside it (a ray starting inside a collider does not hit it).
float rayEntersSphere(Vec3 origin, Vec3 dir, Vec3 centre, float r) {
  Vec3 p = origin - centre;
  float c2 = p.sqrLength() - r * r;
  if (c2 <= 0.0f) return -1.0f;
  float b = dot(p, dir);
  if (b >= 0.0f) return -1.0f;
  float disc = b * b - c2;
  if (disc < 0.0f) return -1.0f;
  return -b - std::sqrt(disc);
}
}  // namespace

void PhysicsWorld::raycastSwept(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask, float& best,
                                RaycastHit& hit) {
  Impl& m = *impl_;
  if (swept_.empty()) return;
  // A swept body's one collider is on the body's own object (PhysicsWorld::buildBody).
  auto onMask = [&](const Rigidbody* rb) {
    int layer = rb->object().layer();
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
  };
  auto take = [&](Rigidbody* rb, Vec3 centre, float t) {
    if (!onMask(rb)) return;
    Collider* c = rb->colliders_.front();
    best = t;
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = (hit.point - centre).normalized();
    hit.collider = c;
    hit.object = &c->object();
    hit.rigidbody = rb;
  };
  auto testSlot = [&](uint32_t i) {
    Rigidbody* rb = m.sweptSnapshot[i];
    const Impl::SweptSphere& s = m.sweptSpheres[i];
    float t = rayEntersSphere(origin, dir, s.centre, s.radius);
    if (t >= 0.0f && t <= best && t <= maxDistance && rb) take(rb, s.centre, t);
  };
  // Most spheres a ray passes near are missed: the sphere alone decides that (a copy
  // kept in the grid's order, read in turn), and only a sphere it meets is looked up
  // further (a sphere in two cells is taken once).
  auto testPlace = [&](uint32_t place) {
    const Impl::SweptSphere& s = m.sweptQuerySpheres[place];
    float t = rayEntersSphere(origin, dir, s.centre, s.radius);
    if (!(t >= 0.0f && t <= best && t <= maxDistance)) return;
    uint32_t i = m.sweptQueryGrid.itemAt(place);
    if (i >= m.sweptSnapshot.size() || m.sweptStamps[i] == m.sweepStamp) return;
    m.sweptStamps[i] = m.sweepStamp;
    if (Rigidbody* rb = m.sweptSnapshot[i]) take(rb, s.centre, t);
  };
  for (Rigidbody* rb : m.sweptFresh) {
    if (!onMask(rb)) continue;  // (what take would say anyway)
    Vec3 centre = rb->object().position() + turnedOffset(rb->object().rotation(), rb->sweptOffset_);
    float t = rayEntersSphere(origin, dir, centre, rb->sweptRadius_);
    if (t >= 0.0f && t <= best && t <= maxDistance) take(rb, centre, t);
  }
  // Aim rays leave out the layer rounds are on: then no sphere of the snapshot can be taken.
  if (m.sweptLayersStep != steps_ || m.sweptLayersChanges != Object::layerChangeCount()) {
    m.sweptLayersStep = steps_;
    m.sweptLayersChanges = Object::layerChangeCount();
    m.sweptLayers = 0;
    for (Rigidbody* rb : m.sweptSnapshot) {
      int layer = rb ? rb->object().layer() : -1;
      if (layer >= 0 && layer < 32) m.sweptLayers |= 1u << layer;
    }
  }
  if (!(m.sweptLayers & layerMask)) return;
  buildSweptQueryGrid();
  for (uint32_t i : m.sweptQueryLarge) testSlot(i);
  // Cell by cell along the ray, stopping past the nearest hit so far.
  ++m.sweepStamp;
  float limit = std::min(maxDistance, best);
  float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
  m.sweptQueryGrid.queryRayPlaces(o, d, limit, [&](uint32_t place) {
    testPlace(place);
    limit = std::min(maxDistance, best);
  });
}

bool PhysicsWorld::raycastTerrains(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask, float& best,
                                   RaycastHit& hit) {
  bool any = false;
  for (Collider* c : impl_->terrains) {
    if (!c->inWorld_ || c->isTrigger_) continue;
    int layer = c->object().layer();
    if (layer < 0 || layer >= 32 || !(layerMask & (1u << layer))) continue;
    auto* terrain = static_cast<TerrainCollider*>(c);
    btTransform frame;
    HeightGrid g = heightGridOf(*terrain, frame);
    btVector3 o = frame.invXform(toBt(origin));
    btVector3 d = frame.getBasis().transpose() * toBt(dir);
    SweepHit h;
    if (!physics_detail::raycast(g, o, d, std::min(maxDistance, best), h) || h.t >= best) continue;
    best = h.t;
    hit.distance = h.t;
    hit.point = origin + dir * h.t;
    hit.normal = toVec(frame.getBasis() * h.normal).normalized();
    hit.collider = c;
    hit.object = &c->object();
    hit.rigidbody = c->attached_;
    any = true;
  }
  return any;
}

void PhysicsWorld::overlapSwept(Vec3 centre, float radius, std::vector<Collider*>& out) {
  Impl& m = *impl_;
  if (swept_.empty()) return;
  auto test = [&](Rigidbody* rb) {
    Vec3 offset = rb->sweptOffset_;
    float r = rb->sweptRadius_;
    Vec3 c = rb->object().position() + turnedOffset(rb->object().rotation(), offset);
    if ((c - centre).sqrLength() <= (r + radius) * (r + radius)) out.push_back(rb->colliders_.front());
  };
  for (Rigidbody* rb : m.sweptFresh) test(rb);
  buildSweptQueryGrid();
  for (uint32_t i : m.sweptQueryLarge)
    if (Rigidbody* rb = m.sweptSnapshot[i]) test(rb);
  ++m.sweepStamp;
  float l[3] = {centre.x - radius, centre.y - radius, centre.z - radius};
  float h[3] = {centre.x + radius, centre.y + radius, centre.z + radius};
  m.sweptQueryGrid.query(l, h, [&](uint32_t i) {
    if (i >= m.sweptSnapshot.size() || m.sweptStamps[i] == m.sweepStamp) return true;
    m.sweptStamps[i] = m.sweepStamp;
    if (Rigidbody* rb = m.sweptSnapshot[i]) test(rb);
    return true;
  });
}

}  // namespace wf
