// The engine pieces the flight controls stand on: camera projection and which camera is
// main, listeners switched with their cameras, and the on-screen stick on the axes.
#include "engine/audio/audio_components.hpp"
#include "engine/gui/virtual_joystick.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "flight/flight_view.hpp"
#include "game/flight/fixture.hpp"

namespace wf::test {
namespace {

using CameraAndStick = FlightTest;

TEST_F(CameraAndStick, APointAheadProjectsOntoTheScreenCentreAndSidesFollowTheFieldOfView) {
  Object* o = object("Eye");
  Camera* cam = o->addComponent<Camera>();
  cam->fieldOfView = 90;
  frame();
  const Vec3 centre = cam->worldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 640, 1e-2f);
  EXPECT_NEAR(centre.y, 360, 1e-2f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  // A 90° vertical view: a point 10 ahead and 10 up lies on the top edge; right is +x.
  EXPECT_NEAR(cam->worldToScreenPoint({0, 10, 10}).y, 720, 0.05f);
  EXPECT_GT(cam->worldToScreenPoint({3, 0, 10}).x, 640);
  EXPECT_LT(cam->worldToScreenPoint({0, 0, -10}).z, 0);  // behind
}

TEST_F(CameraAndStick, TheMainCameraIsTheTaggedOneElseTheFirstOn) {
  Camera* a = object("A")->addComponent<Camera>();
  Object* tagged = object("B");
  tagged->setTag("MainCamera");
  Camera* b = tagged->addComponent<Camera>();
  frame();
  EXPECT_EQ(Camera::main(engine().world()), b);
  b->setEnabled(false);
  EXPECT_EQ(Camera::main(engine().world()), a);
  a->setEnabled(false);
  EXPECT_EQ(Camera::main(engine().world()), nullptr);
}

TEST_F(CameraAndStick, ListenersSwitchWithTheirCameras) {
  Object* chase = object("Chase");
  chase->addComponent<Camera>();
  AudioListener* chaseEar = chase->addComponent<AudioListener>();
  FlightView* view = chase->addComponent<FlightView>();
  Object* cockpit = object("Cockpit");
  cockpit->addComponent<Camera>()->setEnabled(false);
  AudioListener* cockpitEar = cockpit->addComponent<AudioListener>();
  cockpitEar->setEnabled(false);
  view->AddCamera(cockpit);
  frame();
  view->SwitchCameras();
  EXPECT_TRUE(cockpitEar->enabled());
  EXPECT_FALSE(chaseEar->enabled());
  view->SwitchCameras();
  EXPECT_FALSE(cockpitEar->enabled());
  EXPECT_TRUE(chaseEar->enabled());
}

TEST_F(CameraAndStick, TheOnScreenStickHoldsTheAxesWhileAFingerDragsIt) {
  auto* stick = object("Stick")->addComponent<VirtualJoystick>();  // centre (180, 180), radius 110
  engine().input().setAxis("Horizontal", 0.25f);                   // a key or pad value underneath
  frame();
  engine().input().touchDown(3, {180, 180});
  frame();
  engine().input().touchMove(3, {180 + 55, 180 + 220});  // half right, past the top
  frame();
  // Clamped to length 1: (55, 220) / 110 = (0.5, 2) normalised.
  EXPECT_NEAR(engine().input().axis("Horizontal"), 0.5f / std::sqrt(4.25f), 1e-4f);
  EXPECT_NEAR(engine().input().axis("Vertical"), 2.0f / std::sqrt(4.25f), 1e-4f);
  engine().input().touchUp(3, {235, 400});
  frames(2);
  EXPECT_EQ(stick->reading(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(engine().input().axis("Horizontal"), 0.25f);  // the value underneath is back
  // A finger far from the stick does not take it.
  engine().input().touchDown(4, {600, 600});
  frame();
  engine().input().touchMove(4, {700, 600});
  frame();
  EXPECT_EQ(stick->reading(), Vec2(0, 0));
}

}  // namespace
}  // namespace wf::test
