#pragma once
// What the immediate-mode GUI drew in one frame: textured quads in GUI pixels (origin
// top-left, y down), already turned about their pivots, in drawing order. Text arrives
// as quads on the font atlas texture. The window renderer draws the list; the sim lists
// the higher-level trace (see gui.hpp) instead.
#include <vector>

#include "core/color.hpp"
#include "core/vec2.hpp"

namespace wf {

struct Texture;

struct GuiQuad {
  const Texture* texture = nullptr;  // nullptr: a flat colour
  Vec2 corners[4];                   // top-left, top-right, bottom-right, bottom-left (GUI pixels)
  Vec2 uv[4];                        // texture coordinates at the corners (v measured from the bottom)
  Color color;
};

struct GuiDrawList {
  std::vector<GuiQuad> quads;
  void clear() { quads.clear(); }
  /// Runs of quads on one texture: the draw calls the list takes.
  int textureRuns() const {
    int runs = 0;
    for (size_t i = 0; i < quads.size(); ++i) runs += i == 0 || quads[i].texture != quads[i - 1].texture;
    return runs;
  }
};

}  // namespace wf
