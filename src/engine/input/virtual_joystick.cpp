/*
 * Makes an on-screen stick out of one finger. update() follows the finger it has grabbed by id, or
 * grabs one that has just come down near the centre, and holds both axes in Input until release()
 * hands them back.
 */
#include "engine/input/virtual_joystick.hpp"

#include "engine/engine.hpp"

namespace wf {

void VirtualJoystick::update() {
  Input& in = engine().input();
  const Touch* held = nullptr;
  for (const Touch& t : in.touches()) {
    if (finger >= 0 && t.fingerId == finger) held = &t;
  }
  // Withheld input lists no touches, so the stick lets go then, and only a fresh touch can grab it
  // again.
  if (!held) {
    finger = -1;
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
  // With a radius of 100, a finger 30 right and 40 up reads (0.3, 0.4). A drag beyond the rim
  // keeps its direction at length 1.
  Vec2 v = (held->position - center) / (radius > 0 ? radius : 1.0f);
  if (v.length() > 1.0f) v = v.normalized();
  if (v.length() < deadZone) v = {};
  value = v;
  in.setStickAxis(horizontalAxis, v.x, true);
  in.setStickAxis(verticalAxis, v.y, true);
}

void VirtualJoystick::onDisable() { release(); }

void VirtualJoystick::release() {
  finger = -1;
  value = {};
  Input& in = engine().input();
  in.setStickAxis(horizontalAxis, 0, false);
  in.setStickAxis(verticalAxis, 0, false);
}

}  // namespace wf
