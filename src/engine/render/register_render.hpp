#pragma once
// The render components data files may name: Camera, MeshRenderer, Terrain, Sea, Sky,
// RenderSettings, Light, ParticleSystem, TrailRenderer, LineRenderer.
namespace wf {

class ComponentRegistry;
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace wf
