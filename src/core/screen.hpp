#pragma once
// Screen points have their origin bottom-left (y up); GUI rectangles top-left (y down).
#include "core/vec2.hpp"

namespace wf {

/// A screen point as a GUI point: y becomes screenHeight - y.
inline Vec2 screenToGui(Vec2 p, float screenHeight) { return {p.x, screenHeight - p.y}; }
/// A GUI point as a screen point (the same flip).
inline Vec2 guiToScreen(Vec2 p, float screenHeight) { return {p.x, screenHeight - p.y}; }

}  // namespace wf
