/*
 * Copies the settings of a look into the scene's sky, light, fog, sea and clouds. SceneryLook
 * calls follow() at start and on each late update, and follow() calls applyLook() when the watched
 * material pointer has changed.
 */
#include "engine/render/scenery_look.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/render/clouds.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/look.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/world.hpp"

namespace wf {

void SceneryLook::describe(TypeBuilder& t) {
  t.name("SceneryLook");
  t.stage(Stage::Effects);
  t.field("source", &SceneryLook::source);
}

// Each target is optional and skipped when absent. The fog switch and the sea's waves aren't
// touched.
void applyLook(World& world, const Look& l) {
  if (Sky* sky = world.findObjectOfType<Sky>()) {
    sky->topColor = l.skyTop;
    sky->horizonColor = l.skyHorizon;
    // Without sea at the horizon the ground takes the haze colour; at 1 it takes the deep sea
    // colour.
    sky->groundColor = lerp(l.haze, l.seaDeep, l.seaAtHorizon);
    sky->sunColor = l.sunColor;
    sky->sunSize = l.sunSize;
    sky->seaAtHorizon = l.seaAtHorizon;
    sky->stars = l.stars;
  }
  if (Light* light = world.findObjectOfType<Light>()) {
    // The light travels away from where the sun stands.
    light->object().setRotation(Quat::euler(l.sunElevation, l.sunAzimuth + 180.0f, 0));
    light->color = l.light;
    light->intensity = l.lightIntensity;
  }
  if (RenderSettings* rs = world.findObjectOfType<RenderSettings>()) {
    rs->ambientSky = l.ambientSky;
    rs->ambientGround = l.ambientGround;
    rs->fogColor = l.haze;
    rs->fogStart = l.fogStart;
    rs->fogEnd = l.fogEnd;
  }
  if (Sea* sea = world.findObjectOfType<Sea>()) {
    sea->color = l.sea;
    sea->deepColor = l.seaDeep;
  }
  RenderList<CloudLayer>::of(world).forEach([&](CloudLayer& layer) {
    layer.color = l.cloud;
    layer.shadeColor = l.cloudShade;
    layer.cover = l.cloudCover;
  });
}

void SceneryLook::start() { follow(); }

void SceneryLook::lateUpdate() { follow(); }

void SceneryLook::follow() {
  Renderer* r = source.get();
  if (!r) r = world().findObjectOfType<Terrain>();
  const Material* m = r ? r->material : nullptr;
  // Compares pointers, so editing a look inside the same material isn't noticed.
  if (seenOnce_ && m == seen_) return;
  seenOnce_ = true;
  seen_ = m;
  // The material is already remembered, so going from a look to none and back applies the look
  // again.
  if (!m || !m->look) return;
  applyLook(world(), *m->look);
  applied_ = m->look;
}

}  // namespace wf
