/*
 * Shows settings and key bindings from the preference store and turns clicks and slider moves into
 * writes to it. Each update reads the store again, so the click handlers only write and leave the
 * new text to a later update. A click on a BindingSlot writes nothing itself: it hands the action
 * and slot to SettingsScreen, which captures the key.
 */
#include "options/setting_row.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_code.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/bindings.hpp"
#include "engine/settings/settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "options/settings_screen.hpp"

namespace wf {

namespace {

// The window size row: the stored size, and the offered size after it.
WindowSize storedSize(const PrefStore& prefs) {
  return {readSetting(prefs, Setting::WindowWidth), readSetting(prefs, Setting::WindowHeight)};
}

// Only sizes that fit the display are offered (every size while it is not known, as in
// the sim); the smallest is offered whatever the display.
WindowSize nextSize(WindowSize now, int displayWidth, int displayHeight) {
  const auto sizes = windowSizes();  // smallest first
  auto fits = [&](const WindowSize& s) {
    return displayWidth <= 0 || displayHeight <= 0 || (s.width <= displayWidth && s.height <= displayHeight);
  };
  // Sizes are ranked by area, and the strict comparison passes over the current one. Were the list
  // 1280 x 720 and 1920 x 1080 on a 1600 x 900 display, the smaller would find no successor and be
  // returned again.
  for (const WindowSize& s : sizes)
    if (s.width * s.height > now.width * now.height && fits(s)) return s;
  // Needs a list with at least one entry.
  return sizes.front();
}

}  // namespace

void SettingRow::describe(TypeBuilder& t) {
  t.name("SettingRow");
  t.stage(Stage::Ui);
  t.field("setting", &SettingRow::setting);
  t.field("value", &SettingRow::value);
}

void SettingRow::update() {
  PrefStore& prefs = engine().prefs();
  Text* shown = value.get();
  if (setting == "WindowSize") {
    const WindowSize s = storedSize(prefs);
    if (shown) shown->setText(std::to_string(s.width) + " x " + std::to_string(s.height));
    return;
  }
  const SettingInfo* info = findSetting(setting);
  if (!info) return;
  int32_t v = readSetting(prefs, info->setting);
  if (Slider* slider = getComponent<Slider>()) {
    // The slider runs 0..1 over the setting's range, in its steps; a move by the player
    // (it no longer stands where it was put) is written at once.
    const float range = static_cast<float>(info->max - info->min);
    // The position counts as the player's move only once shown_ holds a place the slider was put,
    // which is never negative.
    if (shown_ >= 0 && slider->normalizedValue() != shown_) {
      // For a range of 0 to 100 in steps of 5, a slider at 0.52 gives 10.4, rounded to 10 steps,
      // so 50 is written and the slider is set to 0.5.
      const float steps = std::round(slider->normalizedValue() * range / static_cast<float>(info->step));
      writeSetting(prefs, info->setting, info->min + static_cast<int32_t>(steps) * info->step);
      v = readSetting(prefs, info->setting);
    }
    shown_ = range > 0 ? static_cast<float>(v - info->min) / range : 0.0f;
    slider->setNormalizedValue(shown_);
    // Read back because the test above is exact: a slider that keeps a slightly different number
    // than it was given would otherwise look moved on the next update.
    shown_ = slider->normalizedValue();
  }
  if (shown) shown->setText(settingText(info->setting, v));
}

void SettingRow::onPointerClick(const PointerEvent&) {
  // Slider rows are written in update; stepping here too would change the value twice.
  if (getComponent<Slider>()) return;
  PrefStore& prefs = engine().prefs();
  if (setting == "WindowSize") {
    const Input& in = engine().input();
    const WindowSize s = nextSize(storedSize(prefs), in.displayWidth(), in.displayHeight());
    writeSetting(prefs, Setting::WindowWidth, s.width);
    writeSetting(prefs, Setting::WindowHeight, s.height);
    return;
  }
  const SettingInfo* info = findSetting(setting);
  if (!info) return;
  const int32_t v = readSetting(prefs, info->setting);
  // Wraps to the minimum when a full step would pass the maximum: with 0 to 100 in steps of 30, 90
  // goes to 0.
  writeSetting(prefs, info->setting, v + info->step > info->max ? info->min : v + info->step);
}

void BindingSlot::describe(TypeBuilder& t) {
  t.name("BindingSlot");
  t.stage(Stage::Ui);
  t.field("action", &BindingSlot::action);
  t.field("slot", &BindingSlot::slot);
  t.field("label", &BindingSlot::label);
}

void BindingSlot::update() {
  const ActionInfo* a = findAction(action);
  // An out-of-range slot is taken as the nearest one, and the click clamps alike, so the slot
  // shown is the slot captured.
  if (Text* l = label.get(); l && a)
    l->setText(inputCodeName(binding(engine().prefs(), *a, std::clamp(slot, 0, kBindingSlots - 1))));
}

void BindingSlot::onPointerClick(const PointerEvent&) {
  const ActionInfo* a = findAction(action);
  SettingsScreen* screen = world().findObjectOfType<SettingsScreen>();
  if (a && screen) screen->StartCapture(*a, std::clamp(slot, 0, kBindingSlots - 1), getComponent<Button>());
}

}  // namespace wf
