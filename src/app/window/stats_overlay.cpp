/*
 * The window app's loop fills `text` with format()'s result, and onGui() measures and draws that
 * string afresh on every GUI pass.
 */
#include "app/window/stats_overlay.hpp"

#include <cstdio>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/skin.hpp"

namespace wf {

void StatsOverlay::describe(TypeBuilder& t) {
  t.name("StatsOverlay");
  t.stage(Stage::Ui);
  t.field("text", &StatsOverlay::text);
}

std::string StatsOverlay::format(double fps, double ms) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f fps  %.2f ms", fps, ms);
  return buf;
}

void StatsOverlay::onGui() {
  Gui& gui = engine().gui();
  // A copy, so the changes below leave the skin's shared label style alone.
  GuiStyle style = gui.skin().label;
  style.fontSize = 18;
  style.alignment = TextAnchor::MiddleLeft;
  style.padding = {10, 10, 4, 4};
  style.normal.textColor = {1, 1, 0.85f, 1};
  style.normal.background = {0, 0, 0, 0.55f};
  // Measured once the style is complete, so the plate fits the text.
  Vec2 size = gui.calcSize(text, style);
  gui.label({8, 8, size.x, size.y}, text, style);
}

}  // namespace wf
