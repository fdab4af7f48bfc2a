#include "engine/ui/selectable.hpp"

#include "engine/scene/object.hpp"

namespace wf {

const char* selectionStateName(SelectionState s) {
  switch (s) {
    case SelectionState::Normal: return "normal";
    case SelectionState::Highlighted: return "highlighted";
    case SelectionState::Pressed: return "pressed";
    case SelectionState::Disabled: return "disabled";
  }
  return "normal";
}

void Selectable::onCreate() {
  if (!targetImage_.live()) targetImage_ = getComponent<Image>();
  applyState(interactable_ ? SelectionState::Normal : SelectionState::Disabled);
}

void Selectable::setColors(const ColorBlock& c) {
  normalColor_ = c.normal;
  highlightedColor_ = c.highlighted;
  pressedColor_ = c.pressed;
  disabledColor_ = c.disabled;
  applyState(state_);
}

void Selectable::applyState(SelectionState s) {
  state_ = s;
  Image* target = targetImage_.get();
  if (!target) return;
  switch (s) {
    case SelectionState::Normal: target->setStateTint(normalColor_); break;
    case SelectionState::Highlighted: target->setStateTint(highlightedColor_); break;
    case SelectionState::Pressed: target->setStateTint(pressedColor_); break;
    case SelectionState::Disabled: target->setStateTint(disabledColor_); break;
  }
}

void Selectable::trace(nlohmann::json& entry) const {
  entry[kindName()] = {{"state", selectionStateName(state_)}, {"interactable", interactable_}};
}

}  // namespace wf
