/*
 * Gathers frame timings until their sum reaches the requested seconds, then formats one JSON line,
 * keeps it in text_ and prints it. A non-empty text_ also marks the report as done, so later calls
 * to add() return at once.
 */
#include "app/web/frame_report.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/render/render_frame.hpp"
#include "game/stress_jets.hpp"

namespace wf {

namespace {
// Uploads and shader compiles land in the first frames: they are not what a frame costs.
constexpr int kWarmUpFrames = 30;
}  // namespace

void FrameReport::add(double frameMs, double gameMs, double buildMs, double drawMs, Engine& engine,
                      const RenderStats& drawn, int width, int height) {
  if (seconds_ <= 0 || !text_.empty()) return;
  if (skipped_ < kWarmUpFrames) {
    ++skipped_;
    return;
  }
  frameMs_.push_back(frameMs);
  gameMs_ += gameMs;
  buildMs_ += buildMs;
  drawMs_ += drawMs;
  drawnTally_.add(drawn.drawn);
  elapsedMs_ += frameMs;
  // Time is the sum of the frame times given: 2 seconds at 20 ms a frame are reached on the 100th
  // measured frame, the 130th call.
  if (elapsedMs_ < seconds_ * 1000.0) return;

  const double n = static_cast<double>(frameMs_.size());
  std::vector<double> sorted = frameMs_;
  std::sort(sorted.begin(), sorted.end());
  // The cast rounds down: 50 frames give 47.5, so index 47 of the sorted times.
  const double p95 = sorted[std::min(sorted.size() - 1, static_cast<size_t>(n * 0.95))];
  char line[1024];
  // The work times are means over the measured frames, but size, enemyJets, meshes and triangles
  // describe the last one.
  std::snprintf(line, sizeof line,
                "{\"scene\": %d, \"size\": [%d, %d], \"frames\": %zu, \"seconds\": %.2f, \"fps\": %.1f, "
                "\"frameMs\": {\"mean\": %.2f, \"p95\": %.2f}, "
                "\"workMs\": {\"game\": %.2f, \"view\": %.2f, \"draw\": %.2f}, "
                "\"enemyJets\": %d, \"meshes\": %d, \"triangles\": %d, %s}",
                engine.currentScene(), width, height, frameMs_.size(), elapsedMs_ / 1000.0, 1000.0 * n / elapsedMs_,
                elapsedMs_ / n, p95, gameMs_ / n, buildMs_ / n, drawMs_ / n, enemyJets(engine.world()), drawn.meshes,
                drawn.triangles, drawnTally_.json(static_cast<double>(width) * height).c_str());
  text_ = line;
  std::printf("wingfire: report %s\n", line);
}

}  // namespace wf
