#include "combat/weapon_controller.hpp"

#include "combat/weapon_launcher.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/scene/object.hpp"

namespace wf {

void WeaponController::describe(TypeBuilder& t) {
  t.name("WeaponController");
  t.stage(Stage::Controls);
  t.field("targetTags", &WeaponController::targetTags);
  t.field("launchers", &WeaponController::launchers);
  t.field("currentWeapon", &WeaponController::currentWeapon);
  t.field("showCrosshair", &WeaponController::showCrosshair);
}

void WeaponController::onCreate() {
  // Every launcher of the rack's active hierarchy, the rack's object first, then depth
  // first. Each found launcher is taken as the first launcher of its object, so an
  // object carrying two launchers contributes its first one twice.
  static thread_local std::vector<WeaponLauncher*> found;  // kept: every jet copy asks
  found.clear();
  object().getComponentsInChildren(found);
  if (found.empty()) return;  // keep the authored list
  launchers.clear();
  for (WeaponLauncher* l : found) {
    WeaponLauncher* first = l->object().getComponent<WeaponLauncher>();
    launchers.emplace_back(first);
    first->targetTags = targetTags;
  }
}

void WeaponController::start() {
  for (auto& l : launchers) {
    if (!l.live()) continue;
    l->targetTags = targetTags;
    l->showCrosshair = showCrosshair;
  }
}

void WeaponController::update() {
  for (auto& l : launchers)
    if (l.live()) l->active = false;
  if (WeaponLauncher* current = launcherAt(currentWeapon)) current->active = true;
}

WeaponLauncher* WeaponController::launcherAt(int index) const {
  // A negative index counts as out of range, like one past the end.
  if (index < 0 || static_cast<size_t>(index) >= launchers.size()) return nullptr;
  return launchers[static_cast<size_t>(index)].get();
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const { return launcherAt(currentWeapon); }

void WeaponController::LaunchWeapon() {
  if (WeaponLauncher* l = launcherAt(currentWeapon)) l->Shoot();
}

void WeaponController::LaunchWeapon(int index) {
  currentWeapon = index;
  if (WeaponLauncher* l = launcherAt(index)) l->Shoot();
}

void WeaponController::SwitchWeapon() {
  currentWeapon += 1;
  if (currentWeapon >= 0 && static_cast<size_t>(currentWeapon) >= launchers.size()) currentWeapon = 0;
}

}  // namespace wf
