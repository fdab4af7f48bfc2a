#pragma once
// FlightOnHit turns a crash into scenery into damage on its own object; HealActive is
// a trigger volume that restores hit points at every entry.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/data/type_builder.hpp"

namespace wf {

class FlightOnHit : public Component {
 public:
  /// Tags whose touch costs `damage`.
  std::vector<std::string> crashTags{"Scene"};
  /// A tag that is always safe to touch.
  std::string safeTag = "Airport";
  int damage = 100;
  std::vector<AudioClip*> hitSounds;

  template <class B>
  static void describe(B& t);

  void onCollisionEnter(const Collision& collision) override;
};

class HealActive : public Component {
 public:
  int healAmount = 100;

  template <class B>
  static void describe(B& t) {
    t.name("HealActive");
    t.field("healAmount", &HealActive::healAmount);
  }

  void onTriggerEnter(Collider& other) override;
};

template <class B>
void FlightOnHit::describe(B& t) {
  t.name("FlightOnHit");
  t.field("crashTags", &FlightOnHit::crashTags);
  t.field("safeTag", &FlightOnHit::safeTag);
  t.field("damage", &FlightOnHit::damage);
  t.field("hitSounds", &FlightOnHit::hitSounds);
}

}  // namespace wf
