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

  static void describe(TypeBuilder& t);

  void start() override;
  void fixedUpdate() override;
};

}  // namespace wf
