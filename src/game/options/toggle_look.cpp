/*
 * Colours a button and its label by whether a stored preference equals onValue, touching them when
 * that answer changes and not on each frame.
 */
#include "options/toggle_look.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace wf {

void ToggleLook::describe(TypeBuilder& t) {
  t.name("ToggleLook");
  t.stage(Stage::Ui);
  t.stage(Stage::Ui);
  t.field("key", &ToggleLook::key);
  t.field("onValue", &ToggleLook::onValue);
  t.field("defaultValue", &ToggleLook::defaultValue);
  t.field("button", &ToggleLook::button);
  t.field("label", &ToggleLook::label);
  t.field("onColor", &ToggleLook::onColor);
  t.field("offColor", &ToggleLook::offColor);
  t.field("labelOn", &ToggleLook::labelOn);
  t.field("labelOff", &ToggleLook::labelOff);
  t.state("shown", &ToggleLook::shown);
}

void ToggleLook::update() {
  const bool isOn = !key.empty() && engine().prefs().getInt(key, defaultValue) == onValue;
  // shown starts at -1, which matches neither 1 nor 0, so the first update sets the colours. An
  // empty key counts as off.
  if (shown == (isOn ? 1 : 0)) return;
  shown = isOn ? 1 : 0;
  // A named button wins over the Image on this object; with neither, the label is still coloured.
  Image* b = button.get() ? button.get() : object().getComponent<Image>();
  if (b) b->setColor(isOn ? onColor : offColor);
  if (Text* l = label.get()) l->setColor(isOn ? labelOn : labelOff);
}

}  // namespace wf
