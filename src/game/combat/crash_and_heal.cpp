/*
 * Turns two physics callbacks into hit-point changes. A crash goes out as an ApplyDamage message
 * on the crashing object itself, while healing sends no message and adds straight to the
 * DamageManager of the object that entered.
 */
#include "combat/crash_and_heal.hpp"

#include "combat/combat_util.hpp"
#include "combat/damage_info.hpp"
#include "combat/damage_manager.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/physics/colliders.hpp"

namespace wf {

void HealActive::describe(TypeBuilder& t) {
  t.name("HealActive");
  t.field("healAmount", &HealActive::healAmount);
}

void FlightOnHit::describe(TypeBuilder& t) {
  t.name("FlightOnHit");
  t.field("crashTags", &FlightOnHit::crashTags);
  t.field("safeTag", &FlightOnHit::safeTag);
  t.field("damage", &FlightOnHit::damage);
  t.field("hitSounds", &FlightOnHit::hitSounds);
}

void FlightOnHit::onCollisionEnter(const Collision& collision) {
  Object* other = collision.otherObject;
  if (!other) return;
  const std::string& tag = other->tagName();
  // Tested before crashTags, so the safe tag wins even when both name it.
  if (tag == safeTag) return;
  bool counts = false;
  for (const auto& t : crashTags) counts = counts || t == tag;
  if (!counts) return;
  playRandomClipAt(*this, hitSounds, object().position());
  // The object struck travels as the owner, so DamageManager names it as the killer if this crash
  // empties the hit points.
  object().sendMessage(kApplyDamage, DamageInfo{damage, Ref<Object>(other)});
}

void HealActive::onTriggerEnter(Collider& other) {
  if (auto* hp = other.object().getComponent<DamageManager>()) hp->hitPoints += healAmount;
}

}  // namespace wf
