// Two engines in one process keep apart: each has its own handles, render lists, drawing
// camera and physics, so one never sees (or outlives into) the other.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/world.hpp"

namespace wf {
namespace {

/// An engine running a small scene: a camera looking along +z and `boxes` falling boxes
/// in front of it.
struct Side {
  Engine engine;
  SceneRenderer renderer;
  NullRenderBackend backend;
  Camera* camera = nullptr;
  std::vector<Object*> boxes;

  explicit Side(int count) {
    camera = engine.world().createObject("Camera")->addComponent<Camera>();
    for (int i = 0; i < count; ++i) {
      Object* o = engine.world().createObject("Box");
      o->setPosition({static_cast<float>(i) * 3.0f, 0, 20});
      auto* r = o->addComponent<MeshRenderer>();
      r->mesh = findMesh(engine.assets(), "box");
      o->addComponent<Rigidbody>();
      boxes.push_back(o);
    }
  }
  /// Runs a frame and draws it; the number of meshes the camera drew.
  size_t frame() {
    engine.runFrame(0.02);
    renderer.render(engine.world(), backend, 1280, 720);
    const RenderFrame& f = renderer.frame();
    return f.viewCount > 0 ? f.views[0].opaque.size() : 0;
  }
};

TEST(TwoEngines, RunSideBySideWithoutSeeingEachOther) {
  auto a = std::make_unique<Side>(2);
  auto b = std::make_unique<Side>(1);
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(a->frame(), 2u) << "frame " << i;
    EXPECT_EQ(b->frame(), 1u) << "frame " << i;
  }
  EXPECT_EQ(Camera::current(a->engine.world()), a->camera);
  EXPECT_EQ(Camera::current(b->engine.world()), b->camera);
  EXPECT_EQ(&a->boxes[0]->handles(), &a->engine.handles());
  EXPECT_EQ(&b->boxes[0]->handles(), &b->engine.handles());
  // Each engine's gravity moved its own boxes by the same amount.
  EXPECT_FLOAT_EQ(a->boxes[0]->position().y, b->boxes[0]->position().y);
  EXPECT_LT(a->boxes[0]->position().y, 0.0f);

  // One engine switching its camera off or going away leaves the other as it was.
  Ref<Object> aBox = a->boxes[1]->ref();
  b->camera->setEnabled(false);
  EXPECT_EQ(b->frame(), 0u);
  EXPECT_EQ(a->frame(), 2u);
  b.reset();
  EXPECT_TRUE(aBox.live());
  EXPECT_EQ(a->frame(), 2u);
  EXPECT_EQ(Camera::current(a->engine.world()), a->camera);
}

}  // namespace
}  // namespace wf
