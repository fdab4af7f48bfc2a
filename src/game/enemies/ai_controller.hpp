#pragma once
// The pilot of an enemy jet. It never moves the jet itself: it puts the jet's flight
// model into target steering, writes the point the jet steers toward, asks it to speed
// up, and fires through the jet's weapon rack. Once per frame it runs a four-state
// machine: patrol (search every target tag, aiming and firing at whatever is ahead),
// attack the acquired target, break off into a climbing turn, and return to the
// battle centre when it strays past its leash.
#include <string>
#include <vector>

#include "core/vec3.hpp"
#include "engine/data/enum_names.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/tag_list.hpp"

namespace wf {

class BattleCenter;
class FlightSystem;

enum class AIState { Idle = 0, Patrol = 1, Attacking = 2, TurnPosition = 3 };

/// How the pilot's target moved since the previous frame.
enum class TargetMotion { Static = 0, Moving = 1, Flying = 2 };

template <>
struct EnumNames<AIState> {
  static constexpr const char* names[] = {"Idle", "Patrol", "Attacking", "TurnPosition"};
};

template <>
struct EnumNames<TargetMotion> {
  static constexpr const char* names[] = {"Static", "Moving", "Flying"};
};

class AIController : public Component {
 public:
  /// Tags of the objects this pilot attacks, searched in list order.
  TagNames targetTags;
  Ref<Object> target;
  /// No target is acquired until this long after the pilot's start.
  float targetSearchDelay = 0;
  /// Cosine of the firing cone's half-angle.
  float aimThreshold = 0.5f;
  float targetSearchRange = 3.4028235e38f;
  /// Within this distance of the aim point the pilot aims and fires; beyond it, it speeds up.
  float attackRange = 300;
  /// Copied from battleCenter every frame; the leash is measured from it.
  Vec3 battleCenterPosition;
  /// Looked up at start when left empty.
  Ref<BattleCenter> battleCenter;
  /// Leash length from battleCenterPosition.
  float patrolRadius = 1000;
  AIState state = AIState::Patrol;
  /// Index of the rack's launcher the pilot fires.
  int weaponIndex = 0;
  /// A shot is asked for when a roll in [0, 100) is at most this.
  int fireChance = 80;

  static void describe(TypeBuilder& t);

  void start() override;
  void update() override;

 private:
  void TrackTarget(FlightSystem& f);
  void IdleStep(FlightSystem& f);
  void PatrolStep(FlightSystem& f);
  void AttackingStep(FlightSystem& f);
  void TurnPositionStep(FlightSystem& f);
  /// Aims at a world point and fires when it is in the cone; false when the point is
  /// within range but outside the cone.
  bool AimAndFire(FlightSystem& f, Vec3 point);
  void BreakOff();
  void ReturnToBattleCenter(FlightSystem& f);
  /// The rack's launcher count (0 without a rack).
  int launcherCount(const FlightSystem& f) const;
  bool beyondLeash() const;

  float stateStartTime = 0;
  float startTime = 0;
  Ref<FlightSystem> flight;
  bool hasAimed = false;
  Vec3 turnOffset;
  TargetMotion targetMotion = TargetMotion::Static;
  Vec3 lastTargetPosition;
  float aimDot = 0;
  TagIdList targetTagIds_;
};

}  // namespace wf
