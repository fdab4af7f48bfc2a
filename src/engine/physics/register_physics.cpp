/*
 * Adds the rigid body type and the five collider types to the given registry, which makes them
 * available to data by name.
 */
#include "engine/physics/register_physics.hpp"

#include "engine/data/registry.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"

namespace wf {

void registerPhysicsComponents(ComponentRegistry& registry) {
  registry.add<Rigidbody>();
  registry.add<SphereCollider>();
  registry.add<BoxCollider>();
  registry.add<CapsuleCollider>();
  registry.add<TerrainCollider>();
  registry.add<MeshCollider>();
}

}  // namespace wf
