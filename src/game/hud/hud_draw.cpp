/*
 * Turns a float into display text and reads the HUD scale factor from the engine's stored
 * preferences.
 */
#include "hud/hud_draw.hpp"

#include "core/shortest_decimal.hpp"

#include "engine/engine.hpp"
#include "engine/settings/settings.hpp"

namespace wf {

std::string numberText(float value) {
  if (value == 0.0f) return "0";  // also -0
  return shortestDecimal(value);
}

float hudScale(Engine& engine) { return settingFactor(engine.prefs(), Setting::HudScale); }

}  // namespace wf
