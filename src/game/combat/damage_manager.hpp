#pragma once
// Hit points of an object that can be destroyed in battle. Damage arrives only as the
// "ApplyDamage" message; when the hit points run out the object hears "OnDead" with
// the killer, a wreck is copied in its place and the object is destroyed.
#include <vector>

#include "combat/damage_info.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class BattleBookkeeping;
class CombatWitness;
class ParticleSystem;

class DamageManager : public Component {
 public:
  /// One is played at each hit.
  AudioClipList hitSounds;
  /// Wreck (or explosion) copied where the object dies.
  Ref<Object> deathEffectTemplate;
  int hitPoints = 100;
  /// Damage smoke: stopped at start, played below half the starting hit points.
  Ref<ParticleSystem> damageEffect;

  static void describe(TypeBuilder& t);

  void start() override;

  /// The receiver of "ApplyDamage".
  void ApplyDamage(const DamageInfo& info);

  int startingHitPoints() const { return startHitPoints; }

 private:
  void Die();

  /// The battle's books (the mission's GameManager), found at start.
  Ref<BattleBookkeeping> gameManager;
  /// Whoever keeps an account of the fighting (the pilot's logbook), found at start.
  Ref<CombatWitness> witness_;
  int startHitPoints = 0;
};

}  // namespace wf
