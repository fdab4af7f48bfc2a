#pragma once
// An enemy pilot's survival instincts, beside its AIController (Hard and Ace add it; the
// pilot's own rules are untouched). Each frame after the pilot has written its steering
// point, this overrides it while a threat lasts, then leaves the pilot to fly on:
// - a missile homing on the jet: a hard break across the missile's path, boosting, and
//   (with flares and `useFlares`) a release once the missile is within `flareRange`;
// - hits taken in the last `jinkTime` seconds: jinks, the point swung side to side;
// - lower than `minAltitude` over the ground: a climb straight ahead.
#include "combat/damage_info.hpp"
#include "core/vec3.hpp"
#include "engine/data/enum_names.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/tag_list.hpp"

namespace wf {

enum class Evasion { None = 0, Break = 1, Jink = 2, Climb = 3 };

template <>
struct EnumNames<Evasion> {
  static constexpr const char* names[] = {"None", "Break", "Jink", "Climb"};
};

class EvasivePilot : public Component {
 public:
  TagNames missileTags{"Missile", "EnemyMissile"};
  /// Missiles nearer than this are broken away from.
  float breakRange = 700;
  float flareRange = 350;
  bool useFlares = true;
  float jinkTime = 2;
  /// Seconds between the jink's swings.
  float jinkPeriod = 0.6f;
  float minAltitude = 60;

  static void describe(TypeBuilder& t);

  void update() override;
  void ApplyDamage(const DamageInfo& info);

  Evasion evading() const { return mode; }

 private:
  Object* NearestMissile(float& distanceOut);

  Evasion mode = Evasion::None;
  float lastHit = -1e9f;
  float breakSide = 0;
  bool pilotHadTarget = false;
  TagIdList missileTagIds_;
};

}  // namespace wf
