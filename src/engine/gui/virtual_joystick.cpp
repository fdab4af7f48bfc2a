/*
 * Turns one finger's drag into two input axes. update() looks for the touch it already holds, or
 * failing that for a new one to grab, and passes its offset from the centre to Input. When the
 * touch ends or the component is disabled, release() resets the finger, the value and both axes.
 */
#include "engine/gui/virtual_joystick.hpp"

#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/texture.hpp"

namespace wf {

void VirtualJoystick::describe(TypeBuilder& t) {
  t.name("VirtualJoystick");
  t.stage(Stage::Input);
  t.field("center", &VirtualJoystick::center);
  t.field("radius", &VirtualJoystick::radius);
  t.field("grabScale", &VirtualJoystick::grabScale);
  t.field("deadZone", &VirtualJoystick::deadZone);
  t.field("horizontalAxis", &VirtualJoystick::horizontalAxis);
  t.field("verticalAxis", &VirtualJoystick::verticalAxis);
  t.field("baseTexture", &VirtualJoystick::baseTexture);
  t.field("knobTexture", &VirtualJoystick::knobTexture);
  t.state("finger", &VirtualJoystick::finger);
  t.state("value", &VirtualJoystick::value);
}

void VirtualJoystick::update() {
  Input& in = engine().input();
  const Touch* held = nullptr;
  for (const Touch& t : in.touches()) {
    if (finger >= 0 && t.fingerId == finger) held = &t;
  }
  if (!held) {
    finger = -1;
    // Only a touch in its Began phase counts, so a finger sliding in from elsewhere cannot take
    // the stick. The default reach is 110 * 1.3 = 143 pixels.
    for (const Touch& t : in.touches())
      if (t.phase == TouchPhase::Began && distance(t.position, center) <= radius * grabScale) {
        finger = t.fingerId;
        held = &t;
        break;
      }
  }
  if (!held || held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled) {
    release();
    return;
  }
  Vec2 v = (held->position - center) / (radius > 0 ? radius : 1.0f);
  // Limits the length but keeps the direction: a drag of (220, 0) at radius 110 gives (2, 0), then
  // (1, 0).
  if (v.length() > 1.0f) v = v.normalized();
  if (v.length() < deadZone) v = {};
  value = v;
  in.setStickAxis(horizontalAxis, v.x, true);
  in.setStickAxis(verticalAxis, v.y, true);
}

// Without this, a stick hidden mid-drag would keep its finger and last value.
void VirtualJoystick::onDisable() { release(); }

void VirtualJoystick::release() {
  finger = -1;
  value = {};
  Input& in = engine().input();
  in.setStickAxis(horizontalAxis, 0, false);
  in.setStickAxis(verticalAxis, 0, false);
}

void registerGuiComponents(ComponentRegistry& registry) { registry.add<VirtualJoystick>(); }

}  // namespace wf
