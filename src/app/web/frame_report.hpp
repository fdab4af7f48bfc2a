#pragma once
// The page's measurement of its frames (?report=S): for S seconds of frames after the
// first few, the frame time and what our code spent on it, then one line on the
// console, `wingfire: report {...}` with a JSON object much like the sim's report,
// with what the frames asked of the GPU (draw calls, pixels shaded, GPU time per pass).
#include <string>
#include <vector>

#include "engine/render/draw_tally.hpp"

namespace wf {

class Engine;
struct RenderStats;

class FrameReport {
 public:
  /// Starts measuring (seconds <= 0: never reports).
  void begin(double seconds) { seconds_ = seconds; }
  /// One frame: its time and the milliseconds of the game, of building the view and of
  /// the drawing calls (the browser draws after we return, so that part is the GL calls).
  void add(double frameMs, double gameMs, double buildMs, double drawMs, Engine& engine, const RenderStats& drawn,
           int width, int height);
  /// The report as printed (empty until it is due).
  const std::string& text() const { return text_; }

 private:
  double seconds_ = 0;
  int skipped_ = 0;
  double elapsedMs_ = 0;
  std::vector<double> frameMs_;
  double gameMs_ = 0, buildMs_ = 0, drawMs_ = 0;
  DrawTally drawnTally_;  // what the measured frames asked of the GPU
  std::string text_;
};

}  // namespace wf
