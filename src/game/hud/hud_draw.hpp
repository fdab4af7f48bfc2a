#pragma once
// Small drawing helpers the HUD components share.
#include <string>

#include "core/rect.hpp"
#include "core/vec2.hpp"
#include "engine/render/texture.hpp"

namespace wf {

class Engine;

/// The rectangle that draws a texture at its own size times `scale` with its centre at a
/// GUI point: at scale 1 the top-left corner is the point less the texture's integer
/// half-size.
inline Rect textureAround(Vec2 centre, const Texture& t, float scale = 1.0f) {
  if (scale == 1.0f)
    return {centre.x - static_cast<float>(half(t.width)), centre.y - static_cast<float>(half(t.height)),
            static_cast<float>(t.width), static_cast<float>(t.height)};
  const float w = static_cast<float>(t.width) * scale, h = static_cast<float>(t.height) * scale;
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

/// The player's HUD scale setting as a factor (1 by default): sights, marks and the radar
/// grow or shrink by it about their own places.
float hudScale(Engine& engine);

/// A number as the shortest text that reads back as the same float ("60", "59.99876").
std::string numberText(float value);

}  // namespace wf
