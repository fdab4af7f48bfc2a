/*
 * Flies the training without a human: each frame it takes the coach's goal, turns the direction to
 * it into stick axes and decides whether to fire. It only reads the coach and acts through the
 * input axes and the player controller, so the steps are completed by the coach's usual tests.
 */
#include "training/training_pilot.hpp"

#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "flight/flight_system.hpp"
#include "flight/player_controller.hpp"
#include "training/training_coach.hpp"

namespace wf {

void TrainingPilot::describe(TypeBuilder& t) {
  t.name("TrainingPilot");
  t.stage(Stage::Observer);  // as the autopilot: it watches the frame, then holds the stick
  t.field("gunRange", &TrainingPilot::gunRange);
  t.field("gunCone", &TrainingPilot::gunCone);
}

void TrainingPilot::update() {
  const TrainingCoach* coach = world().findObjectOfType<TrainingCoach>();
  PlayerController* pc = world().findObjectOfType<PlayerController>();
  Input& in = engine().input();
  // While the clock stands still the axes and the trigger stay as they were.
  if (!coach || !pc || engine().time().deltaTime() <= 0) return;
  const auto* flight = pc->getComponent<FlightSystem>();
  auto* rack = pc->getComponent<WeaponController>();
  const Object* goal = coach->goal();
  const Object& jet = pc->object();
  if (!flight || !goal || coach->step() == TrainingStep::Done) {
    // The axes and the trigger keep their last state, so they are released here when there is
    // nothing to fly to.
    in.setAxis("Horizontal", 0);
    in.setAxis("Vertical", 0);
    pc->EndShoot();
    return;
  }
  pc->joystickControl = true;
  Vec3 point = goal->position();
  const bool drone = coach->step() == TrainingStep::Gun || coach->step() == TrainingStep::Missile;
  // 60 units back is well inside the coach's default followDistance of 220.
  if (coach->step() == TrainingStep::Follow) point = point - goal->forward() * 60;  // behind it
  if (drone) {
    // Lead the drone by the rounds' flight time (about 600 units a second).
    const Rigidbody* body = goal->getComponent<Rigidbody>();
    // At 300 units the flight time is 0.5 s, so a drone moving at 40 units a second is led by 20.
    if (body) point = point + body->velocity() * (distance(point, jet.position()) / 600.0f);
  }
  const Vec3 to = point - jet.position();
  const float step = engine().time().fixedDeltaTime();
  const Vec2 s = stick_.toward(*flight, to, pc->sensitivity, step, !drone);
  in.setAxis("Horizontal", s.x);
  in.setAxis("Vertical", s.y);

  bool fire = false;
  if (drone && rack) {
    const int want = coach->step() == TrainingStep::Gun ? coach->gunWeapon : coach->missileWeapon;
    if (rack->currentWeapon != want) {
      // One press of the weapon button a frame until the one wanted is up.
      pc->ChangeWeapons();
    } else if (coach->step() == TrainingStep::Gun) {
      fire = to.length() < gunRange && angleBetween(jet.forward(), to) < gunCone;
    } else if (const WeaponLauncher* pod = rack->launchers[static_cast<size_t>(want)].get()) {
      // A lock on some other object does not count; it must be the coach's own drone.
      fire = pod->lockedTargetRef().get() == goal;
    }
  }
  // StartShoot() and EndShoot() are called only when the firing state has to change, not on every
  // frame.
  if (fire && !pc->isFiring()) pc->StartShoot();
  if (!fire && pc->isFiring()) pc->EndShoot();
}

}  // namespace wf
