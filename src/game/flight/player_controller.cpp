/*
 * Turns the player's input into calls on the jet's FlightSystem. Each update picks one steering
 * scheme, with tilt first, then the desktop controls, the joystick and last the touch pad, and
 * afterwards applies throttle, boost and engine sound. The fire and boost operations only set
 * flags, which the next update reads. Without a FlightSystem found in start, update does nothing.
 */
#include "flight/player_controller.hpp"

#include "combat/weapon_controller.hpp"
#include "core/mathf.hpp"
#include "engine/audio/audio_components.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/settings.hpp"
#include "engine/time/time.hpp"
#include "flight/desktop_controls.hpp"
#include "flight/flight_system.hpp"
#include "flight/flight_view.hpp"

namespace wf {

void PlayerController::describe(TypeBuilder& t) {
  t.name("PlayerController");
  t.stage(Stage::Controls);
  t.state("flight", &PlayerController::flight);
  t.state("flightView", &PlayerController::flightView);
  t.field("joystickControl", &PlayerController::joystickControl);
  t.field("controlsEnabled", &PlayerController::controlsEnabled);
  t.field("simpleControl", &PlayerController::simpleControl);
  t.field("tiltControl", &PlayerController::tiltControl);
  t.field("keyboardControl", &PlayerController::keyboardControl);
  t.state("desktop", &PlayerController::desktop);
  t.field("sensitivity", &PlayerController::sensitivity);
  t.state("savedSnapVelocity", &PlayerController::savedSnapVelocity);
  t.field("debugSkin", &PlayerController::debugSkin);
  t.field("showDebugButtons", &PlayerController::showDebugButtons);
  t.state("firing", &PlayerController::firing);
  t.state("boosting", &PlayerController::boosting);
  // Screens outside the battle (the skirmish) bind their buttons to these directly.
  t.operation("StartShoot", &PlayerController::StartShoot);
  t.operation("EndShoot", &PlayerController::EndShoot);
  t.operation("IncreaseSpeed", &PlayerController::IncreaseSpeed);
  t.operation("NormalSpeed", &PlayerController::NormalSpeed);
  t.operation("ChangeWeapons", &PlayerController::ChangeWeapons);
  t.operation("SwitchCamera", &PlayerController::SwitchCamera);
}

// The touch areas are sized once from the screen as it is now. On a 1920 by 1080 screen the pad is
// 960 by 980 and the throttle band 960 by 50.
void PlayerController::start() {
  flight = getComponent<FlightSystem>();
  flightView = world().findObjectOfType<FlightView>();
  desktop = getComponent<DesktopControls>();
  const Input& in = engine().input();
  const int w = in.screenWidth(), h = in.screenHeight();
  steerPad = TouchArea(Rect(0, 0, static_cast<float>(half(w)), static_cast<float>(h - 100)));
  throttleBand = TouchArea(Rect(0, 0, static_cast<float>(half(w)), 50));
  // ApplyStick overwrites snapVelocity under simple control, so the jet's own value is kept here
  // to be put back.
  if (flight) savedSnapVelocity = flight->snapVelocity;
}

// Turning controlsEnabled off leaves firing and boosting as they are, so a fire control still held
// works again once the controls return.
void PlayerController::update() {
  if (!flight || !controlsEnabled) return;
  ApplyFlightInput();
  // Called on every frame while firing is set; no pause between shots is made here.
  if (firing && flight->weaponController) flight->weaponController->LaunchWeapon();
}

float PlayerController::steeringGain() {
  // The player's steering sensitivity setting scales the jet's own (100 % by default).
  return sensitivity * settingFactor(engine().prefs(), Setting::SteeringSensitivity);
}

// Copies simpleControl to the jet each frame, so it has to be changed on this controller: a value
// set on the FlightSystem is overwritten.
void PlayerController::ApplyFlightInput() {
  FlightSystem& f = *flight;
  const Input& in = engine().input();
  const float s = steeringGain();
  f.simpleControl = simpleControl;

  if (tiltControl) {
    const Vec3 a = in.acceleration();
    f.levelPitch = false;
    f.levelYaw = false;
    f.levelRoll = true;
    // The offset makes a.y = -0.3 the neutral hold. With a gain of 5, a.y = -0.1 gives a pitch
    // input of 5 × 0.2 × 0.5 = 0.5.
    f.AxisControl({a.x * s, s * ((a.y + 0.3f) * 0.5f)});
    f.TurnControl(a.x * s);
  } else if (keyboardControl && desktop) {
    desktop->Steer(*this, f);
  } else if (joystickControl) {
    // Sets no level flags, so the ones already on the jet stay in force.
    ApplyJoystickInput();
  } else {
    f.levelPitch = true;
    f.levelYaw = false;
    f.levelRoll = true;
    // Any drag of a pixel or more is a full-length direction.
    const Vec2 raw = steerPad.ReadDrag(in);
    const Vec3 limited = clampLength(Vec3{raw.x, raw.y, 0}, 1.0f);
    const Vec2 d{limited.x, limited.y};
    // At a gain of 5 a full sideways drag asks for 3.5, which AxisControl cuts to its limit, 2 by
    // default. The minus sign makes a drag with positive y raise the nose.
    f.AxisControl({d.x * s * 0.7f, d.y * s * -0.7f});
    f.TurnControl(d.x * s * 0.3f);
  }

  // The throttle: the last place touched along the band keeps applying after the
  // finger lifts; 0 (never touched) has no effect.
  throttleBand.ReadDrag(in);
  f.SpeedUp(throttleBand.position.x);

  float targetPitch = 1.0f;
  if (boosting) {
    // Adds to the throttle call above: both close part of the same gap to boostSpeed, so boosting
    // with the throttle open gets there sooner.
    f.SpeedUp(1.0f);
    targetPitch = 1.25f;
  } else {
    // An amount of 0 closes none of the gap and leaves extraSpeed unchanged.
    f.SpeedUp(0.0f);
  }
  if (AudioSource* engineSound = getComponent<AudioSource>())
    engineSound->pitch = lerp(engineSound->pitch, targetPitch, engine().time().deltaTime() * 10.0f);
}

void PlayerController::ApplyJoystickInput() {
  const Input& in = engine().input();
  ApplyStick({in.axis("Horizontal"), in.axis("Vertical")});
}

// Public, so it checks flight and copies simpleControl itself instead of counting on
// ApplyFlightInput having run.
void PlayerController::ApplyStick(Vec2 axes) {
  if (!flight) return;
  FlightSystem& f = *flight;
  const float s = steeringGain();
  f.simpleControl = simpleControl;
  // Only the exact value 1001 flips the pitch axis; a missing entry reads as 0 and leaves it as it
  // is.
  const bool inverted = engine().prefs().getInt("ControlsInvert", 0) == 1001;
  const float hAxis = axes.x, vAxis = axes.y;
  if (inverted)
    f.AxisControl({hAxis * s, -(vAxis * s)});
  else
    f.AxisControl({hAxis * s, vAxis * s});
  if (simpleControl) {
    // The velocity now blends toward the nose instead of snapping to it. This turn and the one
    // after the branch add up, so yaw builds twice as fast as without simple control.
    f.snapVelocity = false;
    f.TurnControl(hAxis);
  } else {
    // Restored on every call, because simple control may have been switched off since the last
    // one.
    f.snapVelocity = savedSnapVelocity;
  }
  f.TurnControl(hAxis);
}

// Writes the same position a touch on the band leaves behind, so it keeps applying each frame
// until another touch or call changes it; 1.4 is stored as 1.
void PlayerController::SetThrottle(float amount) { throttleBand.position.x = clamp01(amount); }

void PlayerController::ChangeWeapons() {
  if (flight && flight->weaponController) flight->weaponController->SwitchWeapon();
}

void PlayerController::SwitchCamera() {
  if (flightView) flightView->SwitchCameras();
}

void PlayerController::onGui() {
  if (!showDebugButtons) return;
  Gui& gui = engine().gui();
  if (debugSkin) gui.setSkin(debugSkin);
  // The flag takes effect at the next ApplyFlightInput, where tilt wins over the other schemes.
  if (gui.button(Rect(20, 150, 200, 40), std::string("Gyroscope ") + (tiltControl ? "True" : "False")))
    tiltControl = !tiltControl;
  if (gui.button(Rect(20, 200, 200, 40), "Change View"))
    if (flightView) flightView->SwitchCameras();
  if (gui.button(Rect(20, 250, 200, 40), "Change Weapons")) ChangeWeapons();
  if (gui.button(Rect(20, 300, 200, 40), std::string("Simple Control ") + (simpleControl ? "True" : "False")))
    if (flight) simpleControl = !simpleControl;
}

}  // namespace wf
