#include "flight/desktop_controls.hpp"

#include <algorithm>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_code.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/settings.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_system.hpp"
#include "flight/battle_links.hpp"
#include "flight/flight_system.hpp"
#include "flight/player_controller.hpp"

namespace wf {

namespace {
constexpr const char* kSteerKeys[] = {"SteerLeft", "SteerRight", "NoseDown", "NoseUp"};
}

void DesktopControls::describe(TypeBuilder& t) {
  t.name("DesktopControls");
  t.stage(Stage::Input);
  t.field("switchSchemes", &DesktopControls::switchSchemes);
  t.field("throttleRate", &DesktopControls::throttleRate);
  t.field("mouseAimDistance", &DesktopControls::mouseAimDistance);
  t.field("groundTags", &DesktopControls::groundTags);
  t.state("controller", &DesktopControls::controller);
  t.state("flight", &DesktopControls::flight);
  t.state("mouseSteering", &DesktopControls::mouseSteering);
  t.state("aiming", &DesktopControls::aiming_);
}

void DesktopControls::start() {
  controller = getComponent<PlayerController>();
  flight = getComponent<FlightSystem>();
}

bool DesktopControls::mayTakeTheJet(const PlayerController& pc) const {
  // Never while the battle is paused or behind a screen, nor while someone flies for the
  // player.
  return pc.controlsEnabled && engine().time().timeScale() > 0 && !engine().input().withheld() &&
         !world().findObjectOfType<FlyingForThePlayer>();
}

void DesktopControls::steerByMouse(PlayerController& pc) {
  FlightSystem* f = flight.get();
  if (!f) return;
  const Input& in = engine().input();
  const bool wanted =
      readSetting(engine().prefs(), Setting::MouseFlying) == static_cast<int>(MouseFlyingMode::FollowPointer) &&
      pc.controlsEnabled && !world().findObjectOfType<FlyingForThePlayer>();
  Camera* cam = Camera::current(world());
  if (wanted && cam && in.pointer()) {
    // The point ahead of the nose shows on the screen where the sight is; the pointer's
    // place at that depth is where the jet turns to, so a pointer on the sight flies
    // straight whatever the camera's angle.
    const Object& jet = object();
    const Vec3 ahead = cam->worldToScreenPoint(jet.position() + jet.forward() * mouseAimDistance);
    if (ahead.z > 0) {
      f->targetSteering = true;
      f->hasTarget = true;
      f->targetPosition = cam->screenToWorldPoint({in.pointer()->x, in.pointer()->y, ahead.z});
      mouseSteering = true;
      return;
    }
  }
  if (mouseSteering) {
    // Back to the stick, the pad or tilt; the flight model carries on from its attitude.
    f->targetSteering = false;
    f->hasTarget = false;
    mouseSteering = false;
  }
}

void DesktopControls::aimByMouse(PlayerController& pc) {
  Input& in = engine().input();
  const bool reticleMode =
      readSetting(engine().prefs(), Setting::MouseFlying) == static_cast<int>(MouseFlyingMode::AimReticle);
  const bool may = reticleMode && mayTakeTheJet(pc) && !in.keyDown("Pause") && !in.rawKeyDown("Cancel");
  if (!may) {
    if (aiming_) in.capturePointer(false);
    aiming_ = false;
    return;
  }
  if (aiming_ && !in.pointerCaptured()) aiming_ = false;  // the window let go (it lost the focus)
  const auto& pressed = in.codesPressed();
  const bool clicked = std::find(pressed.begin(), pressed.end(), mouseCode(MouseButton::Left)) != pressed.end();
  if (!aiming_ && clicked) {
    // A click on a button is the button's.
    bool onUi = false;
    for (const Touch& t : in.touches())
      if (t.phase == TouchPhase::Began && engine().ui().touchOnUi(t.fingerId)) onUi = true;
    if (!onUi) {
      in.capturePointer(true);
      aiming_ = true;
      reticle_.reset(object().forward());
    }
  }
  if (!aiming_) return;
  reticle_.move(in.pointerMotion(), object().forward(), tuning);
  pc.keyboardControl = true;
}

bool DesktopControls::groundAhead() {
  const Rigidbody* body = getComponent<Rigidbody>();
  if (!body || tuning.groundSeconds <= 0) return false;
  const Vec3 v = body->velocity(), p = object().position();
  const float speed = v.length();
  if (speed < 1) return false;
  if (v.y < 0 && p.y <= -v.y * tuning.groundSeconds) return true;  // the sea
  const auto hit = physicsOf(*this).raycast(p, v / speed, speed * tuning.groundSeconds, kDefaultRaycastLayers, false);
  if (!hit || !hit->object) return false;
  for (TagId tag : groundTagIds_.of(groundTags))
    if (hit->object->compareTag(tag)) return true;
  return false;
}

Vec2 DesktopControls::heldKeys() const {
  const Input& in = engine().input();
  auto k = [&](const char* name) { return in.key(name) ? 1.0f : 0.0f; };
  return {k("SteerRight") - k("SteerLeft"), k("NoseDown") - k("NoseUp")};
}

void DesktopControls::Steer(PlayerController& pc, FlightSystem& f) {
  const auto mode = static_cast<KeyboardFlyingMode>(readSetting(engine().prefs(), Setting::KeyboardFlying));
  Vec2 held = heldKeys();
  if (mode == KeyboardFlyingMode::Direct && !aiming_) {
    pc.ApplyStick(held);  // as a stick held hard over
    return;
  }
  f.simpleControl = pc.simpleControl;
  if (engine().prefs().getInt("ControlsInvert", 0) == 1001) held.y = -held.y;
  const Time& time = engine().time();
  const float dt = time.deltaTime();
  const float eased = rampX_.step(held.x, dt, tuning), easedY = rampY_.step(held.y, dt, tuning);
  const float s = settingFactor(engine().prefs(), Setting::SteeringSensitivity);
  pitchHeld_ = held.y != 0 && held.y * easedY >= 0 ? pitchHeld_ + dt : 0;
  Vec2 rates{keyResponse(eased, tuning) * tuning.rollDegreesPerSecond * s,
             keyResponse(easedY, tuning) * pitchRateHeld(pitchHeld_, tuning) * s};

  const Quat attitude = object().rotation();
  Vec3 aimRates;
  const bool aimed = aiming_ && reticle_.rates(attitude, tuning, aimRates);
  // The keys win over the reticle on their own axis; the assist acts on an axis nothing
  // else steers.
  if (aimed && held.x == 0 && eased == 0) rates.x = aimRates.x * s;
  if (aimed && held.y == 0 && easedY == 0) rates.y = aimRates.y * s;
  if (mode == KeyboardFlyingMode::SmoothAutoLevel && !aimed) {
    const Vec2 level = levelRates(attitude, tuning);
    if (held.x == 0 && eased == 0) rates.x = level.x;
    if (held.y == 0 && easedY == 0) rates.y = level.y;
  }

  if (mode == KeyboardFlyingMode::SmoothAutoLevel && groundAhead()) rates = pullUpRates(attitude, tuning);

  CommandState now{f.roll, f.pitch, f.rollRate, f.pitchRate, f.inputLimit};
  if (f.simpleControl) now.inputLimit.y = now.inputLimit.x;
  const float step = time.fixedDeltaTime();
  f.AxisControl(axisInputFor(now, rates * step, dt, tuning));
  if (aiming_ && eased == 0)  // onto the reticle, and held there inside the dead zone
    f.TurnControl(turnInputFor(f.yaw, aimed ? aimRates.z * s * step : 0, f.yawRate, tuning));
  else
    f.TurnControl(eased * tuning.turnPerRoll * s);
}

void DesktopControls::update() {
  PlayerController* pc = controller.get();
  if (!pc) return;
  const Input& in = engine().input();
  // In a battle the screens' buttons carry these keys, so a key does exactly what its
  // button does (the fire key shakes the camera too); elsewhere the keys act here.
  if (!world().findObjectOfType<BattleScreens>()) {
    if (in.keyDown("Fire")) pc->StartShoot();
    if (in.keyUp("Fire")) pc->EndShoot();
    if (in.keyDown("Boost")) pc->IncreaseSpeed();
    if (in.keyUp("Boost")) pc->NormalSpeed();
    if (in.keyDown("Weapon")) pc->ChangeWeapons();
    if (in.keyDown("Camera")) pc->SwitchCamera();
  }
  if (const float dir = (in.key("ThrottleUp") ? 1.0f : 0.0f) - (in.key("ThrottleDown") ? 1.0f : 0.0f); dir != 0)
    pc->SetThrottle(pc->throttle().position.x + dir * throttleRate * engine().time().deltaTime());
  steerByMouse(*pc);
  aimByMouse(*pc);
  if (!switchSchemes) return;
  if (std::any_of(std::begin(kSteerKeys), std::end(kSteerKeys), [&](const char* k) { return in.keyDown(k); }))
    pc->keyboardControl = true;
  const bool axesMoved = in.axis("Horizontal") != 0.0f || in.axis("Vertical") != 0.0f;
  if (axesMoved) {
    pc->joystickControl = true;
    if (!aiming_) pc->keyboardControl = false;
    return;
  }
  if (aiming_) return;  // the click that captured the mouse is no finger on the pad
  // A press on a button over the pad (the pause screen's, the HUD's) is the button's,
  // not a sign the player went back to the pad; the pad itself still reads it.
  const Rect pad = pc->steeringPad().area;
  const UiSystem& ui = engine().ui();
  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began && pad.contains(t.position) && !ui.touchOnUi(t.fingerId)) {
      pc->joystickControl = false;
      pc->keyboardControl = false;
    }
}

}  // namespace wf
