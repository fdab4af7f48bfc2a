/*
 * Joins the HUD button and its label to the player's Countermeasures. The press and the label
 * refresh each look the component up afresh, so no pointer to it is kept between frames.
 */
#include "threats/flare_button.hpp"

#include "combat/game_tags.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/text.hpp"
#include "threats/countermeasures.hpp"

namespace wf {

namespace {

Countermeasures* playersFlares(World& world) {
  Countermeasures* found = nullptr;
  world.forEachWithTag(kPlayerTag, [&](Object& jet) {
    // The first tagged jet with the component wins; jets being destroyed are passed over.
    if (!found && !jet.destroyPending()) found = jet.getComponent<Countermeasures>();
  });
  return found;
}

}  // namespace

void FlareButton::describe(TypeBuilder& t) {
  t.name("FlareButton");
  t.stage(Stage::Hud);
  t.field("label", &FlareButton::label);
  t.field("prefix", &FlareButton::prefix);
  t.operation("Release", &FlareButton::Release);
}

void FlareButton::Release() {
  if (Countermeasures* c = playersFlares(world())) c->Release();
}

void FlareButton::update() {
  const Countermeasures* c = playersFlares(world());
  // WAIT needs flares in hand, so an empty jet shows its 0 even while not ready.
  std::string text = !c                                   ? prefix + "0"
                     : c->flaresLeft() > 0 && !c->ready() ? "WAIT"
                                                          : prefix + std::to_string(c->flaresLeft());
  if (text == shown) return;
  shown = text;
  if (Text* l = label.get()) l->setText(text);
}

}  // namespace wf
