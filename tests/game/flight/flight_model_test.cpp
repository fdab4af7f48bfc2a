// The flight model: speed, the roll/pitch/yaw commands and their limits, levelling under
// simple control, target steering and the two velocity modes.
#include <limits>

#include "engine/scene/world.hpp"
#include "game/flight/fixture.hpp"

namespace wf::test {
namespace {

using FlightModel = FlightTest;

TEST_F(FlightModel, ADefaultJetFliesStraightAt60AndSpeedsUpToward100) {
  FlightSystem* f = jet({0, 100, 0}, {0, 90, 0});  // nose along +x
  Rigidbody* body = f->getComponent<Rigidbody>();
  frame();
  expectNear(body->velocity(), {60, 0, 0}, 1e-3f);
  float last = 60;
  for (int second = 1; second <= 10; ++second) {
    frames(50);
    const float speed = body->velocity().length();
    EXPECT_GT(speed, last);
    EXPECT_LT(speed, 100.0f);
    last = speed;
  }
  EXPECT_GT(last, 99.0f);
  // Straight and level the whole way.
  EXPECT_NEAR(f->object().position().y, 100, 1e-2f);
  EXPECT_NEAR(f->object().position().z, 0, 1e-2f);
}

TEST_F(FlightModel, SpeedUpIgnoresNegativeZeroAndNotANumber) {
  FlightSystem* f = jet();
  frame();
  const float before = f->currentExtraSpeed();
  for (float amount : {-0.5f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
    f->SpeedUp(amount);
    EXPECT_EQ(f->currentExtraSpeed(), before) << amount;
  }
  f->SpeedUp(1.0f);
  EXPECT_GT(f->currentExtraSpeed(), before);
}

TEST_F(FlightModel, SpeedUpEveryFrameHoldsNearBoostSpeed) {
  FlightSystem* f = jet();
  for (int i = 0; i < 200; ++i) {
    frame();
    f->SpeedUp(1.0f);
  }
  EXPECT_NEAR(f->currentExtraSpeed(), f->boostSpeed, 1.0f);
}

TEST_F(FlightModel, AxisControlClampsToTheInputLimits) {
  struct Case {
    bool simple;
    float roll, pitch;  // commands after one call at dt = 0.1
  };
  // Limits (2, 1); under simple control the pitch limit becomes the roll limit.
  for (Case c : {Case{false, 0.1f * 2 * 3, 0.1f * -1 * 2}, Case{true, 0.1f * 2 * 3, 0.1f * -2 * 2}}) {
    FlightSystem* f = jet();
    f->simpleControl = c.simple;
    frame(0.1);
    f->AxisControl({5, -5});
    EXPECT_NEAR(f->roll, c.roll, 1e-5f) << c.simple;
    EXPECT_NEAR(f->pitch, c.pitch, 1e-5f) << c.simple;
    f->simpleControl = false;
    EXPECT_EQ(f->inputLimit.y, c.simple ? 2.0f : 1.0f) << "the raised limit stays";
    engine().world().destroy(&f->object());
    frame();
  }
}

TEST_F(FlightModel, TurnControlAccumulatesAndTheStepDecaysIt) {
  FlightSystem* f = jet();
  frame();
  f->TurnControl(10);  // dt 0.02
  EXPECT_NEAR(f->yaw, 0.2f * f->yawRate, 1e-5f);
  frame();  // one step: yaw = lerp(yaw, 0, 0.02)
  EXPECT_NEAR(f->yaw, 0.2f * 0.98f, 1e-5f);
}

TEST_F(FlightModel, CommandsTurnAboutTheJetsOwnAxes) {
  struct Case {
    const char* what;
    float roll, pitch, yaw;
    int axis;    // which Euler angle of the body moves
    float sign;  // and which way
  };
  for (Case c : {Case{"roll right lowers the right wing", 1, 0, 0, 2, -1}, Case{"pitch down", 0, 1, 0, 0, 1},
                 Case{"yaw right", 0, 0, 1, 1, 1}}) {
    FlightSystem* f = jet();
    f->roll = c.roll;
    f->pitch = c.pitch;
    f->yaw = c.yaw;
    frames(5);
    const Vec3 e = f->object().rotation().eulerAngles();
    const float angles[3] = {signedAngle(e.x), signedAngle(e.y), signedAngle(e.z)};
    EXPECT_GT(angles[c.axis] * c.sign, 0.5f) << c.what;
    engine().world().destroy(&f->object());
    frame();
  }
}

TEST_F(FlightModel, SimpleControlLevelsTheBankTowardOneDegree) {
  FlightSystem* f = jet({0, 100, 0}, {0, 0, 30});
  f->simpleControl = true;
  f->levelRoll = true;
  frames(500);
  EXPECT_NEAR(signedAngle(f->object().rotation().eulerAngles().z), 1.0f, 0.05f);
}

TEST_F(FlightModel, TargetSteeringWithoutATargetKeepsTheHeading) {
  FlightSystem* f = jet({0, 100, 0}, {10, 45, 0});
  f->targetSteering = true;
  f->targetPosition = {500, 0, 0};
  const Quat start = f->object().rotation();
  frames(100);
  const Quat now = f->object().rotation();
  EXPECT_NEAR(std::abs(start.x * now.x + start.y * now.y + start.z * now.z + start.w * now.w), 1.0f, 1e-5f);
  EXPECT_GT(f->getComponent<Rigidbody>()->velocity().length(), 61.0f);
}

TEST_F(FlightModel, TargetSteeringTurnsTowardTheTarget) {
  FlightSystem* f = jet();
  f->targetSteering = true;
  f->hasTarget = true;
  f->targetPosition = {400, 100, 200};  // ahead and to the right
  frames(150);
  const Vec3 forward = f->object().forward();
  EXPECT_GT(forward.x, 0.3f);
}

// With no pull toward the look rotation, one step leaves only the banking offset: a
// target to the right drops the right wing by 10 degrees, one above raises the nose by 2,
// and a target on the jet itself adds nothing and looks along world +z.
TEST_F(FlightModel, TargetSteeringBanksTowardTheTargetEachStep) {
  struct Case {
    const char* what;
    Vec3 offset;  // target relative to the jet
    float heading;
    float rollAfter, pitchAfter;  // signed Euler z and x after one step
  } cases[] = {
      {"right", {100, 0, 0}, 0, -10, 0},
      {"left", {-100, 0, 0}, 0, 10, 0},
      {"above", {0, 100, 0}, 0, 0, -2},
      {"on the jet", {0, 0, 0}, 90, 0, 0},
  };
  for (const Case& c : cases) {
    FlightSystem* f = jet({0, 0, 0}, {0, c.heading, 0});
    f->targetSteering = true;
    f->hasTarget = true;
    f->rotationFollowRate = 0;
    f->targetSmoothing = 100;  // the smoothed point jumps onto the target in one step
    f->targetPosition = c.offset;
    frame();
    const Vec3 e = f->object().rotation().eulerAngles();
    EXPECT_NEAR(signedAngle(e.z), c.rollAfter, 1e-3f) << c.what;
    EXPECT_NEAR(signedAngle(e.x), c.pitchAfter, 1e-3f) << c.what;
    EXPECT_NEAR(signedAngle(e.y), c.heading, 1e-3f) << c.what;
    if (c.offset == Vec3{}) {
      const Quat d = f->currentDesiredRotation();
      EXPECT_NEAR(std::abs(d.w), 1.0f, 1e-6f) << "identity when the point is on the jet";
    }
    engine().world().destroy(&f->object());
    frame();
  }
}

TEST_F(FlightModel, BlendedVelocityLetsAPushDecaySnappedVelocityOverwritesIt) {
  for (bool snap : {true, false}) {
    FlightSystem* f = jet();
    f->snapVelocity = snap;
    frame();
    Rigidbody* body = f->getComponent<Rigidbody>();
    body->setVelocity(body->velocity() + Vec3{0, 20, 0});
    frame();
    // Blending closes h × velocityBlendRate = 0.1 of the gap per step.
    EXPECT_NEAR(body->velocity().y, snap ? 0.0f : 18.0f, 1e-3f) << snap;
    engine().world().destroy(&f->object());
    frame();
  }
}

TEST_F(FlightModel, WithoutABodyNothingMoves) {
  Object* o = object("Glider");
  o->setPosition({1, 2, 3});
  o->addComponent<FlightSystem>()->roll = 2;
  frames(10);
  expectNear(o->position(), {1, 2, 3}, 0);
  expectNear(o->rotation().eulerAngles(), {0, 0, 0}, 0);
}

}  // namespace
}  // namespace wf::test
