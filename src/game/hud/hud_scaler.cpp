/*
 * Re-applies the HUD scale to the canvas on its own object in every late update, and skips an
 * object without one.
 */
#include "hud/hud_scaler.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "hud/hud_draw.hpp"

namespace wf {

void HudScaler::describe(TypeBuilder& t) {
  t.name("HudScaler");
  t.stage(Stage::Hud);
}

void HudScaler::lateUpdate() {
  if (Canvas* canvas = getComponent<Canvas>()) canvas->setScaleFactor(hudScale(engine()));
}

}  // namespace wf
