#pragma once
// The engine's clocks as components see them. `now` is game time: it follows the time
// scale and stands still at 0. Real time ignores the scale. deltaTime() is the frame
// time in frame phases and the fixed step inside physics steps.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/time/fixed_step.hpp"

namespace wf {

class Time {
 public:
  /// Game time in seconds.
  double now() const { return static_cast<double>(gameUs_) * 1e-6; }
  double realTime() const { return static_cast<double>(realUs_) * 1e-6; }
  int64_t gameMicros() const { return gameUs_; }
  int64_t realMicros() const { return realUs_; }
  /// Frame time (scaled) in frame phases, the step length in physics steps.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : static_cast<float>(frameUs_ * 1e-6); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledFrameUs_ * 1e-6); }
  float fixedDeltaTime() const { return static_cast<float>(fixed_.stepUs() * 1e-6); }
  float timeScale() const { return timeScale_; }
  /// The single global time scale; the last write wins. Negative values read as 0.
  void setTimeScale(float s) { timeScale_ = s > 0.0f ? s : 0.0f; }
  /// Held: game time stands still whatever the scale says (an advertisement has the
  /// screen, as when a phone hands it to another app). The scale the game wrote stays
  /// and reads back unchanged; real time runs on.
  void setHeld(bool held) { held_ = held; }
  bool held() const { return held_; }
  /// Game time does not move this frame: the scale is 0 or the run is held.
  bool standsStill() const { return held_ || timeScale_ == 0.0f; }
  uint64_t frameCount() const { return frame_; }
  bool inFixedStep() const { return inFixedStep_; }
  /// The longest frame time taken in one frame, in seconds.
  float maximumDeltaTime() const { return static_cast<float>(maxFrameUs_ * 1e-6); }
  void setMaximumDeltaTime(float s) {
    if (s > 0) maxFrameUs_ = static_cast<int64_t>(s * 1e6);
  }
  void setFixedDeltaTime(float s) {
    if (s > 0) fixed_.setStepUs(static_cast<int64_t>(s * 1e6 + 0.5));
  }

  /// Starts a frame of `unscaledUs` measured time; returns the number of physics steps due.
  int beginFrame(int64_t unscaledUs) {
    ++frame_;
    if (unscaledUs < 0) unscaledUs = 0;
    if (unscaledUs > maxFrameUs_) unscaledUs = maxFrameUs_;
    unscaledFrameUs_ = unscaledUs;
    // Scaled time in whole microseconds; the rounding remainder carries to the next
    // frame so game time does not drift from real time × scale. Paused means 0 exactly.
    if (standsStill()) {
      frameUs_ = 0;
      scaledCarry_ = 0;
    } else {
      double exact = static_cast<double>(unscaledUs) * timeScale_ + scaledCarry_;
      frameUs_ = std::max<int64_t>(0, std::llround(exact));
      scaledCarry_ = exact - static_cast<double>(frameUs_);
    }
    gameUs_ += frameUs_;
    realUs_ += unscaledUs;
    return fixed_.advance(frameUs_);
  }
  void setInFixedStep(bool on) { inFixedStep_ = on; }
  void reset() { *this = Time(); }

  /// Every clock value that decides the frames to come: a replay puts them back where
  /// its battle began, so its timed sequences and physics steps fall as they did.
  struct Saved {
    int64_t gameUs = 0, realUs = 0, frameUs = 0, unscaledFrameUs = 0, maxFrameUs = 333333;
    int64_t stepUs = 20000, accumulatedUs = 0;
    double scaledCarry = 0;
    float timeScale = 1.0f;
    uint64_t frame = 0;
  };
  Saved saved() const {
    return {gameUs_,      realUs_,    frameUs_, unscaledFrameUs_, maxFrameUs_, fixed_.stepUs(), fixed_.accumulatedUs(),
            scaledCarry_, timeScale_, frame_};
  }
  void restore(const Saved& s) {
    gameUs_ = s.gameUs;
    realUs_ = s.realUs;
    frameUs_ = s.frameUs;
    unscaledFrameUs_ = s.unscaledFrameUs;
    maxFrameUs_ = s.maxFrameUs > 0 ? s.maxFrameUs : 333333;
    fixed_.setStepUs(s.stepUs);
    fixed_.setAccumulatedUs(s.accumulatedUs);
    scaledCarry_ = s.scaledCarry;
    setTimeScale(s.timeScale);
    frame_ = s.frame;
  }

 private:
  FixedStepClock fixed_{20000};
  int64_t gameUs_ = 0, realUs_ = 0;
  int64_t frameUs_ = 0, unscaledFrameUs_ = 0;
  int64_t maxFrameUs_ = 333333;
  double scaledCarry_ = 0;
  float timeScale_ = 1.0f;
  uint64_t frame_ = 0;
  bool inFixedStep_ = false;
  bool held_ = false;
};

}  // namespace wf
