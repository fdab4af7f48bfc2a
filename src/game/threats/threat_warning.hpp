#pragma once
// Warns the player of what threatens their jet. On the player's jet:
// - LOCK: an enemy launcher has this jet locked; a steady tone plays while it lasts.
// - MISSILE: a missile (one carrying MissileThreat) is homing on this jet; an arrow per
//   missile points where it comes from (at the screen edge when it is off screen, a mark
//   over it when on screen), and a beep repeats faster as the nearest one closes.
// The radar shows the missiles through its own tag list ("EnemyMissile"). Both tones
// play through the effects channel, each at its own volume setting.
#include <string>
#include <vector>

#include "core/color.hpp"
#include "core/vec3.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/tag_list.hpp"

namespace wf {

class AudioSource;
class Camera;
class WeaponLauncher;
struct Texture;

class ThreatWarning : public Component {
 public:
  /// Objects whose launchers may lock this jet.
  TagNames enemyTags{"Enemy"};
  std::string lockText = "LOCK";
  std::string missileText = "MISSILE";
  Color lockColor{1, 0.78f, 0.2f, 1};
  Color missileColor{1, 0.4f, 0.35f, 1};
  int fontSize = 30;
  /// Off-screen missiles: an arrow at the edge (pointing right when unturned).
  Texture* arrow = nullptr;
  /// On-screen missiles: a mark over the missile.
  Texture* mark = nullptr;
  /// Distance of an edge arrow's tip from the screen's edge, GUI pixels.
  float edgeMargin = 56;
  /// The beep repeats every farInterval s at farDistance and beyond, every nearInterval
  /// s at nearDistance and closer, and in between in proportion.
  float farDistance = 900, nearDistance = 80, farInterval = 0.8f, nearInterval = 0.1f;
  float lockVolume = 0.45f, beepVolume = 0.7f;
  Ref<Camera> viewCamera;

  static void describe(TypeBuilder& t);

  void lateUpdate() override;
  void onGui() override;

  bool lockWarning() const { return locked; }
  int incomingMissiles() const { return incoming; }
  /// Distance to the nearest missile homing on the jet (0 when none).
  float nearestMissile() const { return nearest; }
  /// The beep's repetition at a distance.
  float BeepInterval(float distance) const;

 private:
  void Sound(float now);
  AudioSource* Source(Ref<AudioSource>& held);
  void DrawMissile(Vec3 position, const Camera& cam);

  bool locked = false;
  int incoming = 0;
  float nearest = 0;
  float beepInterval = 0;
  float nextBeep = 0;
  Ref<AudioSource> lockSource_, beepSource_;
  std::vector<WeaponLauncher*> launchers_;
  std::vector<Vec3> missiles_;
  TagIdList enemyTagIds_;
};

}  // namespace wf
