#pragma once
// The autopilot's answer to a missile, beside it on its object: when the player's jet
// hears the missile warning and the nearest missile homing on it is within
// `releaseRange`, it presses the HUD's FLARE button (the same call the button makes),
// as often as the cooldown and the flares left allow. It reads only what the player
// sees and hears: the jet's ThreatWarning.
#include "engine/scene/object.hpp"

namespace wf {

class AutopilotFlares : public Component {
 public:
  float releaseRange = 420;

  static void describe(TypeBuilder& t);

  void update() override;

  int pressed() const { return presses; }

 private:
  int presses = 0;
};

}  // namespace wf
