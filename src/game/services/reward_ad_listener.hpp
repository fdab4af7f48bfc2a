#pragma once
// What a screen that asks for a rewarded advertisement implements: the advertising
// manager hands it the reward once the player has earned it.

namespace wf {

class RewardAdListener {
 public:
  virtual ~RewardAdListener() = default;
  virtual void OnRewardAdCompleted() = 0;
};

}  // namespace wf
