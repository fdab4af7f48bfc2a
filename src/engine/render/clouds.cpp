/*
 * Generates a repeatable tile of clouds from a seed and the shape fields, then places each cloud
 * in the copy of the tile nearest the viewer. Clouds point into one shared puff array by index
 * range, so the two lists are rebuilt together and belong together. Wind, colours and the object's
 * position are not part of the shape, so changing them causes no rebuild; placeCloud applies wind
 * and position on each call.
 */
#include "engine/render/clouds.hpp"

#include <algorithm>
#include <cmath>

#include "core/random.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/scene/object.hpp"

namespace wf {

void CloudLayer::describe(TypeBuilder& t) {
  Renderer::describe(t);
  t.name("CloudLayer");
  t.field("seed", &CloudLayer::seed);
  t.field("clouds", &CloudLayer::clouds).range(0, 5000);
  t.field("cover", &CloudLayer::cover).range(0, 1);
  t.field("puffsPerCloud", &CloudLayer::puffsPerCloud).range(0, 100);
  t.cost<CloudLayer>(Cost::CloudPuffs, [](const CloudLayer& c) {
    // Negative counts are clamped before the cast, since -1 as an unsigned 64-bit number would be
    // enormous. Cover is left out of the product.
    return static_cast<uint64_t>(std::max(c.clouds, 0)) * static_cast<uint64_t>(std::max(c.puffsPerCloud, 0));
  });
  t.field("tileSize", &CloudLayer::tileSize);
  t.field("cloudSize", &CloudLayer::cloudSize);
  t.field("puffSize", &CloudLayer::puffSize);
  t.field("thickness", &CloudLayer::thickness);
  t.field("color", &CloudLayer::color);
  t.field("shadeColor", &CloudLayer::shadeColor);
  t.field("wind", &CloudLayer::wind);
}

const std::vector<Cloud>& CloudLayer::cloudList() {
  Shape s = shape();
  if (madeOnce_ && s == built_) return clouds_;
  madeOnce_ = true;
  built_ = s;
  clouds_.clear();
  puffs_.clear();
  // Every random value below comes from this one sequence, so adding, removing or reordering a
  // draw changes the later clouds of every seed.
  Random rnd(static_cast<uint64_t>(seed) * 7919u + 17u);
  float half = std::max(tileSize, 1.0f) * 0.5f;
  // 40 clouds at cover 0.5 make 20. Lowering cover drops clouds from the end of the sequence and
  // leaves the others where they were.
  int made = static_cast<int>(std::lround(static_cast<float>(std::max(clouds, 0)) * std::max(cover, 0.0f)));
  for (int k = 0; k < made; ++k) {
    Cloud c;
    float scale = rnd.range(0.6f, 1.4f);
    float w = cloudSize * scale * 0.5f;
    c.center = {rnd.range(-half, half), rnd.range(-0.5f, 0.5f) * thickness, rnd.range(-half, half)};
    c.firstPuff = static_cast<int>(puffs_.size());
    int n = std::max(1, puffsPerCloud + rnd.range(-1, 2));
    for (int i = 0; i < n; ++i) {
      // Along the cloud's length, highest and biggest in the middle: a heap, not a row.
      float along = n == 1 ? 0.0f : (static_cast<float>(i) / static_cast<float>(n - 1) * 2.0f - 1.0f);
      float middle = 1.0f - std::fabs(along);
      CloudPuff p;
      p.offset = {along * w + rnd.range(-0.15f, 0.15f) * w,
                  middle * cloudSize * 0.12f * scale + rnd.range(-0.05f, 0.05f) * w, rnd.range(-0.35f, 0.35f) * w};
      p.size = puffSize * scale * (0.7f + 0.5f * middle) * rnd.range(0.85f, 1.15f);
      // Grows to enclose every puff, taking half its size as its reach.
      c.radius = std::max(c.radius, p.offset.length() + p.size * 0.5f);
      puffs_.push_back(p);
    }
    c.puffCount = static_cast<int>(puffs_.size()) - c.firstPuff;
    clouds_.push_back(c);
  }
  return clouds_;
}

Vec3 CloudLayer::placeCloud(const Cloud& c, Vec3 eye, float time, float& edge) const {
  float tile = std::max(tileSize, 1.0f);
  Vec3 p = object().position() + wind * time + c.center;
  // Wraps a distance to within half a tile either way: with a tile of 5000, 3000 becomes -2000,
  // which gives an edge of 0.8. Height is not wrapped.
  auto nearest = [tile](float d) { return d - tile * std::floor(d / tile + 0.5f); };
  float dx = nearest(p.x - eye.x), dz = nearest(p.z - eye.z);
  edge = std::max(std::fabs(dx), std::fabs(dz)) / (tile * 0.5f);
  return {eye.x + dx, p.y, eye.z + dz};
}

}  // namespace wf
