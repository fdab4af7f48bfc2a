#pragma once
// The controls of the settings screen's rows. A SettingRow sits on a row's slider or
// choice button and shows the setting's value as the store holds it, writing it when the
// player moves the slider or presses the button (the next choice, round again). A
// BindingSlot sits on a binding button: it shows the control in its slot and, pressed,
// asks the screen to capture a new one.
#include <string>

#include "engine/scene/object.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace wf {

class Text;

class SettingRow : public Component, public PointerHandler {
 public:
  std::string setting;  // as in SettingsPage ("MasterVolume", "WindowSize")
  Ref<Text> value;      // shows the value (a choice button's own label)

  static void describe(TypeBuilder& t);
  void update() override;
  void onPointerClick(const PointerEvent& e) override;

 private:
  float shown_ = -1;  // the slider position last set from the store
};

class BindingSlot : public Component, public PointerHandler {
 public:
  std::string action;
  int slot = 0;  // 0, 1: keyboard and mouse; 2, 3: gamepad
  Ref<Text> label;

  static void describe(TypeBuilder& t);
  void update() override;
  void onPointerClick(const PointerEvent& e) override;
};

}  // namespace wf
