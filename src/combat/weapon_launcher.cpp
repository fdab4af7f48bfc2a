/*
 * Builds the launcher's lock label from a name and a distance.
 */
#include "combat/weapon_launcher.hpp"

#include <cmath>

namespace wf {

void WeaponLauncher::start() {}
void WeaponLauncher::fixedUpdate() {}
void WeaponLauncher::update() {}
void WeaponLauncher::onGui() {}
void WeaponLauncher::Shoot() {}
void WeaponLauncher::Unlock() {}
void WeaponLauncher::UpdateAimPoint() {}

std::string WeaponLauncher::LockLabel(const std::string& name, float distance) {
  // Floor rounds down, so 12.9 shows as 12 and -0.5 as -1.
  return name + " " + std::to_string(static_cast<long long>(std::floor(distance))) + "m.";
}

}  // namespace wf
