#pragma once
// Hit and kill confirmation on the sight. A HitReporter on a target tells the owner of
// the damage that its round hit ("TargetHit") and, when the target dies, that it killed
// ("TargetKilled"); a HitConfirm on the player's jet hears both and flashes a mark round
// the current weapon's crosshair (the screen's centre when the weapon shows none). It
// changes nothing of the damage itself.
#include "combat/damage_info.hpp"
#include "core/color.hpp"
#include "engine/scene/object.hpp"

namespace wf {

struct Texture;

/// The argument is the object that was hit or killed.
inline const MessageKey<Ref<Object>> kTargetHit{"TargetHit"};
inline const MessageKey<Ref<Object>> kTargetKilled{"TargetKilled"};

class HitReporter : public Component {
 public:
  static void describe(TypeBuilder& t);
  void ApplyDamage(const DamageInfo& info);
  void OnDead(const Ref<Object>& killer);
};

class HitConfirm : public Component {
 public:
  Texture* hitMark = nullptr;
  Texture* killMark = nullptr;
  /// Seconds of real time a mark stays, fading out.
  float showTime = 0.3f;
  Color hitColor = Color::white();
  Color killColor{1, 0.3f, 0.2f, 1};

  static void describe(TypeBuilder& t);

  void onGui() override;
  void TargetHit();
  void TargetKilled();

 private:
  float lastHit = -1e9f, lastKill = -1e9f;
};

}  // namespace wf
