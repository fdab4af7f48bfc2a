// The player's controls: the three steering schemes, the throttle band, boost and the
// engine pitch, the controls switch and the debug buttons.
#include <nlohmann/json.hpp>

#include "engine/audio/audio_components.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/gui_trace.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "flight/desktop_controls.hpp"
#include "flight/player_controller.hpp"
#include "game/flight/fixture.hpp"

namespace wf::test {

class PlayerControls : public FlightTest {
 protected:
  PlayerControls() {
    flight = jet();
    controller = flight->object().addComponent<PlayerController>();
    engineSound = flight->object().addComponent<AudioSource>();
    frame();  // everything starts; the touch areas take the 1280×720 screen
  }
  /// Feeds a finger that goes down at `from` and moves by `step` on each of `n` frames.
  void drag(Vec2 from, Vec2 step, int n) {
    engine().input().touchDown(0, from);
    frame();
    for (int i = 1; i <= n; ++i) {
      engine().input().touchMove(0, from + step * static_cast<float>(i));
      frame();
    }
    engine().input().touchUp(0, from + step * static_cast<float>(n));
    frame();
  }

  FlightSystem* flight = nullptr;
  PlayerController* controller = nullptr;
  AudioSource* engineSound = nullptr;
};

namespace {

TEST_F(PlayerControls, TheAreasCoverTheLeftHalfAndItsBottomBand) {
  EXPECT_EQ(controller->steeringPad().area, Rect(0, 0, 640, 620));
  EXPECT_EQ(controller->throttle().area, Rect(0, 0, 640, 50));
}

TEST_F(PlayerControls, DraggingOnThePadSteers) {
  struct Case {
    const char* what;
    Vec2 step;  // touch coordinates, y up
    float rollSign, pitchSign, yawSign;
  };
  for (Case c : {Case{"right rolls and turns right", {6, 0}, 1, 0, 1},
                 Case{"up the screen pitches the nose down", {0, 6}, 0, 1, 0},
                 Case{"down the screen pulls the nose up", {0, -6}, 0, -1, 0}}) {
    flight->roll = flight->pitch = flight->yaw = 0;
    engine().input().touchDown(0, {300, 300});
    frame();
    for (int i = 1; i <= 5; ++i) {
      engine().input().touchMove(0, Vec2{300, 300} + c.step * static_cast<float>(i));
      frame();
    }
    EXPECT_EQ(flight->roll > 0.01f, c.rollSign > 0) << c.what;
    EXPECT_EQ(flight->roll < -0.01f, c.rollSign < 0) << c.what;
    EXPECT_EQ(flight->pitch > 0.01f, c.pitchSign > 0) << c.what;
    EXPECT_EQ(flight->pitch < -0.01f, c.pitchSign < 0) << c.what;
    EXPECT_EQ(flight->yaw > 0.01f, c.yawSign > 0) << c.what;
    EXPECT_TRUE(flight->levelPitch && flight->levelRoll && !flight->levelYaw);
    engine().input().touchUp(0, {300, 300});
    frames(2);
  }
}

TEST_F(PlayerControls, TheThrottleKeepsApplyingAfterTheFingerLifts) {
  frames(100);
  const float cruising = flight->currentExtraSpeed();  // relaxing toward baseSpeed
  // Far along the band (x 600 of 640): SpeedUp(0.94) every frame.
  drag({600, 10}, {0, 0}, 1);
  EXPECT_NEAR(controller->throttle().position.x, 600.0f / 640.0f, 1e-6f);
  frames(50);
  EXPECT_NEAR(controller->throttle().position.x, 600.0f / 640.0f, 1e-6f);
  // SpeedUp pulls toward boostSpeed (60) much harder than the step relaxes toward 50.
  EXPECT_GT(flight->currentExtraSpeed(), cruising);
  EXPECT_NEAR(flight->currentExtraSpeed(), flight->boostSpeed, 1.0f);
}

// The throttle keys move the same throttle the band sets, and the band still sets it.
TEST_F(PlayerControls, TheThrottleKeysMoveTheBandsThrottle) {
  flight->object().addComponent<DesktopControls>()->throttleRate = 0.5f;
  frame();
  engine().input().setKey("ThrottleUp", true);
  frames(50);  // a second
  EXPECT_NEAR(controller->throttle().position.x, 0.5f, 0.02f);
  frames(100);
  EXPECT_FLOAT_EQ(controller->throttle().position.x, 1.0f) << "no further than full";
  engine().input().setKey("ThrottleUp", false);
  engine().input().setKey("ThrottleDown", true);
  frames(25);
  EXPECT_NEAR(controller->throttle().position.x, 0.75f, 0.02f);
  engine().input().setKey("ThrottleDown", false);
  drag({160, 10}, {0, 0}, 1);
  EXPECT_NEAR(controller->throttle().position.x, 0.25f, 1e-6f);
}

// With mouse flying on, the nose follows the pointer: on the sight it flies on, to its
// right it turns right; switched off, the stick and pad steer again.
TEST_F(PlayerControls, MouseFlyingSteersTheNoseTowardThePointer) {
  DesktopControls* desk = flight->object().addComponent<DesktopControls>();
  Object* eye = object("Eye");
  eye->setPosition({0, 105, -12});
  eye->setRotation(Quat::euler(15, 0, 0));  // looking down at the jet, as a chase camera does
  eye->addComponent<Camera>();
  engine().prefs().setInt("Settings.MouseFlying", 1);
  frame();
  Camera* cam = Camera::main(engine().world());
  ASSERT_NE(cam, nullptr);
  const Vec3 sight =
      cam->worldToScreenPoint(flight->object().position() + flight->object().forward() * desk->mouseAimDistance);
  engine().input().setPointer(Vec2{sight.x, sight.y});
  frames(50);
  EXPECT_TRUE(flight->targetSteering);
  EXPECT_NEAR(signedAngle(flight->object().eulerAngles().y), 0, 1.0f) << "a pointer on the sight flies straight";
  EXPECT_NEAR(signedAngle(flight->object().eulerAngles().x), 0, 1.0f);
  engine().input().setPointer(Vec2{sight.x + 300, sight.y});
  frames(50);
  EXPECT_GT(signedAngle(flight->object().eulerAngles().y), 5.0f) << "the pointer to the right turns the jet right";
  engine().prefs().setInt("Settings.MouseFlying", 0);
  frame();
  EXPECT_FALSE(flight->targetSteering);
}

TEST_F(PlayerControls, BoostRaisesTheEnginePitchToward125AndBack) {
  controller->IncreaseSpeed();
  frame(1.0 / 50);
  EXPECT_NEAR(engineSound->pitch, 1.0f + 0.25f * 0.2f, 1e-5f);  // closes dt × 10 of the gap
  frame(0.1);
  EXPECT_FLOAT_EQ(engineSound->pitch, 1.25f);  // a frame of 0.1 s closes all of it
  controller->NormalSpeed();
  frame(1.0 / 50);
  EXPECT_NEAR(engineSound->pitch, 1.25f - 0.25f * 0.2f, 1e-5f);
}

TEST_F(PlayerControls, JoystickVerticalAxisAndTheInversionSetting) {
  controller->joystickControl = true;
  struct Case {
    int setting;
    float pitchSign;
  };
  // Sensitivity 5 makes the input ±5, clamped to the pitch limit 1, times pitchRate 2.
  for (Case c : {Case{0, 1}, Case{1001, -1}, Case{1000, 1}}) {
    engine().prefs().setInt("ControlsInvert", c.setting);
    flight->pitch = 0;
    engine().input().setAxis("Vertical", 1);
    frame(0.1);
    EXPECT_NEAR(flight->pitch, c.pitchSign * 2 * 0.1f, 1e-5f) << c.setting;
  }
  engine().input().setAxis("Vertical", 0);
}

TEST_F(PlayerControls, JoystickSimpleControlBlendsVelocityAndTurnsTwice) {
  controller->joystickControl = true;
  controller->simpleControl = true;
  engine().input().setAxis("Horizontal", 1);
  flight->yaw = 0;
  frame(0.1);
  EXPECT_FALSE(flight->snapVelocity);
  EXPECT_NEAR(flight->yaw, 2 * 0.1f * flight->yawRate, 1e-4f);  // turned twice (the frame's steps ran first)
  controller->simpleControl = false;
  frame();
  EXPECT_TRUE(flight->snapVelocity);  // back to its value at start
}

TEST_F(PlayerControls, TiltSteersFromTheAcceleration) {
  controller->tiltControl = true;
  engine().input().setAcceleration({0, -0.3f, -0.95f});  // held at the neutral pitch angle
  frames(10);
  EXPECT_NEAR(flight->pitch, 0, 1e-6f);
  EXPECT_FALSE(flight->levelPitch);
  EXPECT_TRUE(flight->levelRoll);
  engine().input().setAcceleration({0.4f, -0.3f, -0.9f});
  frames(10);
  EXPECT_GT(flight->roll, 0.1f);
  EXPECT_GT(flight->yaw, 0.0f);
}

TEST_F(PlayerControls, DisabledControlsNeitherSteerNorFireButTheJetFliesOn) {
  controller->joystickControl = true;
  engine().input().setAxis("Horizontal", 1);
  frames(10);
  const float roll = flight->roll;
  ASSERT_GT(roll, 0);
  controller->controlsEnabled = false;
  controller->StartShoot();
  const Vec3 before = flight->object().position();
  frames(10);
  EXPECT_EQ(flight->roll, roll);
  EXPECT_GT((flight->object().position() - before).length(), 5.0f);
  engine().input().setAxis("Horizontal", 0);
}

TEST_F(PlayerControls, DebugButtonsToggleTiltAndSimpleControl) {
  controller->showDebugButtons = true;
  frame();
  auto labels = [&] {
    std::vector<std::string> out;
    for (auto& item : engine().gui().trace().items) out.push_back(item.text);
    return out;
  };
  EXPECT_EQ(labels(),
            (std::vector<std::string>{"Gyroscope False", "Change View", "Change Weapons", "Simple Control False"}));
  // Press and release "Simple Control" (GUI y 300..340, screen y = 720 - 320).
  engine().input().touchDown(1, {100, 400});
  frame();
  engine().input().touchUp(1, {100, 400});
  frame();
  EXPECT_TRUE(controller->simpleControl);
  frame();
  EXPECT_EQ(labels().back(), "Simple Control True");
}

}  // namespace
}  // namespace wf::test

#include "flight/desktop_controls.hpp"

namespace wf::test {
namespace {

TEST_F(PlayerControls, KeysDriveTheOperationsAndTheAxesPickTheScheme) {
  flight->object().addComponent<DesktopControls>();
  frame();
  engine().input().setKey("Boost", true);
  frame();
  EXPECT_TRUE(controller->isBoosting());
  engine().input().setKey("Boost", false);
  engine().input().setKey("Fire", true);
  frame();
  EXPECT_FALSE(controller->isBoosting());
  EXPECT_TRUE(controller->isFiring());
  engine().input().setKey("Fire", false);
  frame();
  EXPECT_FALSE(controller->isFiring());

  engine().input().setAxis("Horizontal", -1);
  frame();
  EXPECT_TRUE(controller->joystickControl);
  engine().input().setAxis("Horizontal", 0);
  engine().input().touchDown(0, {300, 300});  // on the steering pad
  frame();
  EXPECT_FALSE(controller->joystickControl);
}

// The keys' and the pad's stick are read before the controls turn them into the jet's
// stick: the first frame the stick is pushed already rolls the jet, though the controls
// come before the keys on the jet (as in the game's templates).
TEST_F(PlayerControls, TheStickReachesTheFlightModelInTheFrameItIsPushed) {
  flight->object().addComponent<DesktopControls>();
  frame();
  engine().input().setAxis("Horizontal", -1);
  frame();
  EXPECT_TRUE(controller->joystickControl);
  EXPECT_LT(flight->roll, 0.0f) << "the stick acts in the frame of the push, not the next";
}

// A button lying over the pad (the pause screen's left column) takes its press; the
// press does not switch the jet back to the pad.
TEST_F(PlayerControls, APressOnAButtonOverThePadKeepsTheJoystick) {
  flight->object().addComponent<DesktopControls>();
  nlohmann::json button = {
      {"name", "Restart"},
      {"components",
       {{{"type", "RectTransform"}, {"anchors", {0, 0}}, {"offset", {100, 100}}, {"size", {200, 80}}},
        {{"type", "Image"}},
        {{"type", "Button"}}}}};
  nlohmann::json canvas = {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {button}}};
  SceneData ui =
      buildScene("ui.json", {{"objects", {canvas}}}, engine().registry(), engine().templates(), &engine().assets());
  engine().world().adoptScene(std::move(ui.roots));
  controller->joystickControl = true;
  frame();
  engine().input().touchDown(0, {150, 720 - 140});  // on the button, inside the pad
  frame();
  EXPECT_TRUE(controller->joystickControl);
  engine().input().touchUp(0, {150, 720 - 140});
  frames(2);
  engine().input().touchDown(1, {400, 300});  // the pad beside it
  frame();
  EXPECT_FALSE(controller->joystickControl);
}

}  // namespace
}  // namespace wf::test
