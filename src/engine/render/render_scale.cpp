/*
 * Maps the player's choice to a fixed share, or adapts the share to runs of slow or fast frames.
 */
#include "engine/render/render_scale.hpp"

#include <iterator>

namespace wf {

float fixedRenderScale(int32_t choice) {
  switch (choice) {
    case 1:
      return 1.0f;
    case 2:
      return 0.75f;
    case 3:
      return 0.5f;
    default:
      return 0.0f;
  }
}

// A frame from 12 to 20 ms ends both runs; a step also restarts them, so 1.0 to 0.5 takes two slow
// runs.
float AutoRenderScale::update(double frameMs) {
  const double seconds = frameMs / 1000.0;
  slowFor_ = frameMs > kSlowMs ? slowFor_ + seconds : 0;
  fastFor_ = frameMs < kFastMs ? fastFor_ + seconds : 0;
  const int last = static_cast<int>(std::size(kSteps)) - 1;
  if (slowFor_ >= kSlowSeconds && step_ < last) {
    ++step_;
    slowFor_ = fastFor_ = 0;
  } else if (fastFor_ >= kFastSeconds && step_ > 0) {
    --step_;
    slowFor_ = fastFor_ = 0;
  }
  return scale();
}

}  // namespace wf
