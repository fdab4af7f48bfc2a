#pragma once
// Private to src/engine/physics: what a PhysicsWorld keeps beside its lists — the
// Bullet world, and the state of the swept path (physics_swept.cpp) and of the queries
// (physics_rays.cpp): the targets of this step and the grids that find them.
#include <bit>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/box_grid.hpp"
#include "engine/physics/box_pairs.hpp"
#include "engine/physics/bullet_util.hpp"
#include "engine/physics/cell_grid.hpp"
#include "engine/physics/key_set.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sweep_tests.hpp"

namespace wf {

namespace physics_detail {
// A pair counts as touching from the step its surfaces come closer than kContactOffset
// and keeps touching until they are kKeepDistance apart, so a body resting on the
// ground (which jitters around zero) enters once. Both paths keep the same rule.
constexpr float kContactOffset = 0.005f;
constexpr float kKeepDistance = 0.02f;
// The cells of the grid whose order the swept bodies meet each other in.
constexpr float kPairCell = 16.0f;

/// The key of a pair of collider serials, the lower first.
inline uint64_t pairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }
/// A sphere's offset from its object, turned with it. Most sit at the object's origin,
/// which no turn moves: the product would be (+0, +0, +0) there too, so it is skipped.
inline Vec3 turnedOffset(const Quat& q, Vec3 offset) {
  bool atOrigin = std::bit_cast<uint32_t>(offset.x) == 0 && std::bit_cast<uint32_t>(offset.y) == 0 &&
                  std::bit_cast<uint32_t>(offset.z) == 0;
  return atOrigin ? Vec3{} : q * offset;
}

inline void toArrays(const btVector3& lo, const btVector3& hi, float l[3], float h[3]) {
  for (int i = 0; i < 3; ++i) {
    l[i] = lo[i];
    h[i] = hi[i];
  }
}

inline bool boxesOverlap(const btVector3& alo, const btVector3& ahi, const btVector3& blo, const btVector3& bhi) {
  return alo.x() <= bhi.x() && blo.x() <= ahi.x() && alo.y() <= bhi.y() && blo.y() <= ahi.y() && alo.z() <= bhi.z() &&
         blo.z() <= ahi.z();
}
}  // namespace physics_detail

struct PhysicsWorld::Impl {
  // Pairs of colliders told to ignore each other never reach the narrow phase.
  struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      if (!btCollisionDispatcher::needsCollision(a, b)) return false;
      return !PhysicsWorld::objectsIgnored(a, b);
    }
  };

  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<Collider*> found;  // scratch for building bodies

  // ---- the swept path -----------------------------------------------------------------
  /// Something a swept body can meet: a Bullet body or a standalone collider, with its
  /// pose before and after this step (the same for fixed geometry).
  struct Target {
    const btCollisionObject* object;
    Rigidbody* body;     // null for standalone colliders
    Collider* collider;  // the standalone collider, or null for a body
    btTransform pre, post;
    btVector3 lo, hi;  // covers both poses
    uint32_t stamp;    // the last sweep that looked at it
  };
  std::vector<Target> fixedTargets, movingTargets;
  physics_detail::CellGrid fixedGrid{32.0f}, movingGrid{32.0f};
  std::vector<uint32_t> fixedLarge, movingLarge;  // too big for the grid: tested by box
  std::vector<Collider*> terrains;                // solid or not, in the world: sampled directly
  struct TerrainNow {
    TerrainCollider* collider;
    physics_detail::HeightGrid grid;
    btTransform frame;  // the samples' frame (see PhysicsWorld::heightGridOf)
    btVector3 lo, hi;
  };
  std::vector<TerrainNow> terrainsNow;  // this step's
  bool fixedTargetsDirty = true;        // fixed geometry added, removed or moved

  /// A swept body's move this step.
  struct Move {
    Rigidbody* body;
    Collider* collider;
    btVector3 from, to;  // the shape's centre
    Vec3 offset;         // of the centre from the object, in the object's axes
    Quat rotation;       // the object's, at the start
    float radius;
    float stop;        // fraction of the move made (1 unless it met something solid)
    btVector3 lo, hi;  // the box of the move made, grown by the keep distance (for the pairs)
    bool large;        // over too many cells of the pairs' order: tried against every other move
    /// The cells of the box, kPairCell across: the order in which moves meet each other.
    void pairCells(int a[3], int b[3]) const;
  };
  std::vector<Move> moves;
  /// The box of a move made (after its sweep), into movePairs or movesLarge.
  void boxMove(uint32_t index);
  /// The swept bodies as of the last step, by place: rays, overlaps and the bodies
  /// themselves meet one another through it. A slot empties when its body leaves.
  std::vector<Rigidbody*> sweptSnapshot;
  struct SweptSphere {
    Vec3 centre;
    float radius;
  };
  std::vector<SweptSphere> sweptSpheres;  // by snapshot slot: where the step left them
  std::vector<size_t> sweptSpheresLater;  // slots of bodies with a parent: read after every move
  physics_detail::BoxPairs movePairs;     // their moves, for meeting each other
  struct MovePair {
    uint32_t i, j;  // moves, i < j
    int cell[3];    // the first cell of the two moves' boxes they share
  };
  std::vector<MovePair> movePairsFound;
  physics_detail::CellGrid sweptQueryGrid{64.0f};     // where they are, for rays and overlaps
  std::vector<SweptSphere> sweptQuerySpheres;         // by place in sweptQueryGrid, for rays
  std::vector<uint32_t> movesLarge, sweptQueryLarge;  // too big for their grids
  bool sweptQueryGridStale = true;
  std::vector<Rigidbody*> sweptFresh;  // joined since the snapshot
  uint32_t sweepStamp = 0;
  std::vector<uint32_t> sweptStamps;  // per snapshot slot, for rays and overlaps

  /// What rays meet (all but swept bodies and solid height fields), in two sets: fixed
  /// geometry, gathered again only when it changes, and the rest (bodies and what they
  /// carry), gathered at the first ray after each step or change.
  struct RayBox {
    float lo[3], hi[3];
    uint32_t stamp;  // the last ray that looked at it
    bool large;      // too big for the grid: tried before it, by every ray
  };
  /// A ray tries targets in the order of the grid's cells along it; a finer grid finds
  /// the few whose boxes it meets first, so the walk stops after the last of them.
  /// Building the grids costs more than a few rays save: the first rays after a gather
  /// look at every box instead, and the grids are built only for a ray that meets two
  /// or more (whose order then matters) or once enough rays have asked.
  struct RaySet {
    std::vector<Target> targets;
    std::vector<RayBox> boxes;  // beside targets, packed for the walk
    std::vector<uint32_t> large;
    physics_detail::CellGrid grid{128.0f};
    physics_detail::BoxGrid finder;  // the grid's items
    std::vector<uint32_t> wanted;    // per target: the last ray whose box test it passed
    bool indexed = false;            // grid and finder hold the targets
    uint32_t raysUnindexed = 0;      // rays since the gather that looked at every box
    void index() {
      for (uint32_t i = 0; i < targets.size(); ++i) {
        if (boxes[i].large) continue;
        grid.insert(i, boxes[i].lo, boxes[i].hi);
        finder.insert(i, boxes[i].lo, boxes[i].hi);
      }
      grid.build();
      finder.build();
      indexed = true;
    }
  };
  /// Rays after a gather that look at every box before the grids are built.
  static constexpr uint32_t kRaysBeforeIndex = 8;
  RaySet rayMoving, rayFixed;
  uint64_t rayTargetsStep = ~0ull;
  bool rayTargetsDirty = true;
  bool rayFixedDirty = true;
  /// The layers the swept bodies of the snapshot are on, as of the step and layer count
  /// it was taken at: a ray whose mask leaves them all out need not look at the spheres.
  uint32_t sweptLayers = 0;
  uint64_t sweptLayersStep = ~0ull, sweptLayersChanges = 0;

  /// A contact of a swept body found this step.
  struct SweptContact {
    uint64_t key;
    Collider* swept;
    Collider* other;
    btVector3 point, normal;  // on the other's surface; from the other toward the swept body
  };
  std::vector<SweptContact> sweptContacts;
  std::vector<uint64_t> sweptTouching;   // pair keys touching this step (repeats allowed)
  physics_detail::KeySet touchedBefore;  // those of the last step
};

}  // namespace wf
