#pragma once
// How often the house network lets an interstitial through, so that advertisements
// leave the game alone: none before the run's first battle has begun (so never at the
// first Play press) nor in its first graceSeconds, and then at most one every
// gapSeconds, counted from the end of the last one. Times are the run's real time.
// While it holds one back, the network reports the interstitial as not loaded.
#include <optional>

namespace wf {

class InterstitialPacing {
 public:
  double graceSeconds = 180;
  double gapSeconds = 180;
  /// The first scene index that counts as a battle (the battle and the skirmish).
  int firstBattleScene = 2;

  /// Whether an interstitial may be shown at `now`.
  bool allows(double now) const;
  /// The scene the run is in, told every frame.
  void sceneIs(int index);
  /// An interstitial has ended at `now`.
  void closed(double now);

 private:
  bool battleBegun_ = false;
  std::optional<double> lastClosed_;
};

}  // namespace wf
