#pragma once
// The on-screen stick as the battle screens draw it: keeps the VirtualJoystick on the
// same object centred on the element the screens lay out (whatever the window's size)
// and moves the knob with the stick's reading.
#include "engine/scene/object.hpp"

namespace wf {

class RectTransform;

class JoystickView : public Component {
 public:
  /// The knob's element, moved by the reading.
  Ref<RectTransform> knob;

  static void describe(TypeBuilder& t);
  void update() override;
};

}  // namespace wf
