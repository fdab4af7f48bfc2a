/*
 * Wakes a launcher pod and fires it once one target has stayed locked long enough. Each update
 * compares the launcher's lock with the remembered one and restarts the clock when they differ.
 */
#include "threats/missile_carrier.hpp"

#include "combat/combat_util.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/data/type_builder.hpp"

namespace wf {

void MissileCarrier::describe(TypeBuilder& t) {
  t.name("MissileCarrier");
  t.stage(Stage::Pilots);
  t.field("pod", &MissileCarrier::pod);
  t.field("launchDelay", &MissileCarrier::launchDelay);
  t.state("lockedOn", &MissileCarrier::lockedOn);
  t.state("lockedSince", &MissileCarrier::lockedSince);
}

void MissileCarrier::start() {
  if (WeaponLauncher* l = pod.get()) {
    l->object().setActive(true);
    if (!l->owner.live()) l->owner = object().ref();
  }
}

void MissileCarrier::update() {
  WeaponLauncher* l = pod.get();
  if (!l) return;
  l->active = true;  // no rack switches it: it is always searching
  const float now = nowOf(*this);
  Object* locked = l->lockedTargetRef().get();
  // Switching targets restarts the wait too: locked at 10 with a delay of 1.5, firing starts at
  // 11.5.
  if (locked != lockedOn.get()) {
    lockedOn = locked ? locked->ref() : Ref<Object>();
    lockedSince = now;
  }
  if (locked && now >= lockedSince + launchDelay) l->Shoot();
}

}  // namespace wf
