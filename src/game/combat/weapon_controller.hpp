#pragma once
// The weapon rack of one armed object (the player's jet, an enemy jet, a turret). It
// owns the ordered list of the object's launchers, remembers the current one, marks it
// `active` every frame, hands the rack's target tags to every launcher and forwards
// fire requests to a launcher's Shoot. It neither aims nor fires by itself.
#include <string>
#include <vector>

#include "engine/scene/object.hpp"

namespace wf {

class WeaponLauncher;

class WeaponController : public Component {
 public:
  /// Tags the rack's weapons attack; handed to every launcher.
  TagNames targetTags{"Enemy"};
  /// The rack's weapons in index order, filled at creation. Entries may have been
  /// destroyed since; every operation skips those.
  recycled::Vector<Ref<WeaponLauncher>> launchers;
  /// Index of the current weapon. Not bounded: LaunchWeapon(index) may set any index.
  int currentWeapon = 0;
  /// Copied at start into every launcher's showCrosshair.
  bool showCrosshair = false;

  static void describe(TypeBuilder& t);

  void onCreate() override;
  void start() override;
  void update() override;

  /// The launcher at currentWeapon, or nullptr when the index is out of range or the
  /// entry no longer exists.
  WeaponLauncher* GetCurrentWeapon() const;
  /// Fires the current weapon, if it exists.
  void LaunchWeapon();
  /// Makes `index` current (always, before any test), then fires it if it exists.
  void LaunchWeapon(int index);
  /// Moves to the next weapon, back to 0 past the end.
  void SwitchWeapon();

 private:
  /// The launcher at `index`, or nullptr when out of range or gone.
  WeaponLauncher* launcherAt(int index) const;
};

}  // namespace wf
