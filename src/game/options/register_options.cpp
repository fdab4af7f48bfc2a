/*
 * Adds the component types of the settings screen and controls card to the given registry;
 * BindingSlot has no include of its own, being implemented beside SettingRow.
 */
#include "options/register_options.hpp"

#include "engine/data/registry.hpp"
#include "options/controls_overlay.hpp"
#include "options/setting_row.hpp"
#include "options/settings_screen.hpp"
#include "options/toggle_look.hpp"

namespace wf {

void registerOptionsComponents(ComponentRegistry& registry) {
  registry.add<SettingsScreen>();
  registry.add<SettingsPage>();
  registry.add<SettingRow>();
  registry.add<BindingSlot>();
  registry.add<ControlsOverlay>();
  registry.add<ToggleLook>();
}

}  // namespace wf
