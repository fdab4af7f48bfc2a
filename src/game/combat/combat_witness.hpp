#pragma once
// Something that keeps its own account of the fighting without taking part in it (the
// pilot's logbook counts shots, hits, kills and what brought the player down). Combat
// tells the scene's single component implementing this of every projectile a launcher
// makes and every blow a hit-point holder takes; none is required, and it changes
// nothing of the fight.
#include "combat/damage_info.hpp"

namespace wf {

class CombatWitness {
 public:
  virtual ~CombatWitness() = default;
  /// `shooter` (the launcher's owner) fired `projectile`, one call per round or missile.
  virtual void projectileFired(const Object& shooter, const Object& projectile) = 0;
  /// `target` lost `info.damage` hit points; `lethal` when that emptied them (told before
  /// the target hears "OnDead").
  virtual void damageTaken(const Object& target, const DamageInfo& info, bool lethal) = 0;
};

}  // namespace wf
