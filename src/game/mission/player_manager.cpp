/*
 * Connects a player's jet to the rest of the battle, both when it first appears and when it is
 * replaced. A jet hands its mounted cameras to the flight view at start; the revival object makes
 * a new jet each time it is activated and then switches itself off.
 */
#include "mission/player_manager.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "flight/flight_view.hpp"
#include "flight/player_controller.hpp"
#include "hud/indicator.hpp"
#include "mission/game_manager.hpp"
#include "mission/ui_manager.hpp"

namespace wf {

void PlayerManager::describe(TypeBuilder& t) {
  t.name("PlayerManager");
  t.state("controller", &PlayerManager::controller);
  t.state("indicator", &PlayerManager::indicator);
}

void PlayerManager::onCreate() {
  controller = getComponent<PlayerController>();
  indicator = getComponent<Indicator>();
}

void PlayerManager::start() {
  FlightView* view = world().findObjectOfType<FlightView>();
  // The indicator is looked up in onCreate and may be absent, in which case no cameras are added.
  if (!view || !indicator) return;
  for (auto& cam : indicator->mountedCameras)
    if (Camera* c = cam.get()) view->AddCamera(&c->object());
}

void PlayerRevivalManager::describe(TypeBuilder& t) { t.name("PlayerRevivalManager"); }

void PlayerRevivalManager::onEnable() {
  World& w = world();
  auto* battle = w.findObjectOfType<GameManager>();
  const Object* jet = battle ? battle->selectedJet.get() : nullptr;
  if (jet) {
    Object* copy = w.instantiate(*jet, object().position(), object().rotation());
    if (!copy) return;  // the world is full
    // The view and the screens hold references to the former jet, so they must be pointed at the
    // copy. GameUI needs no such step: it searches again once its player is gone.
    if (auto* view = w.findObjectOfType<FlightView>()) view->target = copy->ref();
    if (auto* screens = w.findObjectOfType<UIManager>()) screens->player = copy->ref();
  }
  // Ready for the next activation.
  object().setActive(false);
}

}  // namespace wf
