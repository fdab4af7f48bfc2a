#include "engine/ui/rect_transform.hpp"

#include "engine/data/type_builder.hpp"

namespace wf {

void RectTransform::describe(TypeBuilder& t) {
  t.name("RectTransform");
  t.field("anchors", &RectTransform::anchors_);
  t.field("pivot", &RectTransform::pivot_);
  t.field("offset", &RectTransform::offset_);
  t.field("size", &RectTransform::size_);
}

Rect layoutRect(const Rect& parent, const Anchors& a, Vec2 pivot, Vec2 offset, Vec2 size) {
  // The anchors' corners in the parent, then the size around the pivot placed between them.
  float ax0 = parent.x + a.min.x * parent.width, ax1 = parent.x + a.max.x * parent.width;
  float ay0 = parent.y + a.min.y * parent.height, ay1 = parent.y + a.max.y * parent.height;
  float w = ax1 - ax0 + size.x, h = ay1 - ay0 + size.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + offset.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + offset.y;
  return {px - pivot.x * w, py - pivot.y * h, w, h};
}

}  // namespace wf
