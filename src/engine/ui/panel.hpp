#pragma once
// A screen or an overlay that is shown and hidden as a whole (its object's active flag).
// The keyboard and gamepad work in the front-most panel shown (the last one drawn):
// the arrow keys / D-pad move the focus between its interactable buttons and sliders,
// Enter / Space / A press the focused one, Esc / B press its cancelButton.
#include "engine/ui/ui_component.hpp"

namespace wf {

class Button;
class Selectable;

class Panel : public UiComponent {
 public:
  static void describe(TypeBuilder& t);

  Button* cancelButton() const { return cancelButton_.get(); }
  /// What the focus goes to when the panel comes to the front (else its first
  /// interactable selectable).
  Selectable* firstSelected() const { return firstSelected_.get(); }

  void show();
  void hide();
  /// Shows child `index` of this panel's object and hides its other children (pages of
  /// one screen, one at a time); an index out of range hides them all.
  void showPage(int index);

 protected:
  void joinParts(UiParts& p) override {
    if (!p.panel) p.panel = this;
  }

 private:
  Ref<Button> cancelButton_;
  Ref<Selectable> firstSelected_;
};

}  // namespace wf
