// Flying by keys and by the captured mouse: the keys ease in and out, turn at a set
// pace and stop when let go; the auto-level assist; the aim reticle's capture and its
// pull on the nose; which scheme the keys, the stick and the pad pick.
#include "engine/input/input_code.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/settings/settings.hpp"
#include "flight/attitude.hpp"
#include "flight/desktop_controls.hpp"
#include "flight/player_controller.hpp"
#include "game/flight/fixture.hpp"

namespace wf::test {

TEST(KeyRamp, EasesInOverThreeTenthsAndBackOnRelease) {
  const DesktopFlightTuning t;
  struct Step {
    float held, seconds, value;
  };
  // One ramp through the table, each row from where the last left it.
  const Step steps[] = {{1, 0.15f, 0.5f}, {1, 0.15f, 1},  {1, 1, 1},  // full after 0.3 s, no further
                        {0, 0.05f, 0.5f}, {0, 0.05f, 0},  {0, 1, 0},  // back to the centre in 0.1 s
                        {1, 0.15f, 0.5f}, {-1, 0.05f, 0},             // the other key: through the centre first
                        {-1, 0.3f, -1}};
  KeyRamp ramp;
  for (const Step& s : steps) {
    for (int i = 0; i < 10; ++i) ramp.step(s.held, s.seconds / 10, t);
    EXPECT_NEAR(ramp.value(), s.value, 1e-4f) << "held " << s.held << " for " << s.seconds;
  }
}

class FlyingForUs : public Component, public FlyingForThePlayer {
 public:
  static void describe(TypeBuilder& t) { t.name("FlyingForUs"); }
};

class DesktopFlight : public GameTest {
 protected:
  DesktopFlight() : GameTest([](ComponentRegistry& r) { r.add<FlyingForUs>(); }) {
    Object* o = object("Jet");
    o->setPosition({0, 100, 0});
    o->addComponent<Rigidbody>()->setUseGravity(false);
    flight = o->addComponent<FlightSystem>();
    flight->object().addComponent<PlayerController>();
    desk = flight->object().addComponent<DesktopControls>();
    frame();
    controller = flight->object().getComponent<PlayerController>();
  }
  void mode(KeyboardFlyingMode m) { writeSetting(engine().prefs(), Setting::KeyboardFlying, static_cast<int>(m)); }
  void hold(const char* key, double seconds) {
    engine().input().setKey(key, true);
    frames(static_cast<int>(seconds / 0.02 + 0.5));
    engine().input().setKey(key, false);
  }
  Attitude attitude() const { return attitudeOf(flight->object().rotation()); }

  FlightSystem* flight = nullptr;
  PlayerController* controller = nullptr;
  DesktopControls* desk = nullptr;
};

namespace {

// A quarter-second tap of the roll key: straight in, the command keeps rolling the jet
// for a second after the key is up; eased, it gives a few degrees and stops.
TEST_F(DesktopFlight, ATapOfTheRollKeyGivesAFewDegreesAndStops) {
  struct Case {
    KeyboardFlyingMode mode;
    float least, most;  // bank a second after the tap, degrees
  };
  for (Case c : {Case{KeyboardFlyingMode::Direct, 40, 120}, Case{KeyboardFlyingMode::Smooth, 5, 25}}) {
    flight->object().setRotation(Quat::identity());
    flight->start();
    flight->roll = flight->pitch = flight->yaw = 0;
    mode(c.mode);
    hold("SteerRight", 0.25);
    ASSERT_TRUE(controller->keyboardControl);
    frames(15);
    const float soon = attitude().bank;
    frames(35);
    EXPECT_GT(attitude().bank, c.least) << static_cast<int>(c.mode);
    EXPECT_LT(attitude().bank, c.most) << static_cast<int>(c.mode);
    if (c.mode == KeyboardFlyingMode::Smooth) {
      EXPECT_NEAR(attitude().bank, soon, 1.0f) << "stopped once let go";
    }
  }
}

// Held, a pitch key eases in (no loop in a second), then turns fast and, held on,
// tighter still, as far as the jet's own limit (130 degrees a second here).
TEST_F(DesktopFlight, AHeldPitchKeyEasesInThenTightens) {
  mode(KeyboardFlyingMode::Smooth);
  flight->inputLimit = {2, 1.3f};
  auto rateOver = [&](int n) {
    const Quat before = flight->object().rotation();
    frames(n);
    return angleBetween(before, flight->object().rotation()) / (0.02f * static_cast<float>(n));
  };
  engine().input().setKey("NoseUp", true);
  frames(20);
  EXPECT_LT(attitude().pitch, 15) << "0.4 s in";
  frames(30);
  const float soon = rateOver(10);
  frames(60);
  const float later = rateOver(10);
  engine().input().setKey("NoseUp", false);
  EXPECT_GT(soon, 50);
  EXPECT_GT(later, soon + 15) << "held on, the turn tightens";
  EXPECT_LT(later, 131);
}

// Let go of the keys, the assist brings the wings and the nose back to the horizon, from
// a steep bank and from upside down; without it the jet keeps its attitude.
TEST_F(DesktopFlight, TheAutoLevelAssistLevelsTheJetWhenNoKeyIsHeld) {
  struct Case {
    KeyboardFlyingMode mode;
    Vec3 euler;
    bool levels;
  };
  for (Case c : {Case{KeyboardFlyingMode::SmoothAutoLevel, {-15, 0, -60}, true},
                 Case{KeyboardFlyingMode::SmoothAutoLevel, {0, 0, 178}, true},
                 Case{KeyboardFlyingMode::Smooth, {-15, 0, -60}, false}}) {
    flight->object().setRotation(Quat::euler(c.euler));
    flight->start();
    flight->roll = flight->pitch = 0;
    mode(c.mode);
    controller->keyboardControl = true;
    const Attitude before = attitude();
    frames(250);
    const Attitude after = attitude();
    if (c.levels) {
      EXPECT_LT(std::fabs(after.bank), 3.0f) << before.bank;
      EXPECT_LT(std::fabs(after.pitch), 3.0f) << before.bank;
    } else {
      EXPECT_NEAR(after.bank, before.bank, 1.0f);
    }
  }
}

// Diving at the sea with the nose-down key held: the auto-level assist's ground guard
// levels the wings and pulls up anyway; without the assist the dive goes on.
TEST_F(DesktopFlight, TheGroundGuardPullsUpWhateverTheKeysSay) {
  for (KeyboardFlyingMode m : {KeyboardFlyingMode::SmoothAutoLevel, KeyboardFlyingMode::Smooth}) {
    flight->object().setPosition({0, 90, 0});
    flight->object().setRotation(Quat::euler(40, 0, -30));  // nose 40 down, banked right
    flight->start();
    flight->roll = flight->pitch = 0;
    mode(m);
    engine().input().setKey("NoseDown", true);
    frames(75);
    engine().input().setKey("NoseDown", false);
    frame();
    if (m == KeyboardFlyingMode::SmoothAutoLevel) {
      EXPECT_GT(attitude().pitch, -15) << "pulling out of the dive";
      EXPECT_GT(flight->object().position().y, 20);
    } else {
      EXPECT_LT(attitude().pitch, -40) << "the key holds the dive";
    }
  }
}

TEST_F(DesktopFlight, KeysPickTheKeyboardSchemeAndTheStickOrThePadTakeItBack) {
  hold("SteerLeft", 0.1);
  EXPECT_TRUE(controller->keyboardControl);
  engine().input().setAxis("Horizontal", 0.5f);
  frame();
  EXPECT_FALSE(controller->keyboardControl);
  EXPECT_TRUE(controller->joystickControl);
  engine().input().setAxis("Horizontal", 0);
  hold("NoseDown", 0.1);
  EXPECT_TRUE(controller->keyboardControl);
  engine().input().touchDown(0, {300, 300});
  frame();
  EXPECT_FALSE(controller->keyboardControl);
  EXPECT_FALSE(controller->joystickControl);
}

// The reticle: nothing until a click captures the mouse; then the nose follows it and
// settles on it; Esc lets go; never while someone else flies the jet.
TEST_F(DesktopFlight, TheCapturedMouseMovesAReticleTheNoseFollows) {
  writeSetting(engine().prefs(), Setting::MouseFlying, static_cast<int>(MouseFlyingMode::AimReticle));
  Input& in = engine().input();
  auto click = [&] {
    in.codePressed(mouseCode(MouseButton::Left));
    frame();
  };
  in.addPointerMotion({200, 0});
  frame();
  EXPECT_FALSE(in.pointerCaptured()) << "no capture without a click";
  click();
  ASSERT_TRUE(in.pointerCaptured());
  EXPECT_TRUE(desk->aiming());
  frames(20);
  EXPECT_NEAR(attitude().heading, 0, 0.5f) << "a reticle on the nose flies straight";
  in.addPointerMotion({250, 0});  // 30 degrees to the right
  frames(300);
  EXPECT_NEAR(attitude().heading, 30, 2.0f) << "the nose has come round onto it";
  EXPECT_LT(std::fabs(attitude().bank), 5.0f) << "and the wings are level again";
  EXPECT_LT(angleBetween(flight->object().forward(), desk->aimDirection()), 2.0f);

  in.setKey("Pause", true);
  frame();
  in.setKey("Pause", false);
  EXPECT_FALSE(in.pointerCaptured()) << "Esc lets go";
  EXPECT_FALSE(desk->aiming());

  object("Autopilot")->addComponent<FlyingForUs>();
  click();
  EXPECT_FALSE(in.pointerCaptured()) << "nothing flown for the player is overridden";
}

}  // namespace
}  // namespace wf::test
