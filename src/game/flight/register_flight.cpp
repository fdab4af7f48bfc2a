/*
 * Hands the flight component types to the registry the caller passes in, one add for each type.
 */
#include "flight/register_flight.hpp"

#include "engine/data/registry.hpp"
#include "flight/camera_effects.hpp"
#include "flight/desktop_controls.hpp"
#include "flight/flight_system.hpp"
#include "flight/flight_view.hpp"
#include "flight/player_controller.hpp"
#include "flight/spinners.hpp"

namespace wf {

// A new component needs its header included above as well, since add takes the type itself as its
// template argument.
void registerFlightComponents(ComponentRegistry& registry) {
  registry.add<FlightSystem>();
  registry.add<PlayerController>();
  registry.add<DesktopControls>();
  registry.add<FlightView>();
  registry.add<ShakeThisCamera>();
  registry.add<CameraSway>();
  registry.add<AddForce>();
  registry.add<rotate>();
  registry.add<JustRotate>();
  registry.add<Wheel>();
  registry.add<BasicController>();
}

}  // namespace wf
