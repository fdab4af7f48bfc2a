#pragma once
// What the player can act on: buttons and sliders. A selectable is interactable or not,
// shows its state (normal, highlighted while a pointer is over it or it has the
// keyboard's focus, pressed while held, disabled when not interactable) by multiplying
// its target image with that state's colour from its colour set, and calls what its
// onPointerDown / Up / Enter / Exit lists name when those notifications reach it (a
// hold button binds down and up and needs no code).
#include <vector>

#include "engine/data/enum_names.hpp"
#include "engine/data/operation_call.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace wf {

template <>
struct EnumNames<SelectionState> {
  static constexpr const char* names[] = {"Normal", "Highlighted", "Pressed", "Disabled"};
};

class Selectable : public UiComponent, public PointerHandler {
 public:
  /// The fields every selectable has; derived types call this from their describe.
  static void describe(TypeBuilder& t);

  void onCreate() override;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  /// The colour set (normal, highlighted, pressed, disabled).
  ColorBlock colors() const { return {normalColor_, highlightedColor_, pressedColor_, disabledColor_}; }
  void setColors(const ColorBlock& c);
  /// The image its state colours tint: the one given, else the Image on its object.
  Image* targetImage() const { return targetImage_.get(); }
  /// Whether it tints that image with its states (a component that tints the image
  /// itself from the colour set, like a pressed-button effect, turns this off).
  bool tintsTarget() const { return tintTarget_; }
  SelectionState state() const { return state_; }

  /// Whether the arrow keys may move the focus onto it.
  virtual bool navigable() const { return true; }
  /// An arrow key while it has the focus (direction in GUI axes, y down); true when it
  /// used the key itself (a slider changing its value) instead of moving the focus.
  virtual bool onMove(Vec2 direction) {
    (void)direction;
    return false;
  }
  /// What --ui-trace says about it (adds keys to the element's entry).
  virtual void trace(nlohmann::json& entry) const;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;

 protected:
  virtual const char* kindName() const = 0;
  void joinParts(UiParts& p) override {
    if (!p.selectable) p.selectable = this;
  }

 private:
  friend class UiSystem;
  /// Shows a state: the target image takes that state's colour.
  void applyState(SelectionState s);

  bool interactable_ = true;
  Ref<Image> targetImage_;
  bool tintTarget_ = true;  // false: the image keeps its own colour (another component tints it)
  Color normalColor_ = ColorBlock{}.normal;
  Color highlightedColor_ = ColorBlock{}.highlighted;
  Color pressedColor_ = ColorBlock{}.pressed;
  Color disabledColor_ = ColorBlock{}.disabled;
  std::vector<OperationCall> onPointerDown_, onPointerUp_, onPointerEnter_, onPointerExit_;
  SelectionState state_ = SelectionState::Normal;
};

}  // namespace wf
