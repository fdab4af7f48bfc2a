/*
 * Scans the tagged objects every frame and runs Tune on each newcomer, with tuned_ remembering who
 * has been done. Tune changes the enemy's own components in place, but a projectile template is
 * cloned first, so the source keeps its values. The clones are owned by scaled_ and last as long
 * as the director.
 */
#include "threats/difficulty_director.hpp"

#include <algorithm>
#include <cmath>

#include "combat/damage_base.hpp"
#include "combat/mover_missile.hpp"
#include "combat/weapon_launcher.hpp"
#include "enemies/ai_controller.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/scene/world.hpp"
#include "threats/evasive_pilot.hpp"

namespace wf {

void DifficultyDirector::describe(TypeBuilder& t) {
  t.name("DifficultyDirector");
  t.stage(Stage::Battle);
  t.field("enemyTags", &DifficultyDirector::enemyTags);
  t.state("tunedCount", &DifficultyDirector::tunedCount_);
}

void DifficultyDirector::start() {
  difficulty_ = currentDifficulty(engine().prefs());
  if (difficultyTuning(difficulty_).isNeutral()) {
    setEnabled(false);
    return;
  }
  // Scanning at once tunes the enemies already present without waiting for the first update.
  update();
}

void DifficultyDirector::update() {
  std::erase_if(tuned_, [](const Ref<Object>& r) { return !r.live(); });
  for (TagId tag : enemyTagIds_.of(enemyTags)) {
    world().forEachWithTag(tag, [&](Object& enemy) {
      const bool seen =
          std::any_of(tuned_.begin(), tuned_.end(), [&](const Ref<Object>& r) { return r.get() == &enemy; });
      if (seen) return;
      // Recorded during the scan, so an object met again under a second tag is not scaled twice.
      tuned_.push_back(enemy.ref());
      Tune(enemy);
    });
  }
}

void DifficultyDirector::Tune(Object& enemy) {
  const DifficultyTuning& d = difficultyTuning(difficulty_);
  tunedCount_ += 1;
  if (auto* pilot = enemy.getComponent<AIController>()) {
    // A whole-number percentage: 30 scaled by 1.5 gives 45, while 80 would give 120 and is held at
    // 100.
    pilot->fireChance = std::clamp(static_cast<int>(std::lround(pilot->fireChance * d.fireChance)), 0, 100);
    pilot->aimThreshold = std::clamp(pilot->aimThreshold + d.aimThreshold, -1.0f, 0.99f);
    pilot->targetSearchDelay += d.reactionDelay;
    if (d.evasion && !enemy.getComponent<EvasivePilot>())
      if (auto* evasive = enemy.addComponent<EvasivePilot>()) evasive->useFlares = d.enemyFlares;
  }
  std::vector<WeaponLauncher*> launchers;
  enemy.getComponentsInChildren(launchers, true);
  for (WeaponLauncher* l : launchers) {
    l->spread *= d.spread;
    l->lockTime *= d.lockTime;
    if (Object* source = l->projectileTemplate.get())
      if (Object* scaled = ScaledProjectile(*source)) l->projectileTemplate = scaled->ref();
  }
}

Object* DifficultyDirector::ScaledProjectile(Object& source) {
  // The copy is matched as well as the source, so a launcher already holding a scaled template
  // gets the same one back instead of a copy scaled twice.
  for (const Scaled& s : scaled_)
    if (s.source == &source || s.copy.get() == &source) return s.copy.get();
  const DifficultyTuning& d = difficultyTuning(difficulty_);
  std::unique_ptr<Object> copy = World::cloneTree(source);
  std::vector<DamageBase*> damages;
  copy->getComponentsInChildren(damages, true);
  // Rounding could wipe out a weak hit: 1 scaled by 0.4 rounds to 0, so the floor of 1 applies.
  for (DamageBase* damage : damages)
    damage->damage = std::max(1, static_cast<int>(std::lround(damage->damage * d.damageToPlayer)));
  std::vector<MoverMissile*> missiles;
  copy->getComponentsInChildren(missiles, true);
  for (MoverMissile* m : missiles) m->turnRate *= d.missileAgility;
  // Taken before the move empties the pointer; the object's address stays the same when scaled_
  // grows.
  Object* made = copy.get();
  scaled_.push_back({&source, std::move(copy)});
  return made;
}

}  // namespace wf
