#pragma once
// Small drawing helpers the HUD components share.
#include <string>

#include "core/rect.hpp"
#include "core/vec2.hpp"
#include "engine/render/texture.hpp"

namespace wf {

/// The rectangle that draws a texture unscaled with its centre at a GUI point: the
/// top-left corner is the point less the texture's integer half-size.
inline Rect unscaledAround(Vec2 centre, const Texture& t) {
  return {centre.x - static_cast<float>(half(t.width)), centre.y - static_cast<float>(half(t.height)),
          static_cast<float>(t.width), static_cast<float>(t.height)};
}

/// A number as the shortest text that reads back as the same float ("60", "59.99876").
std::string numberText(float value);

}  // namespace wf
