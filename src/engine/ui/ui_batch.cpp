/*
 * Collects a frame's quads as runs and copies them out in an order that needs few texture changes.
 * A frame is clear(), then quads appended and closed with endRun() for each graphic, then
 * finish(). clear() leaves orderedFor_ and order_ alone, so finish() can compare the new runs with
 * those last ordered and reuse the indices when nothing differs.
 */
#include "engine/ui/ui_batch.hpp"

#include <algorithm>

namespace wf {

void UiBatcher::clear() {
  scratch_.clear();
  runs_.clear();
}

void UiBatcher::endRun(size_t first, Rect element) {
  // A graphic that appended nothing makes no run; reading quads[first] below relies on this.
  if (scratch_.quads.size() == first) return;
  float x0 = element.x, y0 = element.y, x1 = element.xMax(), y1 = element.yMax();
  for (size_t i = first; i < scratch_.quads.size(); ++i)
    for (const Vec2& c : scratch_.quads[i].corners) {
      x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
      x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
  runs_.push_back({static_cast<uint32_t>(first),
                   static_cast<uint32_t>(scratch_.quads.size() - first),
                   scratch_.quads[first].texture,
                   {x0, y0, x1 - x0, y1 - y0}});
}

void UiBatcher::finish() {
  bool same = orderedFor_.size() == runs_.size();
  for (size_t i = 0; same && i < runs_.size(); ++i) same = orderedFor_[i] == RunKey{runs_[i].box, runs_[i].texture};
  if (!same) {
    orderedFor_.clear();
    for (const Run& r : runs_) orderedFor_.push_back({r.box, r.texture});
    orderRuns();
  }
  drawList_.clear();
  draws_ = 0;
  const Texture* last = nullptr;
  for (uint32_t k : order_) {
    const Run& r = runs_[k];
    // The draws_ test counts the first run even if its texture is null, which would equal the
    // initial last.
    if (draws_ == 0 || r.texture != last) ++draws_;
    last = r.texture;
    drawList_.quads.insert(drawList_.quads.end(), scratch_.quads.begin() + r.first,
                           scratch_.quads.begin() + r.first + r.count);
  }
}

void UiBatcher::orderRuns() {
  textures_.clear();
  prefixLayer_.clear();
  for (size_t i = 0; i < runs_.size(); ++i) {
    Run& r = runs_[i];
    auto it = std::find(textures_.begin(), textures_.end(), r.texture);
    r.textureKey = static_cast<int>(it - textures_.begin());
    if (it == textures_.end()) textures_.push_back(r.texture);
    int layer = 0;
    // Walks back from the nearest run. prefixLayer_[j] is the highest layer among runs 0..j, so
    // those can lift this run to one above it at most, and the search stops once that gains
    // nothing. For example, A (texture 1), B (texture 2) over A, and C (texture 1) clear of both
    // get layers 0, 1, 0, and the order A, C, B takes two draws instead of three.
    for (size_t j = i; j-- > 0;) {
      if (prefixLayer_[j] + 1 <= layer) break;  // nothing earlier can raise it further
      const Run& o = runs_[j];
      bool overlap =
          o.box.x < r.box.xMax() && r.box.x < o.box.xMax() && o.box.y < r.box.yMax() && r.box.y < o.box.yMax();
      if (overlap) layer = std::max(layer, o.layer + (o.texture != r.texture ? 1 : 0));
    }
    r.layer = layer;
    prefixLayer_.push_back(std::max(layer, i > 0 ? prefixLayer_[i - 1] : 0));
  }
  order_.resize(runs_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<uint32_t>(i);
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
    const Run &ra = runs_[a], &rb = runs_[b];
    if (ra.layer != rb.layer) return ra.layer < rb.layer;
    if (ra.textureKey != rb.textureKey) return ra.textureKey < rb.textureKey;
    // Overlapping runs of one texture can share a layer, so they must keep the order they were
    // appended in; std::sort alone does not preserve it.
    return a < b;
  });
}

}  // namespace wf
