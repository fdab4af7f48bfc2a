/*
 * Hands the render component types to the registry, which is what lets data files name them. A
 * component type left out here isn't registered by this function, so a new one needs its own line;
 * besides the basic ones, the clouds, scenery look, scatter and road are added too.
 */
#include "engine/render/register_render.hpp"

#include "engine/data/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/clouds.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/road.hpp"
#include "engine/render/scatter.hpp"
#include "engine/render/scenery_look.hpp"
#include "engine/render/trail_renderer.hpp"

namespace wf {

void registerRenderComponents(ComponentRegistry& registry) {
  registry.add<Camera>();
  registry.add<MeshRenderer>();
  registry.add<Terrain>();
  registry.add<Sea>();
  registry.add<Sky>();
  registry.add<RenderSettings>();
  registry.add<Light>();
  registry.add<CloudLayer>();
  registry.add<SceneryLook>();
  registry.add<Scatter>();
  registry.add<Road>();
  registry.add<ParticleSystem>();
  registry.add<TrailRenderer>();
  registry.add<LineRenderer>();
}

}  // namespace wf
