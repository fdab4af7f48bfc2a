#pragma once
// The render scale: the 3D views drawn at a share of the screen's pixels and stretched to
// it (the HUD and menus stay sharp), chosen by the player ("Settings.RenderScale": auto,
// 100 %, 75 %, 50 %). Auto starts at 100 %, steps down when frames take longer than 20 ms
// for 2 s and back up when they take less than 12 ms for 5 s. The GL backend draws with
// it (GlRenderBackend::setRenderScale); the window and the browser page choose it.
#include <cstdint>

namespace wf {

/// The share of the setting's choice: 0 for auto, else 1, 0.75 or 0.5.
float fixedRenderScale(int32_t choice);

class AutoRenderScale {
 public:
  static constexpr float kSteps[] = {1.0f, 0.75f, 0.5f};
  static constexpr double kSlowMs = 20, kSlowSeconds = 2;  // this slow for this long: a step down
  static constexpr double kFastMs = 12, kFastSeconds = 5;  // this fast for this long: a step up

  /// One frame of `frameMs`; the scale to draw the next with.
  float update(double frameMs);
  float scale() const { return kSteps[step_]; }

 private:
  int step_ = 0;
  double slowFor_ = 0, fastFor_ = 0;  // seconds of frames in a row
};

/// The scale for the next frame: the setting's fixed share, or `automatic`'s after this
/// frame of `frameMs`.
inline float chosenRenderScale(int32_t choice, AutoRenderScale& automatic, double frameMs) {
  const float fixed = fixedRenderScale(choice);
  return fixed > 0 ? fixed : automatic.update(frameMs);
}

}  // namespace wf
