#pragma once
// Registers the physics components by the names data files use.
namespace wf {

class ComponentRegistry;

/// Rigidbody, SphereCollider, BoxCollider, CapsuleCollider, TerrainCollider, MeshCollider.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace wf
