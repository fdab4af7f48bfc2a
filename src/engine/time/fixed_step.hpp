#pragma once
// Fixed physics steps from frame times, in integer microseconds so that 50 frames per
// second at a 0.02 s step gives exactly one step per frame, with no drift.
#include <cstdint>

namespace wf {

class FixedStepClock {
 public:
  explicit FixedStepClock(int64_t stepUs = 20000) : stepUs_(stepUs > 0 ? stepUs : 20000) {}

  /// Adds a frame's scaled time; returns how many steps are now due.
  int advance(int64_t scaledFrameUs) {
    accumulatedUs_ += scaledFrameUs > 0 ? scaledFrameUs : 0;
    int64_t steps = accumulatedUs_ / stepUs_;
    accumulatedUs_ -= steps * stepUs_;
    return static_cast<int>(steps);
  }
  int64_t stepUs() const { return stepUs_; }
  void setStepUs(int64_t us) {
    if (us > 0) stepUs_ = us;
  }
  /// How far into the next step the accumulated time is, 0..1 (for interpolation).
  double fraction() const { return static_cast<double>(accumulatedUs_) / static_cast<double>(stepUs_); }
  void reset() { accumulatedUs_ = 0; }
  int64_t accumulatedUs() const { return accumulatedUs_; }
  void setAccumulatedUs(int64_t us) { accumulatedUs_ = us > 0 ? us : 0; }

 private:
  int64_t stepUs_;
  int64_t accumulatedUs_ = 0;
};

}  // namespace wf
