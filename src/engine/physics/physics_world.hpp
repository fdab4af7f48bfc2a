#pragma once
// The Bullet-backed physics world every Engine owns (Engine::physicsWorld()).
//
// Each fixed step: bodies and colliders enabled since the last step are built, objects
// moved by code are teleported, pending forces are applied, Bullet advances one step,
// dynamic bodies write their pose back to their objects, and new contacts and trigger
// entries are gathered; deliverEvents() then calls onCollisionEnter / onTriggerEnter.
//
// Queries (ray casts hit triggers; overlap queries return them too):
//   raycast(origin, direction, maxDistance, layerMask = kDefaultRaycastLayers)
//   overlapSphere(centre, radius, out, layerMask = kAllLayers)
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/vec3.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody.hpp"

class btCollisionObject;
class btCollisionShape;
class btPersistentManifold;
class btTransform;

namespace wf {
namespace physics_detail {
struct HeightGrid;
}

struct PhysicsSettings {
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  int solverIterations = 10;
};

class PhysicsWorld final : public PhysicsSystem {
 public:
  explicit PhysicsWorld(PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The Bullet world of the engine running `c`'s object, or null (no engine, or an
  /// engine stepping some other physics).
  static PhysicsWorld* of(const Component& c);

  // ---- the frame loop's seam ----------------------------------------------------------
  void step(float dt) override;
  void deliverEvents() override;

  // ---- queries ------------------------------------------------------------------------
  /// The first collider along the ray within maxDistance whose object's layer is in
  /// layerMask; a ray starting inside a collider does not hit that collider.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                    uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true);
  /// Every collider touching or inside the sphere, in creation order, appended to out.
  void overlapSphere(Vec3 centre, float radius, std::vector<Collider*>& out, uint32_t layerMask = kAllLayers,
                     bool hitTriggers = true);
  std::vector<Collider*> overlapSphere(Vec3 centre, float radius, uint32_t layerMask = kAllLayers,
                                       bool hitTriggers = true);

  // ---- contacts -----------------------------------------------------------------------
  /// Contacts (and trigger entries) between the two colliders are ignored while set.
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool collisionIgnored(const Collider& a, const Collider& b) const;

  // ---- settings -----------------------------------------------------------------------
  Vec3 gravity() const { return settings_.gravity; }
  void setGravity(Vec3 g);

  // ---- figures ------------------------------------------------------------------------
  size_t bodyCount() const { return bodies_.size(); }
  /// Bodies on the swept path (projectiles), of bodyCount().
  size_t sweptCount() const { return swept_.size(); }
  size_t staticCount() const { return standalone_.size(); }
  /// Steps run so far.
  uint64_t stepCount() const { return steps_; }

 private:
  friend class Rigidbody;
  friend class Collider;
  struct Impl;
  struct TouchingPair {
    uint64_t key;  // the two serials, lower first
    Collider* a;   // the lower serial
    Collider* b;
    btPersistentManifold* manifold;  // the closest manifold holding the pair
    bool aIsBody0;                   // a is on the manifold's first body
    float separation;
    bool close;  // nearer than the contact offset
  };
  struct PendingEvent {
    bool trigger;
    Collider* self;       // receiving side: the touched collider or the trigger
    Collision collision;  // for triggers: the entering collider and its party
  };

  // registration (components call these from their hooks)
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void markBodyDirty(Rigidbody& body);
  void markColliderDirty(Collider& collider);
  void queueForces(Rigidbody& body);

  // building
  void flush();
  void buildBody(Rigidbody& body);
  void detachFromBody(Collider& collider);
  void placeStandalone(Collider& collider, Rigidbody* follow);
  void removeStandalone(Collider& collider);
  void releaseBodyShape(Rigidbody& body);
  bool ensureShape(Collider& collider);
  btTransform standaloneTransform(const Collider& collider) const;
  Rigidbody* ownerOf(const Collider& collider) const;
  Rigidbody* bodyOn(const Object& object) const;
  void collectColliders(Object& object, Rigidbody& body, std::vector<Collider*>& out) const;

  // stepping
  void syncFromObjects(float dt);
  void writeBack();
  void gatherContacts();
  void emitEntry(const TouchingPair& pair);
  Collision makeCollision(const TouchingPair& pair, bool forA) const;

  // the swept path (physics_swept.cpp)
  void addSwept(Rigidbody& body);
  void removeSwept(Rigidbody& body);
  void stepSwept(float dt);
  void gatherTargets();
  void sweepOne(Impl& m, size_t moveIndex);
  void sweepSweptPairs();
  void snapshotSwept();
  void buildSweptQueryGrid();
  void emitSweptContacts();
  void gatherRayTargets();
  void raycastTargets(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask, bool hitTriggers, float& best,
                      RaycastHit& hit);
  void raycastSwept(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask, float& best, RaycastHit& hit);
  bool raycastTerrains(Vec3 origin, Vec3 dir, float maxDistance, uint32_t layerMask, float& best, RaycastHit& hit);
  void overlapSwept(Vec3 centre, float radius, std::vector<Collider*>& out);
  /// The radius of the sphere a swept body sweeps, and its centre's offset from the object.
  static float measureSwept(const Rigidbody& body, Vec3& centreOffset);
  static physics_detail::HeightGrid heightGridOf(const TerrainCollider& terrain, btTransform& frame);

  // Bullet-side lookups (also used from Bullet's callbacks)
  static Collider* colliderOf(const btCollisionObject* object, int childIndex);
  static std::span<Collider* const> partsOf(const btCollisionObject* object, Collider*& single);
  static bool pairIgnored(const Collider* a, const Collider* b);
  static bool objectsIgnored(const btCollisionObject* a, const btCollisionObject* b);
  static bool childShapesCollide(const btCollisionShape* a, const btCollisionShape* b);

  PhysicsSettings settings_;
  std::unique_ptr<Impl> impl_;
  std::vector<Rigidbody*> bodies_;     // every registered body
  std::vector<Rigidbody*> swept_;      // bodies on the swept path
  std::vector<Collider*> standalone_;  // fixed geometry and triggers in the world
  std::vector<Collider*> registered_;  // every registered collider
  std::vector<Rigidbody*> dirtyBodies_;
  std::vector<Collider*> dirtyColliders_;
  std::vector<Rigidbody*> forceQueue_;
  std::vector<TouchingPair> touching_, touchingPrev_;
  std::vector<PendingEvent> events_;
  std::vector<PendingEvent> delivering_;
  uint32_t nextSerial_ = 1;
  uint64_t steps_ = 0;
  bool stepping_ = false;
};

/// The physics world of a component's engine.
PhysicsWorld& physicsOf(const Component& c);

}  // namespace wf
