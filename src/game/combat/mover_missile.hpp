#pragma once
// Flies a missile: each physics step its velocity is set afresh along its nose (speed
// times the step length) plus a random jitter; each frame it homes on its target, drops
// a target that leaves its cone, and a seeker looks for the nearest new one. Half a
// second before its scheduled destruction it detonates through its Damage.
#include "combat/weapon_base.hpp"

namespace wf {

class MoverMissile : public WeaponBase {
 public:
  /// Fraction of the remaining turn toward the target taken per second.
  float turnRate = 3.0f;
  /// Speed parameter: the velocity each physics step is speed × the step length.
  float speed = 80.0f;
  float maxSpeed = 80.0f;
  float acceleration = 1.0f;
  /// Bound, per axis, of the jitter added to the velocity every physics step.
  Vec3 noise{20, 20, 20};
  /// Cosine limit between the nose and the direction to the target.
  float targetCone = 0.5f;
  int seekRange = 70;
  int seekDelayFrames = 40;
  /// Searches for a new target by itself when it has none.
  bool seeker = false;
  float lifetime = 5.0f;

  static void describe(TypeBuilder& t);

  void start() override;
  void fixedUpdate() override;
  void update() override;

 private:
  void Search();

  bool hasTarget = false;
  int frameCount = 0;
  float startTime = 0.0f;
};

}  // namespace wf
