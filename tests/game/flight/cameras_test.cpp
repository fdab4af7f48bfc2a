// The flight cameras (switching, the fallback, the chase) and the camera effects.
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "flight/camera_effects.hpp"
#include "flight/flight_view.hpp"
#include "game/flight/fixture.hpp"

namespace wf::test {

class Cameras : public FlightTest {
 protected:
  /// A rig with its chase camera following `target`, and a cockpit camera registered.
  void rig(Object* target, bool withCockpit = true) {
    Object* chaseObject = object("Chase");
    chase = chaseObject->addComponent<Camera>();
    view = chaseObject->addComponent<FlightView>();
    view->target = Ref<Object>(target);
    if (withCockpit) {
      Object* c = object("Cockpit", target);
      cockpit = c->addComponent<Camera>();
      cockpit->setEnabled(false);
      view->AddCamera(c);
    }
  }
  FlightView* view = nullptr;
  Camera* chase = nullptr;
  Camera* cockpit = nullptr;
};

namespace {

TEST_F(Cameras, SwitchingCyclesChaseAndCockpit) {
  rig(object("Jet"));
  frame();
  ASSERT_EQ(view->cameras.size(), 2u);  // its own object first
  const bool cockpitOn[] = {true, false, true};
  for (bool on : cockpitOn) {
    view->SwitchCameras();
    frame();
    EXPECT_EQ(cockpit->enabled(), on);
    EXPECT_EQ(chase->enabled(), !on);
  }
}

TEST_F(Cameras, SwitchingWritesTheActiveCameraWhenTheScreensExist) {
  rig(object("Jet"));
  FakeScreens* ui = object("UI")->addComponent<FakeScreens>();
  frame();
  view->SwitchCameras();
  EXPECT_EQ(ui->activeCamera.get(), &cockpit->object());
}

TEST_F(Cameras, ASingleEntryKeepsTheChaseCameraOn) {
  rig(object("Jet"), false);
  frame();
  view->SwitchCameras();
  frame();
  EXPECT_TRUE(chase->enabled());
}

TEST_F(Cameras, TheChaseCameraComesBackWhenEveryCameraIsOffOrGone) {
  Object* jetObject = object("Jet");
  rig(jetObject);
  frame();
  chase->setEnabled(false);
  frame();
  EXPECT_TRUE(chase->enabled());
  // Onto a destroyed cockpit: nothing for a frame, then the fallback.
  engine().world().destroy(&cockpit->object());
  frame();
  view->SwitchCameras();
  EXPECT_FALSE(chase->enabled());
  frame();
  EXPECT_TRUE(chase->enabled());
}

TEST_F(Cameras, TheChaseSettlesBehindAndAboveLookingAhead) {
  Object* target = object("Jet");
  target->setPosition({0, 100, 0});
  target->setRotation(Quat::euler(0, 90, 0));  // nose along +x
  rig(target, false);
  view->object().setPosition({0, 100, -40});
  // The pull grows with the gap, so the last few centimetres close slowly.
  frames(1500);
  // 10 behind and 5 above in the jet's frame: about 11.2 away.
  expectNear(view->object().position(), {-10, 105, 0}, 0.1f);
  EXPECT_NEAR((view->object().position() - target->position()).length(), 11.18f, 0.1f);
  // Looking at the point 10 ahead of the nose.
  const Vec3 look = (Vec3{10, 100, 0} - view->object().position()).normalized();
  expectNear(view->object().forward(), look, 1e-3f);
}

// A gamepad's right stick swings the chase camera round the jet, looking at the jet:
// held right, the view turns right (the camera goes round to the jet's left); let go, it
// settles behind again.
TEST_F(Cameras, TheLookAxesSwingTheChaseCameraRoundTheJet) {
  Object* target = object("Jet");
  target->setPosition({0, 100, 0});
  rig(target, false);
  view->lookAround = {90, 60};
  view->object().setPosition({0, 105, -10});
  engine().input().setAxis("LookHorizontal", 1);
  frames(1500);
  const Vec3 from = view->object().position() - target->position();
  EXPECT_LT(from.x, -9.0f) << "round to the jet's left";
  EXPECT_NEAR(from.z, 0.0f, 1.0f);
  expectNear(view->object().forward(), (target->position() - view->object().position()).normalized(), 1e-2f);
  engine().input().setAxis("LookHorizontal", 0);
  frames(1500);
  expectNear(view->object().position(), {0, 105, -10}, 0.1f);
}

TEST_F(Cameras, WithoutATargetTheRigStaysPut) {
  rig(nullptr, false);
  view->object().setPosition({1, 2, 3});
  frames(20);
  expectNear(view->object().position(), {1, 2, 3}, 0);
}

TEST_F(Cameras, ShakeOnlyAtFullSpeedAndNotDuringAReload) {
  struct Case {
    const char* what;
    float timeScale;
    bool reloadShowing;
    bool shakes;
  };
  for (Case c : {Case{"full speed", 1, false, true}, Case{"slow motion", 0.5f, false, false},
                 Case{"reload showing", 1, true, false}}) {
    Object* camObject = object("Main");
    Camera* cam = camObject->addComponent<Camera>();
    cam->fieldOfView = 63.5f;
    Object* ui = object("UI");
    Object* indicator = object("Reload", ui);
    indicator->setActive(c.reloadShowing);
    auto* screens = ui->addComponent<FakeScreens>();
    screens->reloadIndicator = Ref<Object>(indicator);
    auto* shake = camObject->addComponent<ShakeThisCamera>();
    shake->uiManager = Ref<BattleScreens>(screens);
    shake->shaking = true;
    engine().time().setTimeScale(c.timeScale);
    frames(50);
    EXPECT_EQ(camObject->localPosition() != Vec3{}, c.shakes) << c.what;
    EXPECT_EQ(cam->fieldOfView < 60.0f, c.shakes) << c.what;
    engine().time().setTimeScale(1);
    engine().world().destroy(camObject);
    engine().world().destroy(ui);
    frame();
  }
}

TEST_F(Cameras, AtTimeScaleZeroNothingShakesAndTheViewWaits) {
  Object* camObject = object("Main");
  Camera* cam = camObject->addComponent<Camera>();
  cam->fieldOfView = 40;
  camObject->addComponent<ShakeThisCamera>()->shaking = true;
  engine().time().setTimeScale(0);
  frames(20);
  EXPECT_EQ(camObject->localPosition(), Vec3{});
  EXPECT_EQ(cam->fieldOfView, 40);  // no physics steps run
  engine().time().setTimeScale(1);
  frames(20);
  EXPECT_GT(cam->fieldOfView, 40);  // and then it heads back up toward 63.5
}

TEST_F(Cameras, SwayWithoutAParentDoesNothing) {
  Object* o = object("Loose");
  o->setLocalPosition({1, 2, 3});
  o->setLocalRotation(Quat::euler(0, 30, 0));
  o->addComponent<CameraSway>();
  frames(30);
  expectNear(o->localPosition(), {1, 2, 3}, 0);
  expectNear(o->localRotation().eulerAngles(), Quat::euler(0, 30, 0).eulerAngles(), 0);
}

TEST_F(Cameras, SwayFollowsTheParentsVerticalMotion) {
  FlightSystem* f = jet();
  f->pitch = -0.5f;  // climbing
  Object* cam = object("Mounted", &f->object());
  cam->setLocalPosition({0, 1, 2});
  cam->addComponent<CameraSway>();
  frames(20);
  EXPECT_GT(cam->localPosition().y, 1.0f);  // rides up with the climb
  EXPECT_LT(cam->localPosition().y, 1.5f);
  const Quat q = cam->localRotation();  // the first step compares against a zero rotation
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
}

// One step's worth: the camera leans by the parent's turn since the last step (closing
// h × swayRate of the way), rises by swayRate × h × the parent's climb, and wobbles by
// swayRate × h² (cos 0 = 1 while a parent without a body leaves the frequency at 0).
TEST_F(Cameras, SwayLeansIntoTheParentsTurnAndRidesItsClimb) {
  Object* parent = object("Jet");
  Object* cam = object("Mounted", parent);
  cam->setLocalPosition({0, 1, 2});
  cam->addComponent<CameraSway>();
  frame();
  expectNear(cam->localPosition(), {10 * 0.02f * 0.02f, 1, 2}, 1e-5f);
  parent->setPosition({0, 0.5f, 0});
  parent->setRotation(Quat::euler(0, 5, 0));
  frame();
  EXPECT_NEAR(cam->localPosition().y, 1 + 10 * 0.5f * 0.02f, 1e-5f);
  EXPECT_NEAR(signedAngle(cam->localRotation().eulerAngles().y), 5 * 0.2f, 1e-2f);
  frame();  // the parent holds still: the lean eases back, the bob is gone
  EXPECT_NEAR(cam->localPosition().y, 1, 1e-5f);
  EXPECT_NEAR(signedAngle(cam->localRotation().eulerAngles().y), 5 * 0.2f * 0.8f, 1e-2f);
}

TEST_F(Cameras, RandomForcePushesOnlyAlongItsOwnAxes) {
  for (int i = 0; i < 5; ++i) {
    Object* o = object("Crate");
    auto* body = o->addComponent<Rigidbody>();
    body->setUseGravity(false);
    auto* push = o->addComponent<AddForce>();
    push->force = {10, 0, 0};
    push->randomForce = true;
    frame();
    EXPECT_LE(std::abs(push->force.x), 10.0f);
    EXPECT_EQ(push->force.y, 0);
    EXPECT_EQ(push->force.z, 0);
    // An ordinary force for one step: Δv = F × h / m.
    expectNear(body->velocity(), {push->force.x * 0.02f / body->mass(), 0, 0}, 1e-4f);
    engine().world().destroy(o);
  }
}

}  // namespace
}  // namespace wf::test
