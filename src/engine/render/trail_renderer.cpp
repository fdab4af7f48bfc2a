/*
 * Keeps a trail's point list current: lateUpdate drops expired points from the front, then, while
 * emitting, adds or moves one at the back, so birth times run oldest first. The time it stores is
 * what ageOf measures against. LineRenderer has just its field descriptions here.
 */
#include "engine/render/trail_renderer.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/time/time.hpp"

namespace wf {

void TrailRenderer::describe(TypeBuilder& t) {
  Renderer::describe(t);
  t.name("TrailRenderer");
  t.stage(Stage::Effects);
  t.field("time", &TrailRenderer::time);
  t.field("startWidth", &TrailRenderer::startWidth);
  t.field("endWidth", &TrailRenderer::endWidth);
  t.field("startColor", &TrailRenderer::startColor);
  t.field("endColor", &TrailRenderer::endColor);
  t.field("minVertexDistance", &TrailRenderer::minVertexDistance);
  t.field("emitting", &TrailRenderer::emitting);
  t.field("additive", &TrailRenderer::additive);
  t.state("pointCount", &TrailRenderer::count_);
}

void LineRenderer::describe(TypeBuilder& t) {
  Renderer::describe(t);
  t.name("LineRenderer");
  t.field("positions", &LineRenderer::positions);
  t.field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.field("startWidth", &LineRenderer::startWidth);
  t.field("endWidth", &LineRenderer::endWidth);
  t.field("startColor", &LineRenderer::startColor);
  t.field("endColor", &LineRenderer::endColor);
  t.field("additive", &LineRenderer::additive);
}

void TrailRenderer::clear() {
  points_.clear();
  count_ = 0;
}

// Measures from the last lateUpdate, not the live clock: with time 2, a point born at 10 has age
// 0.25 at 10.5. A time of zero or less gives 1 instead of dividing by it.
float TrailRenderer::ageOf(const Point& p) const {
  return time > 0 ? clamp01(static_cast<float>((now_ - p.born) / time)) : 1.0f;
}

void TrailRenderer::lateUpdate() {
  now_ = engine().time().now();
  // Points older than `time` go, oldest first.
  size_t drop = 0;
  while (drop < points_.size() && now_ - points_[drop].born >= time) ++drop;
  if (drop) points_.erase(points_.begin(), points_.begin() + static_cast<long>(drop));
  if (emitting) {
    Vec3 p = object().position();
    // The newest point rides with the object until it is far enough to be kept.
    if (points_.size() >= 2 && (points_[points_.size() - 2].position - p).length() < minVertexDistance) {
      // With minVertexDistance 1 and a kept point at 0, an object at 0.4, 0.8 and 1.2 drags the
      // back point to 0.8, then leaves it there and adds 1.2.
      points_.back() = {p, now_};
    } else if (points_.empty() || points_.back().position != p) {
      points_.push_back({p, now_});
    }
  }
  count_ = static_cast<int>(points_.size());
}

}  // namespace wf
