#pragma once
// The OpenGL backend: draws RenderFrames with OpenGL 3.3 core (or OpenGL ES 3.0) through
// libepoxy. Needs a current context (the window platform makes one) before `init`.
// Meshes and textures are uploaded on first use and again when their `version` changes.
#include <memory>
#include <string>

#include "engine/render/render_backend.hpp"

namespace wf {

class GlRenderBackend : public RenderBackend {
 public:
  GlRenderBackend();
  ~GlRenderBackend() override;
  /// Compiles the shaders and makes the fixed buffers. On failure returns false and
  /// sets `error` (a shader log, a missing feature).
  bool init(bool es, std::string& error);
  void draw(const RenderFrame& frame) override;
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  DrawCounts drawCounts() const override;
  /// The 3D views are drawn at this share of the screen's pixels (0.25 .. 1) into a frame
  /// buffer of their own and stretched to the screen; the UI and the GUI stay at full
  /// size (engine/render/render_scale.hpp chooses it).
  void setRenderScale(float scale);
  float renderScale() const;
  /// "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe ..." for the log.
  std::string describe() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wf
