#pragma once
// A push button: a click (a pointer pressed and released over it, Enter / Space /
// gamepad A while it has the focus, its hotkey, a sim script's press) calls what its
// on-click list names. A hotkey is an input key (such as "Pause") that holds the button
// down while the key is held and clicks it when the key is let go, while it is shown.
#include <string>
#include <string_view>

#include "engine/ui/selectable.hpp"

namespace wf {

class Button : public Selectable {
 public:
  static void describe(TypeBuilder& t);

  void onPointerClick(const PointerEvent& e) override;
  const std::string& hotkey() const { return hotkey_; }
  /// Clicks so far.
  int clicks() const { return clicks_; }
  /// True when a click calls an operation of this name (a page going hidden presses the
  /// button that calls "PauseGame", whichever screen it is on).
  bool calls(std::string_view operation) const;

 protected:
  const char* kindName() const override { return "button"; }
  void joinParts(UiParts& p) override {
    if (!p.selectable) p.button = this;
    Selectable::joinParts(p);
  }

 private:
  std::string hotkey_;
  std::vector<OperationCall> onClick_;
  int clicks_ = 0;
};

}  // namespace wf
