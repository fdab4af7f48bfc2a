#pragma once
// Where frames go. The GL backend (gl_backend.hpp) draws them into the window's OpenGL
// context; the null backend, which the sim and the tests use, only records them.
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/render_frame.hpp"

namespace wf {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void draw(const RenderFrame& frame) = 0;
  /// What the last draw asked of the GPU (nothing, for a backend that draws nothing).
  virtual DrawCounts drawCounts() const { return {}; }
  /// The last frame's pixels, RGBA rows top to bottom; false when there are none.
  virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    (void)rgba, (void)width, (void)height;
    return false;
  }
};

class NullRenderBackend : public RenderBackend {
 public:
  void draw(const RenderFrame& frame) override {
    ++frames;
    last = frame.stats;
    lastUi = frame.ui ? *frame.ui : GuiDrawList{};
    lastUiOverGui = frame.uiOverGui ? *frame.uiOverGui : GuiDrawList{};
  }
  int frames = 0;
  RenderStats last;
  // The UI quads of the last frame, as the GL backend would draw them: under the GUI
  // and over it.
  GuiDrawList lastUi, lastUiOverGui;
};

}  // namespace wf
