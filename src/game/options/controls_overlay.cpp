#include "options/controls_overlay.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_code.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/bindings.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/text.hpp"
#include "options/settings_screen.hpp"

namespace wf {

void ControlsOverlay::describe(TypeBuilder& t) {
  t.name("ControlsOverlay");
  t.stage(Stage::Ui);
  t.field("card", &ControlsOverlay::card);
  t.field("actions", &ControlsOverlay::actions);
  t.field("keys", &ControlsOverlay::keys);
  t.field("pad", &ControlsOverlay::pad);
  t.operation("Show", &ControlsOverlay::Show);
  t.operation("Hide", &ControlsOverlay::Hide);
  t.operation("Toggle", &ControlsOverlay::Toggle);
}

void ControlsOverlay::update() {
  // The card is modal, so the game reads no keys while it is up: its own key is read as
  // the device gives it. A key being captured for a binding is the settings screen's.
  const SettingsScreen* settings = world().findObjectOfType<SettingsScreen>();
  if (engine().input().rawKeyDown("Controls") && !(settings && settings->capturing())) Toggle();
  if (Object* c = card.get(); c && c->activeSelf()) fill();
}

void ControlsOverlay::Show() {
  fill();
  Object* c = card.get();
  if (!c) return;
  c->setActive(true);
  Time& time = engine().time();
  if (heldTimeScale_ < 0 && time.timeScale() > 0) {
    heldTimeScale_ = time.timeScale();
    time.setTimeScale(0);
  }
}

void ControlsOverlay::Hide() {
  if (Object* c = card.get()) c->setActive(false);
  if (heldTimeScale_ >= 0) engine().time().setTimeScale(heldTimeScale_);
  heldTimeScale_ = -1;
}

void ControlsOverlay::Toggle() {
  Object* c = card.get();
  if (!c) return;
  if (c->activeSelf())
    Hide();
  else
    Show();
}

void ControlsOverlay::fill() {
  // The bindings as the store holds them now, one line per action in each column.
  const PrefStore& prefs = engine().prefs();
  std::string a, k, p;
  for (const ActionInfo& info : remappableActions()) {
    a += std::string(info.label) + "\n";
    k += bindingText(prefs, info, false) + "\n";
    p += bindingText(prefs, info, true) + "\n";
  }
  if (Text* t = actions.get()) t->setText(a);
  if (Text* t = keys.get()) t->setText(k);
  if (Text* t = pad.get()) t->setText(p);
}

}  // namespace wf
