#include "flight/desktop_controls.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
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

void DesktopControls::describe(TypeBuilder& t) {
  t.name("DesktopControls");
  t.field("switchSchemes", &DesktopControls::switchSchemes);
  t.field("throttleRate", &DesktopControls::throttleRate);
  t.field("mouseAimDistance", &DesktopControls::mouseAimDistance);
  t.state("controller", &DesktopControls::controller);
  t.state("flight", &DesktopControls::flight);
  t.state("mouseSteering", &DesktopControls::mouseSteering);
}

void DesktopControls::start() {
  controller = getComponent<PlayerController>();
  flight = getComponent<FlightSystem>();
}

void DesktopControls::steerByMouse(PlayerController& pc) {
  FlightSystem* f = flight.get();
  if (!f) return;
  const Input& in = engine().input();
  const bool wanted = readSetting(engine().prefs(), Setting::MouseFlying) == 1 && pc.controlsEnabled;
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
  if (!switchSchemes) return;
  const bool axesMoved = in.axis("Horizontal") != 0.0f || in.axis("Vertical") != 0.0f;
  if (axesMoved) {
    pc->joystickControl = true;
    return;
  }
  // A press on a button over the pad (the pause screen's, the HUD's) is the button's,
  // not a sign the player went back to the pad; the pad itself still reads it.
  const Rect pad = pc->steeringPad().area;
  const UiSystem& ui = engine().ui();
  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began && pad.contains(t.position) && !ui.touchOnUi(t.fingerId)) pc->joystickControl = false;
}

}  // namespace wf
