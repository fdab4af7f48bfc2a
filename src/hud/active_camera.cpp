#include "hud/active_camera.hpp"

#include "engine/scene/world.hpp"
#include "flight/flight_view.hpp"

namespace wf {

// The flight cameras record the entry they switched on; the battle screens keep the same
// object as their active camera.
Object* activeFlightCameraObject(World& world) {
  const FlightView* view = world.findObjectOfType<FlightView>();
  if (!view) return nullptr;
  const int i = view->current();
  if (i < 0 || static_cast<size_t>(i) >= view->cameras.size()) return nullptr;
  return view->cameras[static_cast<size_t>(i)].get();
}

}  // namespace wf
