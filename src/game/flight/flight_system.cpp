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
  t.field("baseSpeed", &FlightSystem::baseSpeed);
  t.field("boostSpeed", &FlightSystem::boostSpeed);
  t.field("rotationFollowRate", &FlightSystem::rotationFollowRate);
  t.field("pitchRate", &FlightSystem::pitchRate);
  t.field("rollRate", &FlightSystem::rollRate);
  t.field("yawRate", &FlightSystem::yawRate);
  t.field("targetSmoothing", &FlightSystem::targetSmoothing);
  t.field("targetSteering", &FlightSystem::targetSteering);
  t.state("extraSpeed", &FlightSystem::extraSpeed);
  t.field("simpleControl", &FlightSystem::simpleControl);
  t.field("hasTarget", &FlightSystem::hasTarget);
  t.field("targetPosition", &FlightSystem::targetPosition);
  t.state("damageManager", &FlightSystem::damageManager);
  t.state("weaponController", &FlightSystem::weaponController);
  t.state("smoothedTarget", &FlightSystem::smoothedTarget);
  t.state("desiredRotation", &FlightSystem::desiredRotation);
  t.field("roll", &FlightSystem::roll);
  t.field("pitch", &FlightSystem::pitch);
  t.field("yaw", &FlightSystem::yaw);
  t.field("inputLimit", &FlightSystem::inputLimit);
  t.field("levelPitch", &FlightSystem::levelPitch);
  t.field("levelYaw", &FlightSystem::levelYaw);
  t.field("levelRoll", &FlightSystem::levelRoll);
  t.field("bodyMass", &FlightSystem::bodyMass);
  t.field("snapVelocity", &FlightSystem::snapVelocity);
  t.field("velocityBlendRate", &FlightSystem::velocityBlendRate);
  t.state("body", &FlightSystem::body);
}

void FlightSystem::start() {
  damageManager = getComponent<DamageManager>();
  weaponController = getComponent<WeaponController>();
  desiredRotation = object().rotation();
  body = getComponent<Rigidbody>();
  if (body) body->setMass(bodyMass);
}

void FlightSystem::AxisControl(Vec2 input) {
  const float dt = engine().time().deltaTime();
  if (simpleControl) inputLimit.y = inputLimit.x;  // kept after simple control is off
  const Vec2 l = inputLimit;
  roll = lerp(roll, clamp(input.x, -l.x, l.x) * rollRate, dt);
  pitch = lerp(pitch, clamp(input.y, -l.y, l.y) * pitchRate, dt);
}

void FlightSystem::TurnControl(float input) { yaw += engine().time().deltaTime() * input * yawRate; }

void FlightSystem::SpeedUp(float amount) {
  if (!(amount >= 0.0f)) return;  // negative or NaN
  extraSpeed = lerp(extraSpeed, boostSpeed, amount * 10.0f * engine().time().deltaTime());
}

void FlightSystem::SpeedUp() { extraSpeed = lerp(extraSpeed, boostSpeed, engine().time().deltaTime() * 10.0f); }

void FlightSystem::fixedUpdate() {
  Rigidbody* rb = body.get();
  if (!rb) return;
  const float h = engine().time().deltaTime();
  Object& self = object();

  if (!targetSteering) {
    // Commands are turn rates in degrees per step about the aircraft's own axes; a
    // positive roll is a negative z angle (right wing down).
    desiredRotation = desiredRotation * Quat::euler(pitch, yaw, -roll);
    if (simpleControl) {
      Vec3 e = desiredRotation.eulerAngles();
      if (levelPitch) e.x = 1;
      if (levelYaw) e.y = 1;
      if (levelRoll) e.z = 1;
      desiredRotation = lerp(desiredRotation, Quat::euler(e), 2.0f * h);
    }
    rb->setRotation(lerp(rb->rotation(), desiredRotation, h * rotationFollowRate));
  } else if (hasTarget) {
    smoothedTarget = smoothedTarget + (targetPosition - smoothedTarget) * clamp(h * targetSmoothing, 0.0f, 1.0f);
    const Vec3 n = self.inverseTransformPoint(smoothedTarget).normalized();
    desiredRotation = Quat::lookRotation(smoothedTarget - self.position());
    Quat r = lerp(rb->rotation(), desiredRotation, h * rotationFollowRate * 0.01f);
    rb->setRotation(r * Quat::euler(-2.0f * n.y, 0.0f, -10.0f * n.x));
  }

  const Vec3 f = rb->rotation() * Vec3::forward();
  const Vec3 wanted = f * (baseSpeed + extraSpeed);
  if (snapVelocity) {
    rb->setVelocity(wanted);
  } else {
    const Vec3 v = rb->velocity();
    rb->setVelocity(v + (wanted - v) * clamp(h * velocityBlendRate, 0.0f, 1.0f));
  }
  yaw = lerp(yaw, 0.0f, h);
  extraSpeed = lerp(extraSpeed, baseSpeed, h);
}

}  // namespace wf
