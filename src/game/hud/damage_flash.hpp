#pragma once
// A short red vignette over the screen when the player's jet takes damage: it appears
// at full strength with each hit and fades out. Drawing only; the damage is untouched.
#include "combat/damage_info.hpp"
#include "core/color.hpp"
#include "engine/scene/object.hpp"

namespace wf {

struct Texture;

class DamageFlash : public Component {
 public:
  /// Stretched over the whole screen.
  Texture* vignette = nullptr;
  /// Seconds of real time the flash takes to fade.
  float duration = 0.4f;
  Color color{1, 1, 1, 0.8f};

  static void describe(TypeBuilder& t);

  void onGui() override;
  void ApplyDamage(const DamageInfo& info);

 private:
  float lastHit = -1e9f;
};

}  // namespace wf
