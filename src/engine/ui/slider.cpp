/*
 * Keeps a number within its range and shows it through the anchors of two other elements. Dragging
 * and arrow keys both end in setValue, which limits the number, moves the fill and handle, and
 * then runs the bound calls. Positions pass through a 0..1 fraction, where 0 is minValue and 1 is
 * maxValue, and direction_ decides which screen edge is 0.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include "core/mathf.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/gui/gui_trace.hpp"
#include "engine/ui/rect_transform.hpp"

namespace wf {

void Slider::describe(TypeBuilder& t) {
  t.name("Slider");
  Selectable::describe(t);
  t.field("minValue", &Slider::minValue_);
  t.field("maxValue", &Slider::maxValue_);
  t.field("value", &Slider::value_);
  t.field("wholeNumbers", &Slider::wholeNumbers_);
  t.field("direction", &Slider::direction_);
  t.field("fillRect", &Slider::fillRect_);
  t.field("handleRect", &Slider::handleRect_);
  t.field("onValueChanged", &Slider::onValueChanged_);
  t.operation("setValue", &Slider::setValue);
}

// Assigns the limited value directly instead of through setValue, so creation places the fill and
// handle without running onValueChanged.
void Slider::onCreate() {
  Selectable::onCreate();
  value_ = clampValue(value_);
  updateVisuals();
}

float Slider::clampValue(float v) const {
  // The ends are sorted because the range may run backwards (minValue 10, maxValue 0), while clamp
  // needs the lower one first. NaN is replaced as no comparison would limit it.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  if (std::isnan(v)) v = lo;
  v = clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setValue(float v) {
  v = clampValue(v);
  // Compared after limiting, so dragging on beyond an end runs no further calls. It also ends the
  // recursion when a bound call sets the same value again.
  if (v == value_) return;
  value_ = v;
  updateVisuals();
  invokeAll(onValueChanged_, OperationArgument(value_));
}

float Slider::normalizedValue() const {
  float range = maxValue_ - minValue_;
  // A range of zero would divide by zero. A backward range works: from 10 to 0, the value 2 gives
  // -8 / -10 = 0.8.
  return range == 0.0f ? 0.0f : clamp01((value_ - minValue_) / range);
}

void Slider::setNormalizedValue(float t) { setValue(minValue_ + (maxValue_ - minValue_) * clamp01(t)); }

void Slider::updateVisuals() {
  // The fill covers the range up to the value; the handle stands at the value. In GUI
  // axes y grows downward, so bottom-to-top starts at 1.
  const float t = normalizedValue();
  Anchors fill, handle;
  // With t = 0.25, RightToLeft fills 0.75..1 and puts the handle at 0.75. The handle's two anchors
  // coincide along the direction, so its extent there comes from its own size alone.
  switch (direction_) {
    case SliderDirection::LeftToRight:
      fill = {{0, 0}, {t, 1}}, handle = {{t, 0}, {t, 1}};
      break;
    case SliderDirection::RightToLeft:
      fill = {{1 - t, 0}, {1, 1}}, handle = {{1 - t, 0}, {1 - t, 1}};
      break;
    case SliderDirection::BottomToTop:
      fill = {{0, 1 - t}, {1, 1}}, handle = {{0, 1 - t}, {1, 1 - t}};
      break;
    case SliderDirection::TopToBottom:
      fill = {{0, 0}, {1, t}}, handle = {{0, t}, {1, t}};
      break;
  }
  if (RectTransform* f = fillRect_.get()) f->setAnchors(fill);
  if (RectTransform* h = handleRect_.get()) h->setAnchors(handle);
}

// A press moves the value to the pointer at once, without waiting for a drag; the onPointerDown
// calls run before any onValueChanged calls.
void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  onPointerDrag(e);
}

void Slider::onPointerDrag(const PointerEvent& e) {
  // Pointers are kept to the slider's own rectangle.
  Rect r = screenRect();
  // The rectangle is empty until the first layout, and the divisions below need a size above zero.
  if (r.width <= 0 || r.height <= 0) return;
  float across = (e.position.x - r.x) / r.width, down = (e.position.y - r.y) / r.height;
  switch (direction_) {
    case SliderDirection::LeftToRight:
      setNormalizedValue(across);
      break;
    case SliderDirection::RightToLeft:
      setNormalizedValue(1 - across);
      break;
    case SliderDirection::BottomToTop:
      setNormalizedValue(1 - down);
      break;
    case SliderDirection::TopToBottom:
      setNormalizedValue(down);
      break;
  }
}

// Returns false for a key across the slider, so the focus can move on, and true for one along it,
// even when the value is already at its end. For example, the right key on a RightToLeft slider
// over 0..1 makes along -1 and takes 0.5 to 0.4.
bool Slider::onMove(Vec2 d) {
  float along = horizontal() ? d.x : -d.y;  // up the screen is more, for a vertical slider
  if (along == 0.0f) return false;
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) along = -along;
  float step = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
  setValue(value_ + (along > 0 ? step : -step));
  return true;
}

void Slider::trace(nlohmann::json& entry) const {
  Selectable::trace(entry);
  // Adds to the object that Selectable::trace has just assigned under "slider"; in the other order
  // the value would be lost.
  entry["slider"]["value"] = traceNumber(value_);
}

}  // namespace wf
