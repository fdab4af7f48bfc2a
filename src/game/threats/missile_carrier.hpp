#pragma once
// Fires an enemy's seeker pod, beside its pilot or turret. The pod is a WeaponLauncher
// kept out of the rack (its object starts inactive, so the rack does not take it; this
// wakes it at start), and it searches and locks by the launcher's own rules all the
// time. Once it has held a lock for `launchDelay` seconds — the time the player's LOCK
// warning gives them — the carrier fires it; what the pod fires homes on the lock.
#include "engine/scene/object.hpp"

namespace wf {

class WeaponLauncher;

class MissileCarrier : public Component {
 public:
  Ref<WeaponLauncher> pod;
  /// Seconds a lock is held before the launch.
  float launchDelay = 1.5f;

  static void describe(TypeBuilder& t);

  void start() override;
  void update() override;

 private:
  Ref<Object> lockedOn;
  float lockedSince = 0;
};

}  // namespace wf
