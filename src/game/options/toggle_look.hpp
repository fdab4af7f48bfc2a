#pragma once
// A button that shows the state of the choice it makes, read from the preference store
// each frame: "on" while `key` holds `onValue`. On, the button is lit (onColor) and its
// label bright; off, the button is dimmed (offColor) and its label greyed. Used by the
// pause screen's steering pair (one lit at a time) and its invert toggle, whose label
// text the battle screens write (only its colour is changed here).
#include <string>

#include "core/color.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class Image;
class Text;

class ToggleLook : public Component {
 public:
  std::string key;
  int onValue = 1;
  int defaultValue = 0;  // what an absent key reads as
  Ref<Image> button;     // left out: the Image on its own object
  Ref<Text> label;       // optional
  Color onColor{0.18f, 0.55f, 0.32f, 1};
  Color offColor{0.12f, 0.16f, 0.26f, 1};
  Color labelOn{1, 1, 1, 1};
  Color labelOff{0.55f, 0.6f, 0.68f, 1};

  static void describe(TypeBuilder& t);
  void update() override;
  bool on() const { return shown == 1; }

 private:
  int shown = -1;  // 1 on, 0 off, -1 not shown yet
};

}  // namespace wf
