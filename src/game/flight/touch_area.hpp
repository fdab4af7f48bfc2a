#pragma once
// An invisible screen rectangle that turns the touches inside it into a drag signal.
// The player controls poll their areas once a frame: the steering pad reads the
// smoothed finger motion, the throttle band reads where it was last touched.
#include "core/rect.hpp"
#include "core/vec2.hpp"

namespace wf {

class Input;

class TouchArea {
 public:
  TouchArea() = default;
  explicit TouchArea(Rect r) : area(r), position(r.x, r.y) {}

  /// The drag displacement in pixels (x right, y down) since the anchor, which then moves
  /// half way toward the finger. Updates `position` and `anchor`.
  Vec2 ReadDrag(const Input& input);

  /// In touch coordinates: origin bottom-left, y up.
  Rect area;
  /// Reference point of the drag, in top-left screen coordinates.
  Vec2 anchor;
  /// Where the last touch inside lay: ((x - left) / right, (y - bottom) / top). Note the
  /// right and top edges, not width and height: an area from 50 to 150 touched at 100
  /// reads 50 / 150.
  Vec2 position;
};

}  // namespace wf
