#pragma once
// The controls card: every action with the keys and gamepad buttons that do it now, the
// fixed menu keys and the window's own. "Controls" (F1, the pad's Back) shows and hides
// it anywhere; the pause screen opens it with Show. While it is up the game stands
// still (a card over a running battle would leave the jet unflown), and runs on as it
// was when it goes.
#include "engine/scene/object.hpp"

namespace wf {

class Text;

class ControlsOverlay : public Component {
 public:
  Ref<Object> card;              // the modal canvas shown
  Ref<Text> actions, keys, pad;  // three columns, one line per action

  static void describe(TypeBuilder& t);
  void update() override;

  void Show();
  void Hide();
  void Toggle();

 private:
  void fill();
  float heldTimeScale_ = -1;  // the time scale to give back on hiding; < 0: none taken
};

}  // namespace wf
