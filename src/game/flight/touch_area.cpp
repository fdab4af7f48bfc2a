/*
 * Tests the frame's touches against the rectangle and reports the offset from a trailing anchor;
 * when several lie inside, the last one decides the result.
 */
#include "flight/touch_area.hpp"

#include "engine/input/input.hpp"

namespace wf {

Vec2 TouchArea::ReadDrag(const Input& input) {
  Vec2 result;
  const float left = area.x, right = area.x + area.width;
  const float bottom = area.y, top = area.y + area.height;
  const float screenHeight = static_cast<float>(input.screenHeight());
  for (const Touch& t : input.touches()) {
    const Vec2 p = t.position;
    if (p.x < left || p.x > right || p.y < bottom || p.y > top) continue;  // edges count as inside
    position = {(p.x - left) / right, (p.y - bottom) / top};
    const Vec2 g{p.x, screenHeight - p.y};
    if (t.phase == TouchPhase::Began) {
      anchor = g;
      continue;
    }
    const Vec2 d = g - anchor;
    result = d;
    // A finger resting 40 px from the anchor yields 40, 20, then 10 on successive calls.
    anchor += d * 0.5f;
  }
  return result;
}

}  // namespace wf
