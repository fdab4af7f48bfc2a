#pragma once
// Small components of the effects that projectiles and dying aircraft leave:
// an explosion push with a sound, thrown debris with a sound, and an object that
// removes itself after a delay.
#include <vector>

#include "core/vec3.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/scene/object.hpp"

namespace wf {

/// At start pushes every rigid body in its radius away (no damage) and plays a sound.
class Explosion : public Component {
 public:
  int force = 0;
  int radius = 0;
  AudioClipList sounds;
  /// Above 0: the sound is heard in full out to this distance (0: as any sound at a point).
  float audibleWithin = 0;

  static void describe(TypeBuilder& t);

  void start() override;
};

/// At start throws `debrisCount` copies of the debris template around itself.
class ExplosionObject : public Component {
 public:
  /// Bound, per axis, of the random push given to each piece.
  Vec3 force;
  Ref<Object> debrisTemplate;
  int debrisCount = 0;
  /// The pieces' uniform scale; the exclusive upper bound of the drawn one with randomScale.
  int debrisScale = 20;
  AudioClipList sounds;
  float debrisLifetime = 2.0f;
  bool randomScale = false;

  static void describe(TypeBuilder& t);

  void start() override;
};

/// Plays a sound the first time its object strikes something (a wreck hitting the
/// ground). The sound is chosen by the frame, not drawn at random, so the battle's
/// random draws stay as they were.
class ImpactSound : public Component {
 public:
  AudioClipList sounds;
  float audibleWithin = 0;
  /// Slower strikes (relative speed, units a second) make no sound.
  float minimumSpeed = 5;

  static void describe(TypeBuilder& t);
  void onCollisionEnter(const Collision& collision) override;

 private:
  bool struck = false;
};

/// Removes its object `lifetime` seconds after it starts.
class DeadTime : public Component {
 public:
  float lifetime = 3.0f;

  static void describe(TypeBuilder& t);

  void start() override;
};

}  // namespace wf
