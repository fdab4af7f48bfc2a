// What the jet's display does in code: the mounted cameras it finds by itself, the hit
// and kill marks, the red flash when the player is hit, and the ground warning.
#include <gtest/gtest.h>

#include "app/boot/boot.hpp"
#include "combat/damage_manager.hpp"
#include "core/rect.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "hud/damage_flash.hpp"
#include "hud/ground_warning.hpp"
#include "hud/hit_confirm.hpp"
#include "hud/indicator.hpp"

namespace wf::test {
namespace {

// Checks the jet's display components by building objects in a bare engine, sending them damage or
// changing their state, running frames of 0.02 s and reading the result from component fields and
// the GUI trace. The fixture owns one engine with the component types registered in its
// constructor, before a test adds them. State set or messages sent between two frames show up in
// the trace of the next one, so a frame runs before the drawing is read. The ground warning cases
// build engines of their own instead.
class HudCode : public ::testing::Test {
 protected:
  HudCode() { registerEveryComponent(engine); }
  Object* object(const std::string& name, Object* parent = nullptr) {
    return engine.world().createObject(name, parent);
  }
  Texture* texture(const std::string& name) { return engine.assets().find<Texture>(name); }
  void frame() { engine.runFrame(0.02); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // The trace holds the latest frame, so a mark that has faded by then gives an empty list. Look
  // it up again after running a frame rather than keeping the pointers.
  std::vector<const GuiTraceItem*> drawn(const std::string& name) { return engine.gui().trace().textures(name); }
  Engine engine;
};

TEST_F(HudCode, MountedCamerasAreFoundOnActiveDescendantsWhenNoneAreGiven) {
  Object* jet = engine.world().createObject("Jet");
  jet->setActive(false);        // built first, then created as a whole
  jet->addComponent<Camera>();  // the jet's own camera is not a mounted one
  Object* cockpit = object("Cockpit", jet);
  Camera* cockpitCam = cockpit->addComponent<Camera>();
  cockpitCam->setEnabled(false);  // switched off still counts
  // The tail camera sits two levels down, so a search of direct children alone would miss it.
  Object* tail = object("Tail", object("Fin", jet));
  Camera* tailCam = tail->addComponent<Camera>();
  object("Stowed", jet)->setActive(false);
  jet->find("Stowed")->addComponent<Camera>();
  auto* hud = jet->addComponent<Indicator>();
  // Activation itself fills the list, since no frame runs before the checks below. Stowed keeps
  // its own inactive flag, which leaves its camera out and the count at two.
  jet->setActive(true);
  ASSERT_EQ(hud->mountedCameras.size(), 2u);
  EXPECT_EQ(hud->mountedCameras[0].get(), cockpitCam);
  EXPECT_EQ(hud->mountedCameras[1].get(), tailCam);
  // The view is the cockpit's while the camera at cockpitCameraIndex is on.
  frame();
  EXPECT_EQ(hud->viewMode, ViewMode::Third);
  cockpitCam->setEnabled(true);
  frame();
  EXPECT_EQ(hud->viewMode, ViewMode::Cockpit);
  // An index past the two-entry list must fall back to the third-person view, even with the
  // cockpit camera still on.
  hud->cockpitCameraIndex = 5;
  frame();
  EXPECT_EQ(hud->viewMode, ViewMode::Third);
}

TEST_F(HudCode, RoundsThatHitOrKillFlashAMarkOnTheSightOfTheirOwnerOnly) {
  Object* player = object("Player");
  auto* confirm = player->addComponent<HitConfirm>();
  confirm->hitMark = texture("hit_confirm");
  confirm->killMark = texture("kill_confirm");
  Object* other = object("Wingman");
  Object* enemy = object("Enemy");
  enemy->addComponent<HitReporter>();
  enemy->addComponent<DamageManager>()->hitPoints = 50;
  frame();

  enemy->sendMessage(kApplyDamage, DamageInfo{20, other->ref()});
  frame();
  EXPECT_TRUE(drawn("hit_confirm").empty());  // someone else's round
  enemy->sendMessage(kApplyDamage, DamageInfo{0, player->ref()});
  frame();
  EXPECT_TRUE(drawn("hit_confirm").empty());  // no damage, no hit
  enemy->sendMessage(kApplyDamage, DamageInfo{20, player->ref()});
  frame();
  ASSERT_EQ(drawn("hit_confirm").size(), 1u);
  EXPECT_EQ(drawn("hit_confirm")[0]->rect, Rect(640 - 32, 360 - 32, 64, 64));  // no weapon: the centre
  // Also clears the hit mark, so that the kill below can be shown to draw its own mark in place of
  // this one.
  frames(15);                                                                  // 0.3 s
  EXPECT_TRUE(drawn("hit_confirm").empty());

  enemy->sendMessage(kApplyDamage, DamageInfo{30, player->ref()});  // the last 30 hit points
  frame();
  EXPECT_EQ(drawn("kill_confirm").size(), 1u);
  EXPECT_TRUE(drawn("hit_confirm").empty());
  EXPECT_EQ(drawn("kill_confirm")[0]->color.r, 1);
}

TEST_F(HudCode, AHitFlashesTheScreenRedAndFades) {
  Object* player = object("Player");
  auto* flash = player->addComponent<DamageFlash>();
  flash->vignette = texture("vignette");
  frame();
  player->sendMessage(kApplyDamage, DamageInfo{0, {}});
  frame();
  EXPECT_TRUE(drawn("vignette").empty());
  player->sendMessage(kApplyDamage, DamageInfo{10, {}});
  frame();
  ASSERT_EQ(drawn("vignette").size(), 1u);
  EXPECT_EQ(drawn("vignette")[0]->rect, Rect(0, 0, 1280, 720));
  const float first = drawn("vignette")[0]->color.a;
  frame();
  EXPECT_LT(drawn("vignette").at(0)->color.a, first);
  // With the two frames already run since the hit, this makes 22 frames, or 0.44 s.
  frames(20);  // past 0.4 s
  EXPECT_TRUE(drawn("vignette").empty());
}

TEST_F(HudCode, GroundAheadWithinTheLookAheadWarns) {
  // The time to impact is height over sink rate: the slab 90 below is 90 / 30 = 3 s away or 90 /
  // 18 = 5 s, and the sea 300 / 80 = 3.75 s. The look-ahead must therefore lie between 3.75 and 5
  // s. Over the enemy slab the sea is 300 / 30 = 10 s off, so it cannot raise the warning either.
  struct Case {
    const char* what;
    Vec3 velocity;
    const char* obstacleTag;  // a slab 90 below the jet (the sea 300 below), or none
    bool warns;
  } cases[] = {
      {"level over the ground", {0, 0, 60}, "Scene", false},
      {"diving at the ground, 3 s away", {0, -30, 30}, "Scene", true},
      {"diving at the ground, 5 s away", {0, -18, 18}, "Scene", false},
      {"diving at an airfield", {0, -30, 30}, "Airport", true},
      {"diving at an enemy", {0, -30, 30}, "Enemy", false},
      {"diving at the open sea, 3.75 s away", {0, -80, 20}, nullptr, true},
      {"climbing", {0, 30, 30}, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine keeps one case's jet and slab out of the next.
    Engine e;
    registerEveryComponent(e);
    Object* jet = e.world().createObject("Jet");
    jet->setPosition({0, 300, 0});
    auto* body = jet->addComponent<Rigidbody>();
    body->setUseGravity(false);
    auto* warning = jet->addComponent<GroundWarning>();
    if (c.obstacleTag) {
      Object* slab = e.world().createObject("Slab");
      slab->setTag(c.obstacleTag);
      slab->setPosition({0, 205, 0});
      slab->addComponent<BoxCollider>()->size = {4000, 10, 4000};  // top at 210
    }
    // The jet stays at 300 through this first frame, having no gravity and no velocity yet.
    e.runFrame(0.02);
    body->setVelocity(c.velocity);
    e.runFrame(0.02);
    EXPECT_EQ(warning->warns(), c.warns);
    EXPECT_EQ(e.gui().trace().findText("PULL UP") != nullptr, c.warns);
  }
}

}  // namespace
}  // namespace wf::test
