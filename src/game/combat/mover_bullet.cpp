/*
 * Schedules the bullet's removal at start, then sets its velocity or its rotation in each physics
 * step, depending on physicsProjectile.
 */
#include "combat/mover_bullet.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace wf {

void MoverBullet::describe(TypeBuilder& t) {
  WeaponBase::describe(t);
  t.name("MoverBullet");
  t.stage(Stage::Weapons);
  t.field("lifetime", &MoverBullet::lifetime);
  t.field("speed", &MoverBullet::speed);
  t.field("maxSpeed", &MoverBullet::maxSpeed);
  t.field("acceleration", &MoverBullet::acceleration);
}

void MoverBullet::start() { world().destroy(&object(), static_cast<float>(lifetime)); }

void MoverBullet::fixedUpdate() {
  auto* body = getComponent<Rigidbody>();
  if (!body) return;
  if (physicsProjectile) {
    Vec3 v = body->velocity();
    // A zero velocity has no direction to look along, so the last rotation is kept.
    if (v != Vec3::zero()) object().setRotation(Quat::lookRotation(v));
  } else {
    body->setVelocity(object().forward() * speed);
  }
  // Added after the velocity is set, so a gain shows from the next step. With the defaults 80 is
  // not below 80, and the speed stays constant.
  if (speed < maxSpeed) speed += acceleration * engine().time().fixedDeltaTime();
}

}  // namespace wf
