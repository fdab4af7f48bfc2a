/*
 * Looks up the jet's controller and indicator on creation, then at start hands the indicator's
 * mounted cameras to the scene's FlightView.
 */
#include "mission/player_manager.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "flight/flight_view.hpp"
#include "flight/player_controller.hpp"
#include "hud/indicator.hpp"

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
  if (!view || !indicator) return;
  // The list's order becomes the order of the AddCamera calls, and empty references are skipped.
  for (auto& cam : indicator->mountedCameras)
    if (Camera* c = cam.get()) view->AddCamera(&c->object());
}

}  // namespace wf
