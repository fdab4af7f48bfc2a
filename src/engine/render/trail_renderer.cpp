#include "engine/render/trail_renderer.hpp"

#include "engine/engine.hpp"
#include "engine/render/render_registry.hpp"

namespace wf {


void TrailRenderer::clear() {
  points_.clear();
  count_ = 0;
}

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
      points_.back() = {p, now_};
    } else if (points_.empty() || points_.back().position != p) {
      points_.push_back({p, now_});
    }
  }
  count_ = static_cast<int>(points_.size());
}


}  // namespace wf
