#include "mission/joystick_view.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/virtual_joystick.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/rect_transform.hpp"

namespace wf {

void JoystickView::describe(TypeBuilder& t) {
  t.name("JoystickView");
  t.stage(Stage::Hud);
  t.field("knob", &JoystickView::knob);
}

void JoystickView::update() {
  auto* stick = getComponent<VirtualJoystick>();
  auto* element = getComponent<RectTransform>();
  if (!stick || !element) return;
  // The element's rectangle is in GUI pixels (y down); the stick works in touch pixels (y up).
  const Rect r = element->screenRect();
  if (r.width <= 0) return;
  stick->center = {r.x + r.width * 0.5f, static_cast<float>(engine().input().screenHeight()) - (r.y + r.height * 0.5f)};
  stick->radius = r.width * 0.5f;
  if (RectTransform* k = knob.get()) {
    // Canvas units: the knob travels up to half the element's own width.
    const float travel = element->size().x * 0.5f;
    const Vec2 v = stick->reading();
    k->setOffset({v.x * travel, -v.y * travel});
  }
}

}  // namespace wf
