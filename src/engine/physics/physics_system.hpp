#pragma once
// The engine's seam to the physics world. The frame loop steps it after the fixed-step
// hooks and then has it deliver the contact and trigger events gathered in the step.
namespace wf {

class PhysicsSystem {
 public:
  virtual ~PhysicsSystem() = default;
  /// Advances the world by one fixed step of `dt` seconds.
  virtual void step(float dt) = 0;
  /// Calls the contact-entry and trigger-entry hooks gathered during the last step.
  virtual void deliverEvents() = 0;
};

}  // namespace wf
