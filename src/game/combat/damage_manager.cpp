/*
 * Takes ApplyDamage messages off an object's hit points and carries out its death when they run
 * out. start must run first, since it looks up the bookkeeping and the witness and records the
 * full hit points that the smoke limit is measured from. A hit then goes through sound,
 * subtraction, smoke and witness in that order, and a fatal one goes on to OnDead and Die.
 */
#include "combat/damage_manager.hpp"

#include <string>

#include "combat/battle_bookkeeping.hpp"
#include "combat/combat_util.hpp"
#include "combat/combat_witness.hpp"
#include "combat/game_tags.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/world.hpp"

namespace wf {

void DamageManager::describe(TypeBuilder& t) {
  t.name("DamageManager");
  t.state("gameManager", &DamageManager::gameManager);
  t.field("hitSounds", &DamageManager::hitSounds);
  t.field("deathEffectTemplate", &DamageManager::deathEffectTemplate);
  t.field("hitPoints", &DamageManager::hitPoints);
  t.state("startHitPoints", &DamageManager::startHitPoints);
  t.field("damageEffect", &DamageManager::damageEffect);
  t.message(kApplyDamage, &DamageManager::ApplyDamage);
}

void DamageManager::start() {
  gameManager = Ref<BattleBookkeeping>(world().findObjectOfType<BattleBookkeeping>());
  witness_ = Ref<CombatWitness>(world().findObjectOfType<CombatWitness>());
  startHitPoints = hitPoints;
  if (ParticleSystem* smoke = damageEffect.get()) smoke->stop();
}

void DamageManager::ApplyDamage(const DamageInfo& info) {
  // Already dead: its destruction takes effect at the end of the frame, and more
  // messages can arrive before then (one per collider from an area explosion).
  if (hitPoints <= 0) return;
  playRandomClipAt(*this, hitSounds, object().position());
  hitPoints -= info.damage;
  // With 100 starting points the limit is 50: a hit that leaves 50 starts no smoke, one that
  // leaves 49 does. The isPlaying test keeps later hits from starting it again.
  if (ParticleSystem* smoke = damageEffect.get())
    if (hitPoints < static_cast<int>(static_cast<float>(startHitPoints) * 0.5f) && !smoke->isPlaying()) smoke->play();
  // The witness hears of the hit before OnDead goes out, with the last argument telling whether it
  // was fatal.
  if (CombatWitness* witness = witness_.get()) witness->damageTaken(object(), info, hitPoints <= 0);
  if (hitPoints <= 0) {
    // Sent before Die, so the death handlers run before the wreck is made and before the enemy
    // count drops.
    object().sendMessage(kOnDead, info.owner);
    Die();
  }
}

void DamageManager::Die() {
  Object& self = object();
  World& w = world();
  if (const Object* wreckTemplate = deathEffectTemplate.get()) {
    Object* wreck = w.instantiate(*wreckTemplate, self.position(), self.rotation());
    auto* body = self.getComponent<Rigidbody>();
    auto* wreckBody = wreck ? wreck->getComponent<Rigidbody>() : nullptr;
    if (body && wreckBody) {
      // The wreck keeps flying on the jet's course and tumbles.
      wreckBody->setVelocity(body->velocity());
      Random& r = engine().random();
      Vec3 e = r.rotationUniform().eulerAngles();
      int k = r.range(100, 2000);
      wreckBody->addTorque(e * static_cast<float>(k));
    }
  }
  w.destroy(&self);
  // The tag can still be read after destroy, because the object stays until the end of the frame.
  if (self.compareTag(kEnemyTag)) {
    if (BattleBookkeeping* books = gameManager.get()) {
      int left = books->lowerEnemiesLeft();
      engine().log().write("Total Enemies currentlllly" + std::to_string(left));
    }
  }
}

}  // namespace wf
