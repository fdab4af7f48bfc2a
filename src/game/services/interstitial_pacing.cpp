#include "services/interstitial_pacing.hpp"

namespace wf {

bool InterstitialPacing::allows(double now) const {
  if (!battleBegun_ || now < graceSeconds) return false;
  return !lastClosed_ || now - *lastClosed_ >= gapSeconds;
}

void InterstitialPacing::sceneIs(int index) {
  if (index >= firstBattleScene) battleBegun_ = true;
}

void InterstitialPacing::closed(double now) { lastClosed_ = now; }

}  // namespace wf
