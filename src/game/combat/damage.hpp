#pragma once
// The part of a projectile that turns a contact, a fuse or the end of a missile's life
// into damage: a direct hit on the object touched, or an area explosion that reaches
// every collider in its radius (the firing aircraft included). Detonation leaves the
// effect, releases the smoke trail and destroys the projectile.
#include <vector>

#include "combat/damage_base.hpp"

namespace wf {

class Collider;

class Damage : public DamageBase {
 public:
  /// Detonation deals area damage; an explosive projectile sends no direct hit.
  bool explosive = false;
  float radius = 20.0f;
  float explosionForce = 1000.0f;
  bool detonateOnContact = true;
  /// Seconds after start at which the projectile detonates by itself; 0 or less: never.
  float fuseTime = 0.0f;
  /// At start fuseTime is redrawn between half its value and its value.
  bool randomFuse = false;
  /// A smoke trail carried under the projectile, released at detonation.
  Ref<Object> trail;
  float trailLifetime = 10.0f;

  static void describe(TypeBuilder& t);

  void start() override;
  void update() override;
  void onCollisionEnter(const Collision& collision) override;

  /// Detonates now. A projectile already detonated this frame does nothing more.
  void Active();

 private:
  void HitDirect(Object& hit);
  void ExplodeArea();

  float startTime = 0.0f;
};

}  // namespace wf
