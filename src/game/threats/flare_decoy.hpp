#pragma once
// A flare's decoy: a bright point that keeps the velocity it was thrown with, slowed by
// the air and pulled down, and burns out with its object (destroyed by the releaser).
#include "core/vec3.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class FlareDecoy : public Component {
 public:
  Vec3 velocity;
  float gravity = 9.8f;
  /// The fraction of its speed lost per second.
  float drag = 0.6f;

  static void describe(TypeBuilder& t);

  void update() override;
};

}  // namespace wf
