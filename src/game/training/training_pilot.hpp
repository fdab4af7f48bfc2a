#pragma once
// Flies the training through the player's controls, to show it can be done and to test
// that it is: the stick toward the coach's goal (the next ring, a point behind the
// marker, the drone with its lead), the gun on the drone of the gun step, then the
// weapon button until the missile pod is up, and fire once the seeker has locked. The
// training scene carries it switched off; a sim script or the window's input script
// switches it on ({"activate": "TrainingPilot", "active": true}).
#include "engine/scene/object.hpp"
#include "flight/battle_links.hpp"
#include "mission/autopilot_steering.hpp"

namespace wf {

class TrainingPilot : public Component, public FlyingForThePlayer {
 public:
  /// The gun fires at the drone inside this range once the nose is within gunCone.
  float gunRange = 350;
  float gunCone = 3;

  static void describe(TypeBuilder& t);
  void update() override;

 private:
  StickSteering stick_;
  bool switching_ = false;
};

}  // namespace wf
