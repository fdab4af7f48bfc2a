#include "flight/desktop_controls.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_system.hpp"
#include "flight/battle_links.hpp"
#include "flight/player_controller.hpp"

namespace wf {

void DesktopControls::describe(TypeBuilder& t) {
  t.name("DesktopControls");
  t.field("switchSchemes", &DesktopControls::switchSchemes);
  t.state("controller", &DesktopControls::controller);
}

void DesktopControls::start() { controller = getComponent<PlayerController>(); }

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
