/*
 * Keeps running sums of per-frame draw counters and divides them only when text or json is asked
 * for, so reports can be taken at any point without disturbing the tally. GPU times have a frame
 * count of their own, because a frame may arrive without them.
 */
#pragma once
// What a run's frames asked of the GPU, summed frame by frame and given back as the
// mean frame: the window's --stats summary and the page's ?report= print it.
#include <cstdio>
#include <string>

#include "engine/render/render_frame.hpp"

namespace wf {

class DrawTally {
 public:
  void add(const DrawCounts& c) {
    ++frames_;
    drawCalls_ += c.drawCalls;
    triangles_ += c.triangles;
    stateChanges_ += c.stateChanges;
    textureBinds_ += c.textureBinds;
    for (int p = 0; p < kDrawPasses; ++p) {
      // The total and the per-pass sums grow together, so the passes add up to the overall pixel
      // figure.
      pixels_ += c.pixelsShaded[p];
      passPixels_[p] += c.pixelsShaded[p];
    }
    // An untimed frame still counts for everything above. With 10 frames of which 4 were timed,
    // draw calls are divided by 10 and GPU times by 4.
    if (!c.gpuTimed) return;
    ++timed_;
    for (int p = 0; p < kDrawPasses; ++p) gpuMs_[p] += c.gpuMs[p];
  }
  int frames() const { return frames_; }

  /// "41 draw calls, 12,606 triangles, ..." for a screen of `pixels`.
  std::string text(double pixels) const {
    // Before the first frame the divisor is 1, so the report shows zeros instead of dividing zero
    // by zero.
    const double n = frames_ > 0 ? frames_ : 1;
    char line[384];
    int at = std::snprintf(line, sizeof line,
                           "%.1f draw calls, %.0f triangles, %.1f state changes, %.1f texture binds, about %.2f "
                           "million pixels shaded (%.2f screens)",
                           drawCalls_ / n, triangles_ / n, stateChanges_ / n, textureBinds_ / n, pixels_ / n * 1e-6,
                           pixels > 0 ? pixels_ / n / pixels : 0.0);
    std::string s(line, static_cast<size_t>(at));
    // Without a screen size the screens figure prints as 0.00 and the breakdown by pass is left
    // out.
    if (pixels > 0) {
      s += ", screens by pass:";
      for (int p = 0; p < kDrawPasses; ++p) {
        // The buffer can be reused here because its earlier text has already been copied into the
        // string.
        std::snprintf(line, sizeof line, " %s %.2f", kDrawPassNames[p], passPixels_[p] / n / pixels);
        s += line;
      }
    }
    // Returning here also keeps the division by the timed count below from meeting a zero.
    if (timed_ == 0) return s + "; no GPU timer queries";
    s += "; GPU ms a frame:";
    for (int p = 0; p < kDrawPasses; ++p) {
      std::snprintf(line, sizeof line, " %s %.2f", kDrawPassNames[p], gpuMs_[p] / timed_);
      s += line;
    }
    return s;
  }
  /// The same as JSON members: "drawCalls": 41, ..., "gpuMs": {...} or null.
  std::string json(double pixels) const {
    const double n = frames_ > 0 ? frames_ : 1;
    char line[384];
    // The format ends on the gpuMs key, so a value must follow on either path: null or an object.
    // The result has no outer braces; the caller supplies them.
    std::snprintf(line, sizeof line,
                  "\"drawCalls\": %.1f, \"drawnTriangles\": %.0f, \"stateChanges\": %.1f, \"textureBinds\": %.1f, "
                  "\"pixelsShaded\": %.0f, \"screensShaded\": %.2f, \"gpuMs\": ",
                  drawCalls_ / n, triangles_ / n, stateChanges_ / n, textureBinds_ / n, pixels_ / n,
                  pixels > 0 ? pixels_ / n / pixels : 0.0);
    std::string s = line;
    if (timed_ == 0) return s + "null";
    s += "{";
    for (int p = 0; p < kDrawPasses; ++p) {
      // The comma goes before every pass but the first, so none trails at the end.
      std::snprintf(line, sizeof line, "%s\"%s\": %.3f", p ? ", " : "", kDrawPassNames[p], gpuMs_[p] / timed_);
      s += line;
    }
    return s + "}";
  }

 private:
  int frames_ = 0, timed_ = 0;
  // Held as doubles so that the means keep their fractions: 83 draw calls over 2 frames print as
  // 41.5.
  double drawCalls_ = 0, triangles_ = 0, stateChanges_ = 0, textureBinds_ = 0, pixels_ = 0;
  double gpuMs_[kDrawPasses] = {};
  double passPixels_[kDrawPasses] = {};
};

}  // namespace wf
