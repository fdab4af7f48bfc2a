/*
 * Carries word of a hit from the target back to the shooter and shows it there. HitReporter turns
 * the damage and death messages its own object receives into messages to the owner or killer;
 * HitConfirm on that object stores only the time of each, and onGui derives the mark, its place
 * and its fade from those two times.
 */
#include "hud/hit_confirm.hpp"

#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/texture.hpp"
#include "engine/time/time.hpp"
#include "hud/hud_draw.hpp"

namespace wf {

void HitReporter::describe(TypeBuilder& t) {
  t.name("HitReporter");
  t.message(kApplyDamage, &HitReporter::ApplyDamage);
  t.message(kOnDead, &HitReporter::OnDead);
}

void HitConfirm::describe(TypeBuilder& t) {
  t.name("HitConfirm");
  t.stage(Stage::Hud);
  t.field("hitMark", &HitConfirm::hitMark);
  t.field("killMark", &HitConfirm::killMark);
  t.field("showTime", &HitConfirm::showTime);
  t.field("hitColor", &HitConfirm::hitColor);
  t.field("killColor", &HitConfirm::killColor);
  t.state("lastHit", &HitConfirm::lastHit);
  t.state("lastKill", &HitConfirm::lastKill);
  t.message(kTargetHit, &HitConfirm::TargetHit);
  t.message(kTargetKilled, &HitConfirm::TargetKilled);
}

void HitReporter::ApplyDamage(const DamageInfo& info) {
  // Damage of 0 or less is not reported, nor is damage whose owner is missing.
  if (info.damage > 0)
    if (Object* owner = info.owner.get()) owner->sendMessage(kTargetHit, object().ref());
}

void HitReporter::OnDead(const Ref<Object>& killer) {
  if (Object* k = killer.get()) k->sendMessage(kTargetKilled, object().ref());
}

void HitConfirm::TargetHit() { lastHit = static_cast<float>(engine().time().realTime()); }
void HitConfirm::TargetKilled() { lastKill = static_cast<float>(engine().time().realTime()); }

void HitConfirm::onGui() {
  const float now = static_cast<float>(engine().time().realTime());
  // A kill mark takes precedence over a hit mark, so the hit that kills does not cover it.
  const bool kill = now - lastKill < showTime;
  const float since = kill ? now - lastKill : now - lastHit;
  Texture* mark = kill ? killMark : hitMark;
  if (!mark || since >= showTime || showTime <= 0) return;
  Gui& gui = engine().gui();
  // Round the sight the player aims with: the current weapon's crosshair, else the centre.
  Vec2 at{static_cast<float>(half(gui.screenWidth())), static_cast<float>(half(gui.screenHeight()))};
  if (const auto* rack = getComponent<WeaponController>())
    if (const WeaponLauncher* weapon = rack->GetCurrentWeapon();
        weapon && weapon->showCrosshair && weapon->crosshairTexture) {
      const Vec3 s = weapon->crosshairPosition();
      // crosshairPosition counts y up from the bottom, while the GUI counts it down from the top.
      at = {s.x, static_cast<float>(gui.screenHeight()) - s.y};
    }
  Color c = kill ? killColor : hitColor;
  // 0.1 seconds into a showTime of 0.3 leaves two thirds of the alpha. The return above has
  // already ruled out a showTime of 0.
  c.a *= 1 - since / showTime;
  gui.setColor(c);
  gui.drawTexture(textureAround(at, *mark, hudScale(engine())), mark);
}

}  // namespace wf
