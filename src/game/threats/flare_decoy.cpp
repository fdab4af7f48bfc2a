/*
 * Moves its object each frame, updating the velocity first and stepping the position with the
 * result.
 */
#include "threats/flare_decoy.hpp"

#include <algorithm>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/time/time.hpp"

namespace wf {

void FlareDecoy::describe(TypeBuilder& t) {
  t.name("FlareDecoy");
  t.stage(Stage::Weapons);
  t.field("velocity", &FlareDecoy::velocity);
  t.field("gravity", &FlareDecoy::gravity);
  t.field("drag", &FlareDecoy::drag);
}

void FlareDecoy::update() {
  const float dt = engine().time().deltaTime();
  // The clamp stops a long frame from reversing the motion: 1 - 0.6 * 2 would be -0.2.
  velocity = velocity * std::max(0.0f, 1 - drag * dt) - Vec3{0, gravity * dt, 0};
  object().translate(velocity * dt);
}

}  // namespace wf
