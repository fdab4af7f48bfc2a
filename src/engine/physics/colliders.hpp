#pragma once
// Collider components. A collider belongs to the Rigidbody on its own object or on the
// nearest ancestor (several colliders make one compound body); with no body above it
// it is static geometry that follows its object when the object is moved by code.
// A trigger collider takes part in no collision response; it reports entries through
// onTriggerEnter on its object's components. Sizes are scaled by the object's scale
// when the collider's shape is built (when it is enabled; call refresh() after
// changing sizes or scale at run time).
//
// TerrainCollider and a MeshCollider that is not `convex` are always fixed geometry:
// under a Rigidbody they follow their object but are not part of the moving body.
#include <memory>
#include <string>
#include <vector>

#include "core/quat.hpp"
#include "core/vec2.hpp"
#include "core/vec3.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/object.hpp"

class btCollisionShape;
class btCollisionObject;
class btTriangleIndexVertexArray;

namespace wf {

class PhysicsWorld;
class Rigidbody;

/// A named triangle mesh for MeshCollider (added to the asset library by generators).
struct CollisionMesh {
  static constexpr const char* kAssetKind = "collision mesh";
  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three per triangle
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  void onEnable() override;
  void onDisable() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on);
  /// Offset of the shape in the object's local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);
  /// Rebuilds the shape from the current fields and scale.
  void refresh();

  /// The body this collider is part of, or null when it is static (or disabled).
  Rigidbody* attachedRigidbody() const { return attached_; }
  /// The object events name for this collider's party: its body's object, else its own.
  Object& partyObject() const;
  /// Present in the physics world.
  bool inWorld() const { return inWorld_; }
  /// A number unique to this collider for the run, in creation order.
  uint32_t serial() const { return serial_; }

 protected:
  static void describeCollider(TypeBuilder& t);
  /// The shape at the given world scale; null when the fields describe nothing.
  virtual recycled::UniquePtr<btCollisionShape> makeShape(Vec3 scale) = 0;
  /// Extra local offset of the built shape (terrain: Bullet centres its height field).
  virtual Vec3 shapeOffset(Vec3 /*scale*/) const { return {}; }
  /// Whether the shape may move with a dynamic body (convex shapes).
  virtual bool canBeDynamic() const { return true; }
  void markDirty();
  /// Leaves the world and drops the shape (derived destructors call it while the data
  /// their shape reads still exists).
  void releaseShape();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  PhysicsWorld* physics() const;

  bool isTrigger_ = false;
  Vec3 center_;

  PhysicsWorld* world_ = nullptr;  // set while registered
  uint32_t serial_ = 0;
  recycled::UniquePtr<btCollisionShape> shape_;    // recycled: rounds come and go
  std::unique_ptr<btCollisionObject> standalone_;  // static geometry or a trigger
  Rigidbody* attached_ = nullptr;                  // body whose compound holds the shape
  int childIndex_ = -1;
  int listIndex_ = -1;      // slot in the world's standalone list
  int registryIndex_ = -1;  // slot in the world's collider list
  bool inWorld_ = false;
  bool dirtyListed_ = false;
  bool movedByCode_ = false;  // fixed geometry that code moves (a turret's head): gathered with the moving
  int motionKind_ = 0;        // filter class while standalone
  Vec3 syncedPosition_;       // object pose last pushed to Bullet
  Quat syncedRotation_;
  uint64_t syncedStamp_ = 0;  // the object's pose stamp then
  Vec3 builtScale_{1, 1, 1};
  recycled::Vector<Collider*> ignored_;  // pairs whose contacts are ignored
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  static void describe(TypeBuilder& t);

 protected:
  recycled::UniquePtr<btCollisionShape> makeShape(Vec3 scale) override;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  static void describe(TypeBuilder& t);

 protected:
  recycled::UniquePtr<btCollisionShape> makeShape(Vec3 scale) override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // axis of the capsule: 0 x, 1 y, 2 z
  static void describe(TypeBuilder& t);

 protected:
  recycled::UniquePtr<btCollisionShape> makeShape(Vec3 scale) override;
};

/// A height field lying on the object's local x/z plane, from the object's origin
/// toward +x and +z: gridX × gridZ samples, cellSize apart. Heights come from `heights`
/// (gridX × gridZ values, row by row: index z * gridX + x) or from a generator:
/// "flat" (all zero) or "hills" (amplitude · ½(1 + sin(2πx/λ + a) · cos(2πz/λ + b)),
/// λ = wavelength, a and b fixed by seed). Heights are multiplied by heightScale.
class TerrainCollider : public Collider {
 public:
  int gridX = 2;
  int gridZ = 2;
  float cellSize = 1.0f;
  float heightScale = 1.0f;
  std::vector<float> heights;
  std::string generator;
  float amplitude = 10.0f;
  float wavelength = 100.0f;
  int seed = 0;

  static void describe(TypeBuilder& t);

  ~TerrainCollider() override;

  /// The sample at grid point (x, z), generator and heightScale applied (local units).
  float sample(int x, int z) const;
  /// Height of the surface in world units under a world point (bilinear between the
  /// samples; the object's rotation is assumed level). NaN outside the field.
  float heightAt(Vec3 worldPoint) const;

 protected:
  recycled::UniquePtr<btCollisionShape> makeShape(Vec3 scale) override;
  Vec3 shapeOffset(Vec3 scale) const override;
  bool canBeDynamic() const override { return false; }

 private:
  friend class PhysicsWorld;  // the swept path and rays read the samples directly
  std::vector<float> built_;  // the samples Bullet reads (kept alive with the shape)
  float builtMin_ = 0.0f, builtMax_ = 0.0f;
  int builtGridX_ = 0, builtGridZ_ = 0;
};

/// A triangle mesh: inline `vertices` and `indices` (three per triangle), or a named
/// CollisionMesh asset. `convex` makes it the convex hull of its vertices, which can
/// move with a body; otherwise it is fixed geometry.
class MeshCollider : public Collider {
 public:
  CollisionMesh* mesh = nullptr;
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  bool convex = false;

  static void describe(TypeBuilder& t);
  MeshCollider();
  ~MeshCollider() override;

 protected:
  recycled::UniquePtr<btCollisionShape> makeShape(Vec3 scale) override;
  bool canBeDynamic() const override { return convex; }

 private:
  std::vector<float> builtVertices_;
  std::vector<int> builtIndices_;
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
};

}  // namespace wf
