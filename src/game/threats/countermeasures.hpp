#pragma once
// Flares: a jet's answer to a missile. Release() (the HUD's FLARE button, the "Flare"
// key, an AI) spends one of the flares the jet carries for this life, at most once per
// cooldown, and drops a burst of bright falling decoys behind it. Each missile then
// homing on the jet may turn to the first decoy, with a chance read from the jet's
// table by the angle between the missile's heading and the line from the missile to
// the jet: a missile pointed straight at the jet is hard to fool, one that must turn
// hard to keep it is easy (docs/difficulty.md, "Flares").
#include <vector>

#include "core/vec3.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/tag_list.hpp"

namespace wf {

class Countermeasures : public Component {
 public:
  /// Flares for this life (a revived jet is a new copy with a full load).
  int flares = 6;
  float cooldown = 2.5f;
  /// Decoys a release drops.
  int burst = 4;
  Ref<Object> decoyTemplate;
  float decoyLifetime = 3;
  /// The missiles that may be fooled: objects of these tags with a MoverMissile.
  TagNames missileTags{"Missile", "EnemyMissile"};
  /// The decoy table: the chance at each angle (degrees, rising), straight lines between.
  std::vector<float> decoyAngles{0, 20, 45, 90, 135, 180};
  std::vector<float> decoyChances{0.15f, 0.3f, 0.55f, 0.75f, 0.85f, 0.9f};

  static void describe(TypeBuilder& t);

  /// Releases a burst if a flare is left and the cooldown has passed; true when it did.
  bool Release();
  /// The operation buttons call.
  void ReleaseFlares() { Release(); }
  /// The table's chance at an angle (clamped to its ends; 0 for an empty table).
  float DecoyChance(float degrees) const;
  /// Whether the cooldown has passed and a flare is left.
  bool ready() const;
  int flaresLeft() const { return flares; }
  int missilesDecoyed() const { return decoyed; }

 private:
  float lastRelease = -1e9f;
  int decoyed = 0;
  TagIdList missileTagIds_;
};

}  // namespace wf
