/*
 * Turns stored flight commands into the jet's attitude and speed. AxisControl, TurnControl and
 * SpeedUp change roll, pitch, yaw and extraSpeed. Each fixedUpdate then folds the three turn
 * commands into desiredRotation, eases the body toward it and sets the velocity along the nose.
 * With targetSteering on, the attitude comes from targetPosition instead. Roll and pitch hold
 * their last value until AxisControl is called again, while the physics step itself moves yaw
 * toward 0 and extraSpeed toward baseSpeed.
 */
#include "flight/flight_system.hpp"

#include <cmath>

#include "combat/damage_manager.hpp"
#include "combat/weapon_controller.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"

namespace wf {

void FlightSystem::describe(TypeBuilder& t) {
  t.name("FlightSystem");
  t.stage(Stage::Flight);
  t.field("baseSpeed", &FlightSystem::baseSpeed).doc("speed the jet settles back to, along its nose", "units/s");
  t.field("boostSpeed", &FlightSystem::boostSpeed)
      .doc("what SpeedUp drives the extra speed toward (added to baseSpeed while boosting)", "units/s");
  t.field("rotationFollowRate", &FlightSystem::rotationFollowRate)
      .doc(
          "how fast the body turns to the wanted attitude: the share of the gap closed per second (a hundredth of it when steering to a target)",
          "1/s");
  t.field("pitchRate", &FlightSystem::pitchRate)
      .doc("pitch command at full stick (positive noses down)", "degrees/step");
  t.field("rollRate", &FlightSystem::rollRate).doc("roll command at full stick (positive rolls right)", "degrees/step");
  t.field("yawRate", &FlightSystem::yawRate).doc("yaw added per second of full TurnControl", "degrees/step per s");
  t.field("targetSmoothing", &FlightSystem::targetSmoothing)
      .doc("how fast the steering point follows targetPosition: share of the gap closed per second", "1/s");
  t.field("targetSteering", &FlightSystem::targetSteering)
      .doc("fly to targetPosition instead of by the stick commands");
  t.state("extraSpeed", &FlightSystem::extraSpeed)
      .doc("speed above baseSpeed now; boosting raises it toward boostSpeed, it falls back by itself", "units/s");
  t.field("simpleControl", &FlightSystem::simpleControl)
      .doc("eases the attitude toward level on the axes levelPitch/Yaw/Roll name, and limits pitch to the roll limit");
  t.field("hasTarget", &FlightSystem::hasTarget).doc("with targetSteering: there is a point to fly to");
  t.field("targetPosition", &FlightSystem::targetPosition).doc("the point target steering flies to", "world units");
  t.state("damageManager", &FlightSystem::damageManager).doc("the jet's hit points, found at start");
  t.state("weaponController", &FlightSystem::weaponController).doc("the jet's weapon rack, found at start");
  t.state("smoothedTarget", &FlightSystem::smoothedTarget)
      .doc("the steering point on its way to targetPosition", "world units");
  t.state("desiredRotation", &FlightSystem::desiredRotation)
      .doc("the attitude the commands ask for; the body follows it", "quaternion");
  t.field("roll", &FlightSystem::roll)
      .doc("roll command now (AxisControl eases it toward stick × rollRate)", "degrees/step");
  t.field("pitch", &FlightSystem::pitch)
      .doc("pitch command now (AxisControl eases it toward stick × pitchRate)", "degrees/step");
  t.field("yaw", &FlightSystem::yaw).doc("yaw command now; decays toward 0 each step", "degrees/step");
  t.field("inputLimit", &FlightSystem::inputLimit)
      .doc("the largest stick AxisControl takes: x for roll, y for pitch", "stick (1 = full)");
  t.field("levelPitch", &FlightSystem::levelPitch).doc("with simpleControl: ease the pitch toward 1° (level)");
  t.field("levelYaw", &FlightSystem::levelYaw).doc("with simpleControl: ease the heading toward 1°");
  t.field("levelRoll", &FlightSystem::levelRoll).doc("with simpleControl: ease the bank toward 1° (wings level)");
  t.field("bodyMass", &FlightSystem::bodyMass).doc("the body's mass, set at start", "kg");
  t.field("snapVelocity", &FlightSystem::snapVelocity)
      .doc("set the velocity straight to the heading each step; off: blend toward it");
  t.field("velocityBlendRate", &FlightSystem::velocityBlendRate)
      .doc("with snapVelocity off: share of the velocity gap closed per second", "1/s");
  t.state("body", &FlightSystem::body).doc("the jet's Rigidbody, found at start");
}

// desiredRotation starts from the attitude the jet was placed in, because fixedUpdate adds each
// turn to it and the body would otherwise swing away from that attitude.
void FlightSystem::start() {
  damageManager = getComponent<DamageManager>();
  weaponController = getComponent<WeaponController>();
  desiredRotation = object().rotation();
  body = getComponent<Rigidbody>();
  if (body) body->setMass(bodyMass);
}

// Needs a call every frame, with zero input too, since only these calls bring the commands back to
// 0. With dt 0.02, stick 1 and rollRate 3, roll goes from 0 to 0.06 in one call.
void FlightSystem::AxisControl(Vec2 input) {
  const float dt = engine().time().deltaTime();
  // With the default limits of 2 and 1 this lets pitch reach 2 × pitchRate, the same stick range
  // as roll.
  if (simpleControl) inputLimit.y = inputLimit.x;  // kept after simple control is off
  const Vec2 l = inputLimit;
  roll = lerp(roll, clamp(input.x, -l.x, l.x) * rollRate, dt);
  pitch = lerp(pitch, clamp(input.y, -l.y, l.y) * pitchRate, dt);
}

// Calls add up and nothing is clamped; the decay in fixedUpdate is what bounds yaw, so a steady
// input settles near input × yawRate.
void FlightSystem::TurnControl(float input) { yaw += engine().time().deltaTime() * input * yawRate; }

void FlightSystem::SpeedUp(float amount) {
  // Negated because every comparison with NaN is false: a plain amount < 0 would let NaN into
  // extraSpeed, and it would stay there.
  if (!(amount >= 0.0f)) return;  // negative or NaN
  extraSpeed = lerp(extraSpeed, boostSpeed, amount * 10.0f * engine().time().deltaTime());
}

void FlightSystem::SpeedUp() { extraSpeed = lerp(extraSpeed, boostSpeed, engine().time().deltaTime() * 10.0f); }

void FlightSystem::fixedUpdate() {
  Rigidbody* rb = body.get();
  if (!rb) return;
  const float h = engine().time().deltaTime();
  Object& self = object();

  // With targetSteering on and hasTarget off neither branch runs, so the jet keeps its attitude
  // and flies on along its nose.
  if (!targetSteering) {
    // Commands are turn rates in degrees per step about the aircraft's own axes; a
    // positive roll is a negative z angle (right wing down).
    desiredRotation = desiredRotation * Quat::euler(pitch, yaw, -roll);
    // Only the flagged angles are replaced, so the others keep their value; a step of 0.02 s
    // closes 4 % of the gap.
    if (simpleControl) {
      Vec3 e = desiredRotation.eulerAngles();
      if (levelPitch) e.x = 1;
      if (levelYaw) e.y = 1;
      if (levelRoll) e.z = 1;
      desiredRotation = lerp(desiredRotation, Quat::euler(e), 2.0f * h);
    }
    // At the default rate of 50 a step of 0.02 s gives a share of 1, so the body takes the wanted
    // attitude at once; lower rates make it lag.
    rb->setRotation(lerp(rb->rotation(), desiredRotation, h * rotationFollowRate));
  } else if (hasTarget) {
    // The clamp stops a long step from carrying the point past the target.
    smoothedTarget = smoothedTarget + (targetPosition - smoothedTarget) * clamp(h * targetSmoothing, 0.0f, 1.0f);
    const Vec3 n = self.inverseTransformPoint(smoothedTarget).normalized();
    desiredRotation = Quat::lookRotation(smoothedTarget - self.position());
    Quat r = lerp(rb->rotation(), desiredRotation, h * rotationFollowRate * 0.01f);
    // Leans into the turn on top of the slow ease. n is a direction in the jet's own axes, so a
    // target with n.x = 0.5 to the right adds 5 degrees of right roll this step, and one with n.y
    // = 0.5 above adds 1 degree of nose up.
    rb->setRotation(r * Quat::euler(-2.0f * n.y, 0.0f, -10.0f * n.x));
  }

  // Taken from the body, not from desiredRotation, so the jet flies where it points even while it
  // lags behind the commands.
  const Vec3 f = rb->rotation() * Vec3::forward();
  const Vec3 wanted = f * (baseSpeed + extraSpeed);
  if (snapVelocity) {
    rb->setVelocity(wanted);
  } else {
    const Vec3 v = rb->velocity();
    rb->setVelocity(v + (wanted - v) * clamp(h * velocityBlendRate, 0.0f, 1.0f));
  }
  // Both eases come after the velocity is set, so this step still used the full commands.
  yaw = lerp(yaw, 0.0f, h);
  extraSpeed = lerp(extraSpeed, baseSpeed, h);
}

}  // namespace wf
