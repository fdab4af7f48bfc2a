/*
 * Reads the flight, damage and launcher components of a jet into raw figures, then scales those
 * figures to bar fills. Neither step changes the jet.
 */
#include "frontend/jet_stats.hpp"

#include <algorithm>
#include <vector>

#include "combat/damage_base.hpp"
#include "combat/damage_manager.hpp"
#include "combat/weapon_launcher.hpp"
#include "core/mathf.hpp"
#include "engine/scene/object.hpp"
#include "flight/flight_system.hpp"

namespace wf {

namespace {

constexpr float kStepsPerSecond = 50;

float sustainedDamage(const WeaponLauncher& w) {
  const Object* round = w.projectileTemplate.get();
  const DamageBase* hit = round ? round->getComponent<DamageBase>() : nullptr;
  // A launcher without a damaging round adds nothing, and a zero interval must not reach the
  // divisions below.
  if (!hit || w.fireInterval <= 0) return 0;
  const float perShot = static_cast<float>(hit->damage) * static_cast<float>(std::max(0, w.projectilesPerShot));
  if (w.infiniteAmmo || w.clipSize <= 0) return perShot / w.fireInterval;
  const float clip = static_cast<float>(w.clipSize);
  // 20 damage a shot, a clip of 5, 0.2 s between shots and a 1 s reload give 100 / 2 = 50 a
  // second.
  return perShot * clip / (clip * w.fireInterval + std::max(0.0f, w.reloadTime));
}

}  // namespace

JetStats jetStatsOf(const Object& jet) {
  JetStats s;
  if (const auto* f = jet.getComponent<FlightSystem>()) {
    // A boostSpeed below baseSpeed counts as baseSpeed, so the figure never drops under cruising
    // speed.
    s.speed = f->baseSpeed + std::max(f->baseSpeed, f->boostSpeed);
    s.turnRate = f->pitchRate * f->inputLimit.y * kStepsPerSecond;
  }
  if (const auto* d = jet.getComponent<DamageManager>()) s.hitPoints = static_cast<float>(d->hitPoints);
  std::vector<WeaponLauncher*> launchers;
  jet.getComponentsInChildren(launchers, true);
  for (const WeaponLauncher* w : launchers) s.firepower += sustainedDamage(*w);
  return s;
}

JetBars jetBarsOf(const JetStats& s) {
  return {clamp01(s.speed / kFullSpeed), clamp01(s.turnRate / kFullTurnRate), clamp01(s.hitPoints / kFullHitPoints),
          clamp01(s.firepower / kFullFirepower)};
}

}  // namespace wf
