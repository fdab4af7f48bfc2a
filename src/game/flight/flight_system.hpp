#pragma once
// Flies one aircraft: the player's jet and every enemy jet carry it with their own
// tuning. Controllers write commands during the frame (AxisControl, TurnControl,
// SpeedUp, or target steering); each physics step turns them into the body's new
// rotation and velocity. Kinematic, not aerodynamic: no lift, no forces of its own.
#include "core/quat.hpp"
#include "core/vec2.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class DamageManager;
class Rigidbody;
class WeaponController;

class FlightSystem : public Component {
 public:
  float baseSpeed = 50;
  float boostSpeed = 60;
  float rotationFollowRate = 50;
  float pitchRate = 2;
  float rollRate = 3;
  float yawRate = 1;
  float targetSmoothing = 10;
  bool targetSteering = false;
  bool simpleControl = false;
  bool hasTarget = false;
  Vec3 targetPosition;
  Ref<DamageManager> damageManager;
  Ref<WeaponController> weaponController;
  float roll = 0;
  float pitch = 0;
  float yaw = 0;
  Vec2 inputLimit{2, 1};
  bool levelPitch = false;
  bool levelYaw = false;
  bool levelRoll = false;
  float bodyMass = 30;
  bool snapVelocity = true;
  float velocityBlendRate = 5;

  static void describe(TypeBuilder& t);

  void start() override;
  void fixedUpdate() override;

  /// Roll (x, positive rolls right) and pitch (y, positive noses down) command.
  void AxisControl(Vec2 input);
  /// Yaw command; positive turns right. Decays in the physics step.
  void TurnControl(float input);
  /// Drives extraSpeed toward boostSpeed; below 0 (or not a number) does nothing.
  void SpeedUp(float amount);
  /// The enemy pilot's boost when its target is out of range.
  void SpeedUp();

  float currentExtraSpeed() const { return extraSpeed; }
  Quat currentDesiredRotation() const { return desiredRotation; }

 private:
  float extraSpeed = 10;
  Vec3 smoothedTarget;
  Quat desiredRotation;
  Ref<Rigidbody> body;
};

}  // namespace wf
