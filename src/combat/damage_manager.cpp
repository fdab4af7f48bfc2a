/*
 * Hits lower hitPoints; the one reaching zero or less calls Die(), later ones return early.
 */
#include "combat/damage_manager.hpp"

namespace wf {

void DamageManager::start() { startHitPoints = hitPoints; }

void DamageManager::ApplyDamage(const DamageInfo& info) {
  if (hitPoints <= 0) return;
  hitPoints -= info.damage;
  if (hitPoints <= 0) Die();
}

void DamageManager::Die() {}

}  // namespace wf
