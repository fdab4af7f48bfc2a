#include "enemies/ai_controller.hpp"

#include <cmath>

#include "combat/combat_util.hpp"
#include "combat/weapon_controller.hpp"
#include "enemies/battle_center.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "flight/flight_system.hpp"

namespace wf {

void AIController::describe(TypeBuilder& t) {
  t.name("AIController");
  t.stage(Stage::Pilots);
  t.field("targetTags", &AIController::targetTags);
  t.field("target", &AIController::target);
  t.field("targetSearchDelay", &AIController::targetSearchDelay);
  t.field("aimThreshold", &AIController::aimThreshold);
  t.field("targetSearchRange", &AIController::targetSearchRange);
  t.field("attackRange", &AIController::attackRange);
  t.field("battleCenterPosition", &AIController::battleCenterPosition);
  t.field("battleCenter", &AIController::battleCenter);
  t.field("patrolRadius", &AIController::patrolRadius);
  t.field("state", &AIController::state);
  t.field("weaponIndex", &AIController::weaponIndex);
  t.field("fireChance", &AIController::fireChance);
  t.state("stateStartTime", &AIController::stateStartTime);
  t.state("startTime", &AIController::startTime);
  t.state("flight", &AIController::flight);
  t.state("hasAimed", &AIController::hasAimed);
  t.state("turnOffset", &AIController::turnOffset);
  t.state("targetMotion", &AIController::targetMotion);
  t.state("lastTargetPosition", &AIController::lastTargetPosition);
  t.state("aimDot", &AIController::aimDot);
}

void AIController::start() {
  startTime = nowOf(*this);
  flight = Ref<FlightSystem>(getComponent<FlightSystem>());
  if (FlightSystem* f = flight.get()) f->targetSteering = true;
  stateStartTime = 0;
  if (!battleCenter.live()) battleCenter = Ref<BattleCenter>(world().findObjectOfType<BattleCenter>());
}

void AIController::update() {
  FlightSystem* f = flight.get();
  if (!f) return;
  if (BattleCenter* c = battleCenter.get()) battleCenterPosition = c->object().position();
  TrackTarget(*f);
  switch (state) {
    case AIState::Idle:
      IdleStep(*f);
      break;
    case AIState::Patrol:
      PatrolStep(*f);
      break;
    case AIState::Attacking:
      AttackingStep(*f);
      break;
    case AIState::TurnPosition:
      TurnPositionStep(*f);
      break;
  }
}

void AIController::TrackTarget(FlightSystem& f) {
  if (Object* t = target.get()) {
    const Vec3 prev = lastTargetPosition;
    const Vec3 cur = t->position();
    lastTargetPosition = cur;
    // Per frame, not per second: a climb of more than half a unit in one frame is flying.
    if ((prev - cur).sqrLength() < 1e-10f) {
      targetMotion = TargetMotion::Static;
    } else {
      targetMotion = std::fabs(prev.y - cur.y) > 0.5f ? TargetMotion::Flying : TargetMotion::Moving;
    }
  }
  // The floor acts on the point as it stands now; a point the state step writes
  // afterwards in this frame is not raised until the next one.
  if (BattleCenter* c = battleCenter.get())
    if (c->useAltitudeFloor && f.targetPosition.y < battleCenterPosition.y) f.targetPosition.y = battleCenterPosition.y;
}

void AIController::IdleStep(FlightSystem& f) {
  if (distance(f.targetPosition, object().position()) <= patrolRadius) {
    state = AIState::Patrol;
    stateStartTime = nowOf(*this);
  }
}

void AIController::PatrolStep(FlightSystem& f) {
  const float now = nowOf(*this);
  const Vec3 self = object().position();
  Random& random = engine().random();
  for (TagId tag : targetTagIds_.of(targetTags)) {
    float nearest = 2147483648.0f;
    world().forEachWithTag(tag, [&](Object& c) {
      const Vec3 cPos = c.position();
      if (now > startTime + targetSearchDelay) {
        const float d = distance(cPos, self);
        // One draw per candidate per frame: 19 chances in 100 of being taken.
        const bool won = random.range(0, 100) >= 81;
        if (d < targetSearchRange && d < nearest && !target.live() && won) {
          target = c.ref();
          f.hasTarget = true;
          state = AIState::Attacking;
          stateStartTime = now;
          weaponIndex = random.range(0, launcherCount(f));
          nearest = d;
        }
      }
      // Whatever lies ahead is shot at, acquired or not.
      AimAndFire(f, cPos);
    });
  }
}

void AIController::AttackingStep(FlightSystem& f) {
  const float now = nowOf(*this);
  // A target shot down this frame is still there until the frame ends.
  if (Object* t = target.get()) {
    const Vec3 p = t->position();
    f.targetPosition = p;
    if (!AimAndFire(f, p)) {
      // In range but out of the cone. The limit counts from the acquisition or from the
      // end of the last turn, not from the moment the target left the cone.
      float limit = 7;
      if (hasAimed) {
        limit = 5;
        engine().log().write(t->tagName());
      }
      if (now > stateStartTime + limit) BreakOff();
    }
  } else {
    state = AIState::Patrol;
    stateStartTime = now;
  }
  if (beyondLeash()) ReturnToBattleCenter(f);
}

void AIController::TurnPositionStep(FlightSystem& f) {
  const float now = nowOf(*this);
  if (now > stateStartTime + 7) {
    stateStartTime = now;
    state = AIState::Attacking;
  }
  if (beyondLeash()) ReturnToBattleCenter(f);
  // The point runs ahead along nose plus offset and climbs half the base speed every
  // frame, whatever the frame rate: the jet turns toward that side and pulls up.
  if (targetMotion == TargetMotion::Static) turnOffset.y = 0;
  Vec3 p = f.targetPosition;
  const Vec3 nose = object().forward();
  const float s = f.baseSpeed;
  p.x += (nose.x + turnOffset.x) * s;
  p.z += (nose.z + turnOffset.z) * s;
  p.y += s * 0.5f;
  f.targetPosition = p;
}

bool AIController::AimAndFire(FlightSystem& f, Vec3 point) {
  const Vec3 to = point - object().position();
  aimDot = dot(to.normalized(), object().forward());
  const float d = to.length();
  if (d > attackRange) {
    f.SpeedUp();
    return true;
  }
  Random& random = engine().random();
  if (aimDot < aimThreshold) {
    weaponIndex = random.range(0, launcherCount(f));
    return false;
  }
  hasAimed = true;
  if (random.range(0, 100) <= fireChance)
    if (WeaponController* rack = f.weaponController.get()) rack->LaunchWeapon(weaponIndex);
  if (d < attackRange / 3) BreakOff();
  return true;
}

void AIController::BreakOff() {
  Random& random = engine().random();
  const float x = static_cast<float>(random.range(-2, 1) + 1);
  const float y = static_cast<float>(random.range(-2, 1) + 1);
  const float z = static_cast<float>(random.range(-2, 1) + 1);
  turnOffset = {x, y, z};
  state = AIState::TurnPosition;
  stateStartTime = nowOf(*this);
  hasAimed = false;
}

void AIController::ReturnToBattleCenter(FlightSystem& f) {
  // hasTarget stays set, so the jet steers toward the centre.
  f.targetPosition = battleCenterPosition;
  stateStartTime = nowOf(*this);
  target.reset();
  state = AIState::Idle;
}

int AIController::launcherCount(const FlightSystem& f) const {
  const WeaponController* rack = f.weaponController.get();
  return rack ? static_cast<int>(rack->launchers.size()) : 0;
}

bool AIController::beyondLeash() const { return distance(battleCenterPosition, object().position()) > patrolRadius; }

}  // namespace wf
