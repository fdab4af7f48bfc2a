#include "engine/ui/ui_textures.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/mathf.hpp"
#include "core/vec2.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/render/texture.hpp"

namespace wf {

namespace {

// Shapes as signed distances in pixels (negative inside); a pixel's coverage is how far
// its centre lies inside, so every edge is smoothed over one pixel.
template <class Distance>
void paintShape(Texture& t, Distance d) {
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float cover = clamp01(0.5f - d(p));
      t.setPixel(x, y, 255, 255, 255, static_cast<uint8_t>(cover * 255.0f + 0.5f));
    }
}

float roundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  float qx = std::fabs(p.x - centre.x) - (half.x - radius), qy = std::fabs(p.y - centre.y) - (half.y - radius);
  float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.length();
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

void rounded(Texture& t) { paintShape(t, [](Vec2 p) { return roundedBox(p, {32, 32}, {31.5f, 31.5f}, 16); }); }
void outline(Texture& t) {
  paintShape(t, [](Vec2 p) { return std::fabs(roundedBox(p, {32, 32}, {30, 30}, 15)) - 1.5f; });
}
void ring(Texture& t) { paintShape(t, [](Vec2 p) { return std::fabs(distance(p, {64, 64}) - 55) - 8; }); }
void disc(Texture& t) { paintShape(t, [](Vec2 p) { return distance(p, {32, 32}) - 31; }); }

struct Shape {
  const char* name;
  int width, height;
  void (*paint)(Texture&);
};
constexpr Shape kShapes[] = {
    {"ui_rounded", 64, 64, rounded},
    {"ui_outline", 64, 64, outline},
    {"ui_ring", 128, 128, ring},
    {"ui_disc", 64, 64, disc},
};

}  // namespace

void addUiTextures(AssetLibrary& assets) {
  for (const Shape& s : kShapes) {
    if (assets.find<Texture>(s.name)) continue;
    auto t = std::make_unique<Texture>();
    t->width = s.width;
    t->height = s.height;
    t->paint = s.paint;
    assets.add<Texture>(s.name, std::move(t));
  }
}

}  // namespace wf
