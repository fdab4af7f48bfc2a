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

// The icons below are drawn with y down, as on the screen; texture rows run upward.
template <class Distance>
void paintIcon(Texture& t, Distance d) {
  const float h = static_cast<float>(t.height);
  paintShape(t, [&](Vec2 p) { return d(Vec2{p.x, h - p.y}); });
}

float roundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  float qx = std::fabs(p.x - centre.x) - (half.x - radius), qy = std::fabs(p.y - centre.y) - (half.y - radius);
  float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.length();
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

void rounded(Texture& t) {
  paintShape(t, [](Vec2 p) { return roundedBox(p, {32, 32}, {31.5f, 31.5f}, 16); });
}
void outline(Texture& t) {
  paintShape(t, [](Vec2 p) { return std::fabs(roundedBox(p, {32, 32}, {30, 30}, 15)) - 1.5f; });
}
void ring(Texture& t) {
  paintShape(t, [](Vec2 p) { return std::fabs(distance(p, {64, 64}) - 55) - 8; });
}
void disc(Texture& t) {
  paintShape(t, [](Vec2 p) { return distance(p, {32, 32}) - 31; });
}

// Distance from p to the segment a-b.
float segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float h = clamp01((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y));
  return distance(p, a + ab * h);
}

// Signed distance to a closed polygon (negative inside), by its edges and a crossing count.
template <size_t N>
float polygon(Vec2 p, const Vec2 (&v)[N]) {
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = N - 1; i < N; j = i++) {
    d = std::min(d, segment(p, v[j], v[i]));
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

// A thick chevron, pointing left or right.
void chevron(Texture& t, float direction) {
  paintIcon(t, [direction](Vec2 p) {
    const float tip = 32 + 12 * direction, back = 32 - 10 * direction;
    return std::min(segment(p, {back, 10}, {tip, 32}), segment(p, {tip, 32}, {back, 54})) - 6;
  });
}
void chevronLeft(Texture& t) { chevron(t, -1); }
void chevronRight(Texture& t) { chevron(t, 1); }

void star(Texture& t) {
  Vec2 v[10];
  for (int i = 0; i < 10; ++i) {
    const float a = kPi * static_cast<float>(i) / 5.0f, r = i % 2 == 0 ? 30.0f : 12.5f;
    v[i] = {32 + r * std::sin(a), 34 - r * std::cos(a)};
  }
  paintIcon(t, [&v](Vec2 p) { return polygon(p, v); });
}

// Eight teeth round a wheel with a hole.
void gear(Texture& t) {
  paintIcon(t, [](Vec2 p) {
    const Vec2 c{32, 32};
    const Vec2 q = p - c;
    const float r = q.length();
    float teeth = 1e9f;
    for (int i = 0; i < 8; ++i) {
      const float a = kPi * static_cast<float>(i) / 4.0f;
      const Vec2 along{std::cos(a), std::sin(a)}, across{-along.y, along.x};
      const Vec2 local{q.x * along.x + q.y * along.y, q.x * across.x + q.y * across.y};
      teeth = std::min(teeth, roundedBox(local, {24, 0}, {6, 5}, 1.5f));
    }
    return std::max(std::min(r - 21, teeth), 9 - r);
  });
}

// Four rounded tiles, two by two.
void tiles(Texture& t) {
  paintIcon(t, [](Vec2 p) {
    float d = 1e9f;
    for (float x : {19.0f, 45.0f})
      for (float y : {19.0f, 45.0f}) d = std::min(d, roundedBox(p, {x, y}, {11, 11}, 4));
    return d;
  });
}

// A padlock: a body and a shackle above it.
void lock(Texture& t) {
  paintIcon(t, [](Vec2 p) {
    const float body = roundedBox(p, {32, 42}, {20, 15}, 4);
    const float arch = p.y < 27 ? std::fabs(distance(p, {32, 24}) - 12) - 4 : std::fabs(std::fabs(p.x - 32) - 12) - 4;
    const float shackle = std::max(arch, p.y - 30);
    const float hole = distance(p, {32, 40}) - 4;
    return std::max(std::min(body, shackle), -hole);
  });
}

// A coin: a disc with a groove round the inside of its rim.
void coin(Texture& t) {
  paintIcon(t, [](Vec2 p) {
    const float r = distance(p, {32, 32});
    return std::max(r - 30, -(std::fabs(r - 23) - 1.5f));
  });
}

// A jet seen from above, nose up: the game's emblem.
void jet(Texture& t) {
  static const Vec2 v[] = {{64, 4},   {71, 30},  {72, 52},  {120, 84}, {120, 94}, {73, 82},
                           {72, 104}, {90, 118}, {90, 125}, {64, 118}, {38, 125}, {38, 118},
                           {56, 104}, {55, 82},  {8, 94},   {8, 84},   {56, 52},  {57, 30}};
  paintIcon(t, [](Vec2 p) { return polygon(p, v); });
}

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
    {"ui_chevron_left", 64, 64, chevronLeft},
    {"ui_chevron_right", 64, 64, chevronRight},
    {"ui_star", 64, 64, star},
    {"ui_gear", 64, 64, gear},
    {"ui_tiles", 64, 64, tiles},
    {"ui_lock", 64, 64, lock},
    {"ui_coin", 64, 64, coin},
    {"ui_jet", 128, 128, jet},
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
