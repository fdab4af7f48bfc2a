#pragma once
// The advertising test panel: each operation is the action of one of its buttons. Each
// does nothing while there is no advertising manager.
#include "engine/scene/object.hpp"
#include "services/reward_ad_listener.hpp"

namespace wf {

class DemoScript : public Component, public RewardAdListener {
 public:
  static void describe(TypeBuilder& t);
  void ShowInter();
  void ShowBanner();
  void HideBanner();
  void ShowRewarded();
  /// Logs "Reward has been Given".
  void OnRewardAdCompleted() override;
};

}  // namespace wf
