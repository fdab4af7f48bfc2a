/*
 * Turns a selectable's state into a tint on one image, and pointer notifications into calls of the
 * lists bound in the data. The state is remembered even when there is no image to tint, so state()
 * and the trace do not depend on one. setInteractable only stores the flag; the colour changes
 * when applyState next runs.
 */
#include "engine/ui/selectable.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/type_builder.hpp"
#include "engine/scene/object.hpp"

namespace wf {

// Sets no type name: a derived describe gives its own before calling this, as Slider's does.
void Selectable::describe(TypeBuilder& t) {
  t.field("interactable", &Selectable::interactable_);
  t.field("targetImage", &Selectable::targetImage_);
  t.field("tintTarget", &Selectable::tintTarget_);
  t.field("normalColor", &Selectable::normalColor_);
  t.field("highlightedColor", &Selectable::highlightedColor_);
  t.field("pressedColor", &Selectable::pressedColor_);
  t.field("disabledColor", &Selectable::disabledColor_);
  t.field("onPointerDown", &Selectable::onPointerDown_);
  t.field("onPointerUp", &Selectable::onPointerUp_);
  t.field("onPointerEnter", &Selectable::onPointerEnter_);
  t.field("onPointerExit", &Selectable::onPointerExit_);
  t.state("state", &Selectable::state_);
  t.operation("setInteractable", &Selectable::setInteractable);
}

void Selectable::onPointerDown(const PointerEvent&) { invokeAll(onPointerDown_); }
void Selectable::onPointerUp(const PointerEvent&) { invokeAll(onPointerUp_); }
void Selectable::onPointerEnter(const PointerEvent&) { invokeAll(onPointerEnter_); }
void Selectable::onPointerExit(const PointerEvent&) { invokeAll(onPointerExit_); }

const char* selectionStateName(SelectionState s) {
  switch (s) {
    case SelectionState::Normal:
      return "normal";
    case SelectionState::Highlighted:
      return "highlighted";
    case SelectionState::Pressed:
      return "pressed";
    case SelectionState::Disabled:
      return "disabled";
  }
  return "normal";
}

void Selectable::onCreate() {
  // An image named in the data wins; the object's own Image is only the fallback.
  if (!targetImage_.live()) targetImage_ = getComponent<Image>();
  applyState(interactable_ ? SelectionState::Normal : SelectionState::Disabled);
}

void Selectable::setColors(const ColorBlock& c) {
  normalColor_ = c.normal;
  highlightedColor_ = c.highlighted;
  pressedColor_ = c.pressed;
  disabledColor_ = c.disabled;
  // Applies the current state again, so that the new colours show without waiting for a state
  // change.
  applyState(state_);
}

void Selectable::applyState(SelectionState s) {
  state_ = s;
  if (!targetImage_.live()) targetImage_ = getComponent<Image>();  // added after the button
  Image* target = targetImage_.get();
  if (!target) return;
  // White leaves a multiplied colour as it is; setting it also clears a state colour applied
  // before tinting was turned off.
  if (!tintTarget_) {
    target->setStateTint(Color::white());
    return;
  }
  switch (s) {
    case SelectionState::Normal:
      target->setStateTint(normalColor_);
      break;
    case SelectionState::Highlighted:
      target->setStateTint(highlightedColor_);
      break;
    case SelectionState::Pressed:
      target->setStateTint(pressedColor_);
      break;
    case SelectionState::Disabled:
      target->setStateTint(disabledColor_);
      break;
  }
}

void Selectable::trace(nlohmann::json& entry) const {
  // This assignment replaces whatever the entry held under the kind's name, so an override must
  // call it first and add its own keys afterwards.
  entry[kindName()] = {{"state", selectionStateName(state_)}, {"interactable", interactable_}};
}

}  // namespace wf
