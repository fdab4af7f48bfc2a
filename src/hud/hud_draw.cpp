/*
 * Turns a float into its shortest round-trip text and reads the HUD scale factor from the engine's
 * settings.
 */
#include "hud/hud_draw.hpp"

#include <charconv>

#include "engine/engine.hpp"
#include "engine/settings/settings.hpp"

namespace wf {

std::string numberText(float value) {
  if (value == 0.0f) return "0";  // also -0
  // to_chars writes no terminator, so the text ends at r.ptr.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

float hudScale(Engine& engine) { return settingFactor(engine.prefs(), Setting::HudScale); }

}  // namespace wf
