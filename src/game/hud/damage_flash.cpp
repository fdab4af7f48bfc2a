/*
 * Remembers the time of the last damaging hit and draws a full-screen texture that fades from it.
 * It runs on real time, so a time scale of 0 does not freeze the fade.
 */
#include "hud/damage_flash.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/texture.hpp"
#include "engine/time/time.hpp"

namespace wf {

void DamageFlash::describe(TypeBuilder& t) {
  t.name("DamageFlash");
  t.stage(Stage::Hud);
  t.field("vignette", &DamageFlash::vignette);
  t.field("duration", &DamageFlash::duration);
  t.field("color", &DamageFlash::color);
  t.state("lastHit", &DamageFlash::lastHit);
  t.message(kApplyDamage, &DamageFlash::ApplyDamage);
}

void DamageFlash::ApplyDamage(const DamageInfo& info) {
  if (info.damage > 0) lastHit = static_cast<float>(engine().time().realTime());
}

void DamageFlash::onGui() {
  const float since = static_cast<float>(engine().time().realTime()) - lastHit;
  if (!vignette || duration <= 0 || since >= duration) return;
  Gui& gui = engine().gui();
  Color c = color;
  // 0.1 seconds into a fade of 0.4, an alpha of 0.8 is down to 0.8 * 0.75 = 0.6.
  c.a *= 1 - since / duration;
  gui.setColor(c);
  gui.drawTexture({0, 0, static_cast<float>(gui.screenWidth()), static_cast<float>(gui.screenHeight())}, vignette);
}

}  // namespace wf
