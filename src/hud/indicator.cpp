/*
 * Describes the Indicator type and its camera list under the names given here.
 */
#include "hud/indicator.hpp"

#include "engine/data/type_builder.hpp"

namespace wf {

void Indicator::describe(TypeBuilder& t) {
  t.name("Indicator");
  t.field("mountedCameras", &Indicator::mountedCameras);
}

}  // namespace wf
