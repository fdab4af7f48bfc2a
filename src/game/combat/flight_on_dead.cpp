/*
 * Binds OnDead through a pointer to a virtual member, so overrides receive it.
 */
#include "combat/flight_on_dead.hpp"

#include "engine/data/type_builder.hpp"

namespace wf {

void FlightOnDead::describe(TypeBuilder& t) {
  t.name("FlightOnDead");
  t.message(kOnDead, &FlightOnDead::OnDead);
}

}  // namespace wf
