#pragma once
// The glass-cockpit variant of the jet's head-up display. It draws only in the cockpit
// view, in green: the crosshair and markers, a horizon picture turned by the jet's bank,
// a ladder that scrolls one step per 100 units of altitude, and the speed as text. The
// chase view shows none of it. The rest (cameras, view choice) is the indicator's.
#include "hud/indicator.hpp"

namespace wf {

class ModernIndicator : public Indicator {
 public:
  Texture* horizonTexture = nullptr;
  /// Drawn with v running over five steps, so it should repeat (its wrap setting).
  Texture* ladderTexture = nullptr;

  static void describe(TypeBuilder& t);

  void onGui() override;
};

}  // namespace wf
