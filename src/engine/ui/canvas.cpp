/*
 * Works out how many screen pixels a canvas unit takes, and enters a canvas in the UI system while
 * it is enabled.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "core/mathf.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/ui/ui_system.hpp"

namespace wf {

void Canvas::describe(TypeBuilder& t) {
  t.name("Canvas");
  t.field("referenceResolution", &Canvas::referenceResolution_);
  t.field("screenMatch", &Canvas::screenMatch_);
  t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
  t.field("sortOrder", &Canvas::sortOrder_);
  t.field("overGui", &Canvas::overGui_);
  t.field("modal", &Canvas::modal_);
  t.field("focusColor", &Canvas::focusColor_);
  t.field("scaleFactor", &Canvas::scaleFactor_);
}

float canvasScale(Vec2 screen, Vec2 reference, ScreenMatch match, float matchWidthOrHeight) {
  // Guards the divisions and the logarithms below, which need positive ratios.
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float sx = screen.x / reference.x, sy = screen.y / reference.y;
  switch (match) {
    case ScreenMatch::Expand:
      // A 1920x1200 screen on a 1280x720 reference has ratios 1.5 and 1.67; 1.5 keeps the whole
      // reference area visible, and Shrink would take 1.67.
      return std::min(sx, sy);
    case ScreenMatch::Shrink:
      return std::max(sx, sy);
    case ScreenMatch::MatchWidthOrHeight:
      break;
  }
  // A blend in powers of two, so halfway between a doubled width and an unchanged
  // height scales by the square root of two rather than 1.5.
  float t = clamp01(matchWidthOrHeight);
  return std::exp2(std::log2(sx) * (1.0f - t) + std::log2(sy) * t);
}

void Canvas::onEnable() {
  UiComponent::onEnable();
  if (UiSystem* u = ui()) u->addCanvas(this);
}

void Canvas::onDisable() {
  UiComponent::onDisable();
  // ui() can be null, and then there is no list to leave.
  if (UiSystem* u = ui()) u->removeCanvas(this);
}

}  // namespace wf
