// What the scene renderer hands a backend: which cameras draw and in what order, what
// each one sees (frustum, fog, switched-off renderers, run-time materials), terrain in
// pieces, effects back to front; and the built-in meshes and textures.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_library.hpp"
#include "engine/scene/world.hpp"

namespace wf {
namespace {

/// An engine with a camera at the origin looking along +z and a fog wall at 500 (not
/// "Stage": the frame order's wf::Stage would clash in a unity batch).
struct RenderStand {
  Engine engine;
  SceneRenderer renderer;
  NullRenderBackend backend;
  Camera* camera = nullptr;
  RenderSettings* settings = nullptr;

  RenderStand() {
    Object* env = engine.world().createObject("Environment");
    settings = env->addComponent<RenderSettings>();
    settings->fog = true;
    settings->fogStart = 100;
    settings->fogEnd = 500;
    camera = engine.world().createObject("Camera")->addComponent<Camera>();
  }
  MeshRenderer* box(const char* name, Vec3 at, const char* material = "default") {
    Object* o = engine.world().createObject(name);
    o->setPosition(at);
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = findMesh(engine.assets(), "box");
    r->material = findMaterial(engine.assets(), material);
    return r;
  }
  const RenderFrame& frame() {
    engine.runFrame(1.0 / 60);
    renderer.render(engine.world(), backend, 1280, 720);
    return renderer.frame();
  }
};

TEST(SceneRenderer, CamerasDrawInDepthOrderAndTheLastIsCurrent) {
  RenderStand s;
  s.camera->depth = 1;
  Camera* low = s.engine.world().createObject("Low")->addComponent<Camera>();
  low->depth = -1;
  Camera* off = s.engine.world().createObject("Off")->addComponent<Camera>();
  off->depth = 5;
  off->setEnabled(false);

  const RenderFrame& f = s.frame();
  ASSERT_EQ(f.viewCount, 2);
  EXPECT_EQ(f.views[0].camera, low);
  EXPECT_EQ(f.views[1].camera, s.camera);
  EXPECT_EQ(Camera::current(s.engine.world()), s.camera);

  s.camera->setEnabled(false);
  low->setEnabled(false);
  EXPECT_EQ(s.frame().viewCount, 0);
  EXPECT_EQ(Camera::current(s.engine.world()), nullptr);
}

TEST(SceneRenderer, DrawsWhatTheCameraSeesWithItsCurrentMaterial) {
  RenderStand s;
  MeshRenderer* ahead = s.box("Ahead", {0, 0, 50}, "jet_red");
  s.box("Behind", {0, 0, -50});
  s.box("BeyondTheFog", {0, 0, 900});
  s.box("OffToTheSide", {400, 0, 50});
  MeshRenderer* hidden = s.box("Hidden", {0, 5, 60});
  hidden->setEnabled(false);

  const RenderFrame& f = s.frame();
  ASSERT_EQ(f.viewCount, 1);
  ASSERT_EQ(f.views[0].opaque.size(), 1u);
  EXPECT_EQ(f.views[0].opaque[0].mesh, ahead->mesh);
  EXPECT_EQ(f.stats.culled, 3);
  Color red = findMaterial(s.engine.assets(), "jet_red")->color;
  EXPECT_FLOAT_EQ(f.views[0].opaque[0].color.r, red.r);

  // Switched on again, given another material: both show in the next frame.
  hidden->setEnabled(true);
  ahead->setMaterial(findMaterial(s.engine.assets(), "#00ff00"));
  const RenderFrame& g = s.frame();
  ASSERT_EQ(g.views[0].opaque.size(), 2u);
  EXPECT_EQ(g.views[0].opaque[0].mesh, ahead->mesh) << "near to far";
  EXPECT_FLOAT_EQ(g.views[0].opaque[0].color.g, 1.0f);
  EXPECT_FLOAT_EQ(g.views[0].opaque[0].color.r, 0.0f);

  // Without fog the far box is drawn too.
  s.settings->fog = false;
  EXPECT_EQ(s.frame().views[0].opaque.size(), 3u);
}

// A cockpit's frame sits in front of every camera near the jet, but only the cockpit's
// own camera (on its object or one above) draws it.
TEST(SceneRenderer, AMeshForItsOwnCameraShowsOnlyInThatCamerasView) {
  RenderStand s;
  Object* cockpit = s.engine.world().createObject("Cockpit");
  Camera* inside = cockpit->addComponent<Camera>();
  inside->depth = 1;
  inside->setEnabled(false);
  MeshRenderer* frame = s.box("Frame", {0, 0, 5});
  frame->object().setParent(cockpit);
  frame->ownCameraOnly = true;

  EXPECT_TRUE(s.frame().views[0].opaque.empty()) << "the chase camera does not draw it";
  inside->setEnabled(true);
  const RenderFrame& f = s.frame();
  ASSERT_EQ(f.viewCount, 2);
  EXPECT_TRUE(f.views[0].opaque.empty());
  ASSERT_EQ(f.views[1].opaque.size(), 1u);
  EXPECT_EQ(f.views[1].opaque[0].mesh, frame->mesh);
}

TEST(SceneRenderer, TerrainComesInPiecesAndOnlyThoseInViewAreDrawn) {
  RenderStand s;
  s.settings->fog = false;
  Object* ground = s.engine.world().createObject("Ground");
  ground->setPosition({0, -200, 0});
  auto* t = ground->addComponent<Terrain>();

  int n = t->heightField().resolution() - 1;
  size_t triangles = 0;
  for (const auto& c : t->chunks()) triangles += c->triangleCount();
  EXPECT_EQ(triangles, static_cast<size_t>(2 * n * n)) << "every cell, once";
  size_t pieces = t->chunks().size();
  EXPECT_GT(pieces, 4u);

  // Looking straight down from above the middle sees some pieces, not all of them.
  s.camera->object().setPosition({0, 100, 0});
  s.camera->object().setEulerAngles({90, 0, 0});
  s.camera->fieldOfView = 30;
  const RenderFrame& f = s.frame();
  EXPECT_GT(f.views[0].opaque.size(), 0u);
  EXPECT_LT(f.views[0].opaque.size(), pieces);
}

TEST(SceneRenderer, EffectsAreSortedBackToFrontAndKeepTheirBlend) {
  RenderStand s;
  s.settings->fog = false;
  auto addSmoke = [&](const char* name, float z, bool additive) {
    Object* o = s.engine.world().createObject(name);
    o->setPosition({0, 0, z});
    auto* ps = o->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->additive = additive;
    ps->emit(3);
    return ps;
  };
  addSmoke("Near", 20, false);
  addSmoke("Far", 200, false);
  addSmoke("Flash", 100, true);

  const RenderFrame& f = s.frame();
  const ViewFrame& v = f.views[0];
  EXPECT_EQ(f.stats.particles, 9);
  ASSERT_EQ(v.fxBatches.size(), 3u);
  EXPECT_FALSE(v.fxBatches[0].additive);
  EXPECT_TRUE(v.fxBatches[1].additive);
  EXPECT_FALSE(v.fxBatches[2].additive);
  EXPECT_GT(v.fxBatches[0].distance, v.fxBatches[1].distance);
  EXPECT_GT(v.fxBatches[1].distance, v.fxBatches[2].distance);
  // The batches cover the vertices in order.
  uint32_t at = 0;
  for (const FxBatch& b : v.fxBatches) {
    EXPECT_EQ(b.first, at);
    at += b.count;
  }
  EXPECT_EQ(at, v.fx.size());
}

TEST(BuiltinMeshes, EveryShapeIsClosedEnoughToDrawAndVehiclesPointAlongZ) {
  for (const std::string& name : builtinMeshNames()) {
    Mesh m;
    ASSERT_TRUE(makeBuiltinMesh(name, m)) << name;
    EXPECT_GT(m.triangleCount(), 0u) << name;
    EXPECT_EQ(m.vertices.size() % 3, 0u) << name;
    EXPECT_GT(m.boundsRadius, 0.0f) << name;
    if (name.rfind("jet_", 0) == 0 || name == "missile") {
      float minZ = 1e9f, maxZ = -1e9f, minY = 1e9f, maxY = -1e9f;
      for (const MeshVertex& v : m.vertices) {
        minZ = std::min(minZ, v.position.z), maxZ = std::max(maxZ, v.position.z);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
      }
      EXPECT_GT(maxZ - minZ, maxY - minY) << name << " should be longer than it is tall";
    }
  }
  Mesh none;
  EXPECT_FALSE(makeBuiltinMesh("no_such_shape", none));
}

TEST(BuiltinTextures, PaintOnlyWhenWantedWithShapesOnAClearGround) {
  Engine engine;
  for (const std::string& name : builtinTextureNames()) {
    Texture* t = engine.assets().find<Texture>(name);
    ASSERT_NE(t, nullptr) << name << " is not in the engine's assets";
    EXPECT_GT(t->width, 0) << name;
    EXPECT_TRUE(t->pixels.empty()) << name << ": headless runs should not paint";

    ASSERT_TRUE(t->ensurePixels()) << name;
    ASSERT_EQ(t->pixels.size(), static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4) << name;
    size_t seen = 0, clear = 0, n = t->pixels.size() / 4;
    for (size_t i = 0; i < n; ++i) {
      seen += t->pixels[i * 4 + 3] > 40;
      clear += t->pixels[i * 4 + 3] == 0;
    }
    // Textures drawn with coordinates past 1 repeat, and leave their edge rows clear so
    // the copies meet without a seam.
    const bool repeats = name == "pitch_ladder";
    EXPECT_EQ(t->wrap == TextureWrap::Repeat, repeats) << name;
    if (repeats) {
      for (int x = 0; x < t->width; ++x)
        for (int y : {0, t->height - 1})
          EXPECT_EQ(t->pixels[(static_cast<size_t>(y) * t->width + x) * 4 + 3], 0) << name;
    }
    if (name == "white") {
      EXPECT_EQ(seen, n);
    } else {
      EXPECT_GT(seen, n / 50) << name << " draws almost nothing";
      EXPECT_GT(clear, n / 10) << name << " should leave a clear background";
    }
  }
}

}  // namespace
}  // namespace wf

namespace wf {
namespace {

/// Where the first few particles of a fresh effect go, in an engine seeded with `seed`.
std::vector<Vec3> firstParticles(uint64_t seed) {
  EngineConfig config;
  config.seed = seed;
  Engine engine(config);
  auto* ps = engine.world().createObject("Smoke")->addComponent<ParticleSystem>();
  ps->speedVariation = 0.5f;
  ps->emit(4);
  std::vector<Vec3> out;
  for (auto& p : ps->particles()) out.push_back(p.velocity);
  return out;
}

TEST(Effects, EffectsFollowTheRunsSeedAndRepeatWithIt) {
  const auto a = firstParticles(7), again = firstParticles(7), other = firstParticles(8);
  ASSERT_EQ(a.size(), 4u);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], again[i]);
  EXPECT_NE(a[0], other[0]);
}

}  // namespace
}  // namespace wf
