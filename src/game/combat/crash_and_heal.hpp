#pragma once
// FlightOnHit turns a crash into scenery into damage on its own object; HealActive is
// a trigger volume that restores hit points at every entry.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class FlightOnHit : public Component {
 public:
  /// Tags whose touch costs `damage`.
  std::vector<std::string> crashTags{"Scene"};
  /// A tag that is always safe to touch.
  std::string safeTag = "Airport";
  int damage = 100;
  AudioClipList hitSounds;

  static void describe(TypeBuilder& t);

  void onCollisionEnter(const Collision& collision) override;
};

class HealActive : public Component {
 public:
  int healAmount = 100;

  static void describe(TypeBuilder& t);

  void onTriggerEnter(Collider& other) override;
};

}  // namespace wf
