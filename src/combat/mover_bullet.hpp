#pragma once
// Flies a bullet: driven at its speed along its nose, or ballistically under physics
// with its nose turned along its velocity. The bullet dies of age after `lifetime`.
#include "combat/weapon_base.hpp"

namespace wf {

class MoverBullet : public WeaponBase {
 public:
  /// Whole seconds before the bullet is destroyed.
  int lifetime = 0;
  float speed = 80.0f;
  float maxSpeed = 80.0f;
  /// Speed gained per second while below maxSpeed.
  float acceleration = 1.0f;

  template <class B>
  static void describe(B& t) {
    WeaponBase::describe(t);
    t.name("MoverBullet");
    t.field("lifetime", &MoverBullet::lifetime);
    t.field("speed", &MoverBullet::speed);
    t.field("maxSpeed", &MoverBullet::maxSpeed);
    t.field("acceleration", &MoverBullet::acceleration);
  }

  void start() override;
  void fixedUpdate() override;
};

}  // namespace wf
