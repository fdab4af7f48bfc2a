#include "hud/modern_indicator.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/texture.hpp"
#include "flight/flight_system.hpp"
#include "hud/hud_draw.hpp"

namespace wf {

void ModernIndicator::describe(TypeBuilder& t) {
  Indicator::describe(t);
  t.name("ModernIndicator");
  t.field("horizonTexture", &ModernIndicator::horizonTexture);
  t.field("ladderTexture", &ModernIndicator::ladderTexture);
}

void ModernIndicator::onGui() {
  if (!showHud) return;
  Gui& gui = engine().gui();
  gui.setColor({0, 1, 0, 1});
  if (viewMode != ViewMode::Cockpit) return;
  // The cockpit sight sits where the chase view's would: this variant uses that offset.
  DrawCrosshair(gui, cockpitCrosshair, thirdPersonCrosshairOffset);
  DrawNavEnemy();

  const float w2 = static_cast<float>(half(gui.screenWidth())), h2 = static_cast<float>(half(gui.screenHeight()));
  const Object& jet = object();
  const GuiMatrix saved = gui.matrix();
  gui.rotateAroundPivot(jet.eulerAngles().z, {w2, h2});
  if (horizonTexture) gui.drawTexture(textureAround({w2, h2}, *horizonTexture), horizonTexture);
  if (ladderTexture) {
    // v runs from a at the bottom edge to a + 5 at the top: one step per 100 units of altitude.
    const float a = 0.01f * jet.position().y;
    gui.drawTextureWithTexCoords(
        {w2 - static_cast<float>(half(ladderTexture->width)), h2 - 200, static_cast<float>(ladderTexture->width), 400},
        ladderTexture, {0, a, 1, 5});
  }
  gui.setMatrix(saved);

  // The alignment change stays in the shared skin, for whoever draws labels after.
  gui.skin().label.alignment = TextAnchor::UpperLeft;
  if (const FlightSystem* f = flight.get())
    if (const Rigidbody* body = f->getComponent<Rigidbody>())
      gui.label({w2 - 170, h2 - 150, 400, 30}, numberText(body->velocity().length()));
}

}  // namespace wf
