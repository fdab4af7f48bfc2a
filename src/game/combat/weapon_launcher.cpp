/*
 * Runs one weapon's aiming, lock-on, firing, reloading and on-screen marks. fixedUpdate casts the
 * aim ray, update uses its result for the lock and then steps the reload, and onGui projects the
 * same aim point and lock onto the screen. Shoot is called from outside this cycle and hands the
 * current lock to the projectiles it creates. Firing and reloading communicate through ammo: Shoot
 * spends it, and ReloadStep refills it when it runs out. Lock, fire rate and reload each keep an
 * absolute time stamp that is compared with nowOf.
 */
#include "combat/weapon_launcher.hpp"

#include <cmath>

#include "combat/combat_util.hpp"
#include "combat/combat_witness.hpp"
#include "combat/damage_base.hpp"
#include "engine/audio/audio_components.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace wf {

void WeaponLauncher::describe(TypeBuilder& t) {
  WeaponBase::describe(t);
  t.name("WeaponLauncher");
  t.stage(Stage::Weapons);
  t.stage(Stage::Hud, kHookGui);  // its marks and crosshair are drawn with the HUD
  t.field("active", &WeaponLauncher::active);
  t.field("icon", &WeaponLauncher::icon);
  t.field("muzzlePoints", &WeaponLauncher::muzzlePoints);
  t.field("projectileTemplate", &WeaponLauncher::projectileTemplate);
  t.field("fireInterval", &WeaponLauncher::fireInterval);
  t.field("spread", &WeaponLauncher::spread);
  t.field("launchForce", &WeaponLauncher::launchForce);
  t.field("projectilesPerShot", &WeaponLauncher::projectilesPerShot).range(0, 100);
  t.field("ammo", &WeaponLauncher::ammo);
  t.field("clipSize", &WeaponLauncher::clipSize);
  t.field("infiniteAmmo", &WeaponLauncher::infiniteAmmo);
  t.field("reloadTime", &WeaponLauncher::reloadTime);
  t.field("showTargetMarks", &WeaponLauncher::showTargetMarks);
  t.field("aimRange", &WeaponLauncher::aimRange);
  t.field("showCrosshair", &WeaponLauncher::showCrosshair);
  t.field("crosshairTexture", &WeaponLauncher::crosshairTexture);
  t.field("targetMarkTexture", &WeaponLauncher::targetMarkTexture);
  t.field("lockedMarkTexture", &WeaponLauncher::lockedMarkTexture);
  t.field("lockRange", &WeaponLauncher::lockRange);
  t.field("lockTime", &WeaponLauncher::lockTime);
  t.field("aimCone", &WeaponLauncher::aimCone);
  t.field("seeker", &WeaponLauncher::seeker);
  t.field("shellTemplate", &WeaponLauncher::shellTemplate);
  t.field("shellLifetime", &WeaponLauncher::shellLifetime);
  t.field("shellPoints", &WeaponLauncher::shellPoints);
  t.field("shellForce", &WeaponLauncher::shellForce);
  t.field("muzzleFlashTemplate", &WeaponLauncher::muzzleFlashTemplate);
  t.field("muzzleFlashLifetime", &WeaponLauncher::muzzleFlashLifetime);
  t.field("fireSounds", &WeaponLauncher::fireSounds);
  t.field("reloadStartSound", &WeaponLauncher::reloadStartSound);
  t.field("reloadEndSound", &WeaponLauncher::reloadEndSound);
  // The launcher's working values are registered with state, its settings with field. witness_ is
  // not registered; start looks it up again.
  t.state("soundSource", &WeaponLauncher::soundSource);
  t.state("lockStartTime", &WeaponLauncher::lockStartTime);
  t.state("lastShotTime", &WeaponLauncher::lastShotTime);
  t.state("lockedTarget", &WeaponLauncher::lockedTarget);
  t.state("currentSpin", &WeaponLauncher::currentSpin);
  t.state("reloadStartTime", &WeaponLauncher::reloadStartTime);
  t.state("reloading", &WeaponLauncher::reloading);
  t.state("reloadRemaining", &WeaponLauncher::reloadRemaining);
  t.state("aimPoint", &WeaponLauncher::aimPoint);
  t.state("aimedObject", &WeaponLauncher::aimedObject);
  t.field("viewCamera", &WeaponLauncher::viewCamera);
  t.state("crosshairScreenPos", &WeaponLauncher::crosshairScreenPos);
  t.state("muzzleIndex", &WeaponLauncher::muzzleIndex);
}

// ---- start -------------------------------------------------------------------------------

void WeaponLauncher::start() {
  // Without an assigned owner, the root of the object's hierarchy counts as the shooter, so
  // projectiles inherit the velocity of the whole vehicle rather than that of a weapon mount.
  if (!owner.live()) owner = Ref<Object>(&object().root());
  witness_ = Ref<CombatWitness>(world().findObjectOfType<CombatWitness>());
  if (!soundSource.live()) {
    auto* source = getComponent<AudioSource>();
    if (!source) {
      source = object().addComponent<AudioSource>();
      // A source added here must stay silent until PlaySound uses it.
      source->playOnAwake = false;
    }
    soundSource = Ref<AudioSource>(source);
  }
}

// ---- aiming ------------------------------------------------------------------------------

void WeaponLauncher::fixedUpdate() {
  // The aim is read by the seeker (the object under it needs no cone test) and by the
  // crosshair only: a launcher with neither casts no ray.
  if (active && (seeker || showCrosshair)) UpdateAimPoint();
}

void WeaponLauncher::UpdateAimPoint() {
  Object& self = object();
  Vec3 origin = self.position();
  Vec3 forward = self.forward();
  auto hit = physicsOf(*this).raycast(origin, forward, static_cast<float>(aimRange));
  // On a miss the aim point is put at the far end of the ray, so the crosshair still has a point
  // to follow: with aimRange 10000 it lies 10000 units ahead.
  if (!hit) {
    aimedObject.reset();
    aimPoint = origin + forward * static_cast<float>(aimRange);
    return;
  }
  // A ray that meets one of the weapon's own projectiles (or a weapon without a
  // projectile) keeps the previous aim.
  const Object* projectile = projectileTemplate.get();
  // Tags are compared, not objects, so a projectile of another weapon with the same tag is passed
  // over too. In that case both aimPoint and aimedObject keep their old values.
  if (projectile && hit->object && hit->object->tag() != projectile->tag()) {
    aimPoint = hit->point;
    aimedObject = Ref<Object>(hit->object);
  }
}

// ---- frame step --------------------------------------------------------------------------

void WeaponLauncher::update() {
  // Runs before the active test, so a launcher that is not current still keeps its camera up to
  // date.
  RefreshCamera();
  if (!active) return;
  float now = nowOf(*this);
  SpinStep(engine().time().deltaTime());
  // The order matters: a lock taken by the search is checked in the same frame, and the reload
  // comes last so that the Unlock at its start leaves no lock behind.
  if (seeker) SearchTargets(now);
  CheckLock(now);
  ReloadStep(now);
}

void WeaponLauncher::RefreshCamera() { Camera::follow(viewCamera, world()); }

void WeaponLauncher::SpinStep(float dt) {
  if (Object* part = spinningPart.get()) part->rotateLocal(currentSpin * dt);
  // Removes the fraction dt of the spin each frame, an approximately exponential decay: a frame of
  // 0.02 s takes off 2%. The clamp keeps a frame longer than a second from reversing the spin.
  currentSpin = currentSpin + (Vec3::zero() - currentSpin) * clamp01(dt);
}

void WeaponLauncher::SearchTargets(float now) {
  Object& self = object();
  Vec3 pos = self.position();
  Vec3 fwd = self.forward();
  // No lock is taken or changed until lockTime has passed since the last Unlock. With lockTime 2
  // and an Unlock at 10, locking resumes just after 12.
  bool timerDone = lockStartTime + lockTime < now;
  for (TagId tag : targetTagIds()) {
    bool any = false;
    world().forEachWithTag(tag, [&](Object&) { any = true; });
    if (!any) continue;
    // The object under the aim ray needs no cone test.
    if (Object* aimed = aimedObject.get(); aimed && aimed->compareTag(tag)) {
      // An aimed object claims its tag even when it is too far away or the timer is still running:
      // the continue below skips the nearest-object search for that tag.
      if (distance(aimed->position(), pos) < lockRange && timerDone) lockedTarget = aimedObject;
      continue;
    }
    // The minimum restarts for each tag, so a match for a later tag replaces one for an earlier
    // tag, even if it is farther away.
    float nearest = 2147483648.0f;
    world().forEachWithTag(tag, [&](Object& c) {
      Vec3 to = c.position() - pos;
      float cos = dot(to.normalized(), fwd);
      float d = to.length();
      if (cos >= aimCone && d < nearest && d < lockRange && timerDone) {
        nearest = d;
        lockedTarget = Ref<Object>(&c);
      }
    });
  }
}

void WeaponLauncher::CheckLock(float) {
  Object* t = lockedTarget.get();
  if (!t) return;
  Vec3 to = t->position() - object().position();
  float cos = dot(to.normalized(), object().forward());
  // This also covers locks taken through the aim ray without a cone test: a large object can be
  // hit while its centre lies outside the cone. Written as a negation, the test drops the lock on
  // a NaN cosine as well.
  if (to.length() > lockRange || !(cos > aimCone)) Unlock();
}

void WeaponLauncher::Unlock() {
  lockStartTime = nowOf(*this);
  lockedTarget.reset();
}

void WeaponLauncher::ReloadStep(float now) {
  if (reloading) {
    // Example: with reloadTime 2 and a start at 10, the value at 10.5 is 0.5 * 1.5 = 0.75. The
    // frame that ends the reload usually leaves it slightly below 0.
    reloadRemaining = (1.0f / reloadTime) * (reloadStartTime + reloadTime - now);
    // The end is an absolute time, but this step runs only while the launcher is active. A reload
    // interrupted by a weapon switch therefore finishes on the first active update after its end
    // time.
    if (now >= reloadStartTime + reloadTime) {
      reloading = false;
      if (reloadEndSound) PlaySound(reloadEndSound);
      ammo = clipSize;
    }
  } else if (ammo <= 0) {
    Unlock();
    reloading = true;
    reloadStartTime = now;
    if (reloadStartSound) PlaySound(reloadStartSound);
  }
}

void WeaponLauncher::PlaySound(AudioClip* clip) {
  if (AudioSource* source = soundSource.get()) playOneShot(source, clip);
}

// ---- firing ------------------------------------------------------------------------------

void WeaponLauncher::Shoot() {
  float now = nowOf(*this);
  if (infiniteAmmo) {
    // Set before the decrement below, so the count never blocks the next shot.
    ammo = 1;
  } else if (ammo < 1) {
    return;
  }
  if (now <= lastShotTime + fireInterval) return;

  currentSpin = barrelSpin;
  lastShotTime = now;
  // One round is spent per shot, whatever projectilesPerShot is.
  ammo -= 1;

  Object& self = object();
  World& w = world();
  Random& r = engine().random();

  // Launch pose: the launcher's, or the next muzzle point's (one point per shot).
  Vec3 pos = self.position();
  Quat rot = self.rotation();
  if (!muzzlePoints.empty()) {
    // Guards against an index left outside the list, for instance after the list has shrunk.
    if (muzzleIndex < 0 || static_cast<size_t>(muzzleIndex) >= muzzlePoints.size()) muzzleIndex = 0;
    if (Object* muzzle = muzzlePoints[static_cast<size_t>(muzzleIndex)].get()) {
      pos = muzzle->position();
      rot = muzzle->rotation();
    }
    // Advances even when the muzzle object is gone and the launcher's own pose was used. From here
    // on muzzleIndex names the next shot's point, which the flash and the spent case below both
    // use.
    muzzleIndex += 1;
    if (static_cast<size_t>(muzzleIndex) >= muzzlePoints.size()) muzzleIndex = 0;
  }

  if (const Object* flashTemplate = muzzleFlashTemplate.get()) {
    Object* flash = w.instantiate(*flashTemplate, pos, rot, &self);
    w.destroy(flash, muzzleFlashLifetime);
    // The flash ends up on the point of the next shot.
    if (flash && !muzzlePoints.empty())
      if (Object* next = muzzlePoints[static_cast<size_t>(muzzleIndex)].get()) flash->setParent(next, true);
  }

  Vec3 forward = self.forward();
  for (int i = 0; i < projectilesPerShot; ++i) {
    const Object* projectile = projectileTemplate.get();
    // Without a template the shot still costs ammunition and still produces its flash, case and
    // sound.
    if (!projectile) continue;
    float rx = r.range(-spread, spread);
    float ry = r.range(-spread, spread);
    float rz = r.range(-spread, spread);
    Object* copy = w.instantiate(*projectile, pos, rot);
    if (!copy) break;  // the world is full
    if (auto* damage = copy->getComponent<DamageBase>()) {
      damage->owner = owner;
      damage->targetTags = targetTags;
    }
    if (auto* mover = copy->getComponent<WeaponBase>()) {
      mover->owner = owner;
      mover->target = lockedTarget;
      mover->targetTags = targetTags;
    }
    // The deviation is added to the launcher's forward axis, not the muzzle's. With spread 1 each
    // component shifts by at most 0.01, roughly 0.6 degrees sideways. The sum is not normalized,
    // so the launch force varies slightly with it.
    Vec3 dir = forward + Vec3{rx, ry, rz} / 100.0f;
    copy->setRotation(Quat::lookRotation(dir));
    // Reported after the final rotation is set but before the launch velocity and force are
    // applied.
    if (CombatWitness* witness = witness_.get())
      if (const Object* shooter = owner.get()) witness->projectileFired(*shooter, *copy);
    if (physicsProjectile)
      if (auto* body = copy->getComponent<Rigidbody>()) {
        // Starting from the owner's velocity keeps a fast shooter from outrunning its own
        // projectiles.
        if (Object* o = owner.get())
          if (auto* ownerBody = o->getComponent<Rigidbody>()) body->setVelocity(ownerBody->velocity());
        body->addForce(dir * launchForce);
      }
  }

  if (const Object* shell = shellTemplate.get()) {
    Object* eject = &self;
    // With no muzzle points the index does not advance, so the same shell point serves each shot.
    // If there is no usable point, the case leaves from the launcher itself.
    if (!shellPoints.empty() && muzzleIndex >= 0 && static_cast<size_t>(muzzleIndex) < shellPoints.size())
      if (Object* point = shellPoints[static_cast<size_t>(muzzleIndex)].get()) eject = point;
    Object* copy = w.instantiate(*shell, eject->position(), r.rotationUniform());
    w.destroy(copy, shellLifetime);
    if (auto* body = copy ? copy->getComponent<Rigidbody>() : nullptr)
      body->addForce(eject->forward() * static_cast<float>(shellForce));
  }

  if (!fireSounds.empty() && soundSource.live()) {
    // The integer range excludes its upper bound, so size() is a valid limit here.
    AudioClip* clip = fireSounds[static_cast<size_t>(r.range(0, static_cast<int>(fireSounds.size())))];
    PlaySound(clip);
  }

  // Adds to the interval already tested at the gate: with fireInterval 0.1, a shot at 5.0 stores
  // 5.1 and the next one passes only after 5.2.
  lastShotTime += fireInterval;
}

// ---- GUI ---------------------------------------------------------------------------------

void WeaponLauncher::onGui() {
  if (!active) return;
  if (seeker) {
    // The loop below does not skip the locked object, so it can carry both marks. Candidates are
    // marked there whether or not the lock timer has run out.
    if (Object* locked = lockedTarget.get()) DrawTargetMark(*locked, true);
    Vec3 pos = object().position();
    Vec3 fwd = object().forward();
    for (TagId tag : targetTagIds()) {
      world().forEachWithTag(tag, [&](Object& c) {
        Vec3 to = c.position() - pos;
        if (dot(to.normalized(), fwd) >= aimCone && to.length() < lockRange) DrawTargetMark(c, false);
      });
    }
  }
  DrawCrosshair();
}

void WeaponLauncher::DrawTargetMark(Object& marked, bool locked) {
  Camera* cam = viewCamera.get();
  if (!showTargetMarks || !cam) return;
  Object& camObject = cam->object();
  // Only objects within 60 degrees of the camera's axis are marked, which also rules out those
  // behind it, whose projected point would be meaningless.
  if (dot((marked.position() - camObject.position()).normalized(), camObject.forward()) <= 0.5f) return;
  Gui* gui = guiOf(*this);
  if (!gui) return;
  // Screen points count y upward while the GUI counts it downward, hence h - s.y below: at height
  // 1080, a y of 200 is drawn at 880.
  Vec3 s = cam->worldToScreenPoint(marked.position());
  float h = static_cast<float>(gui->screenHeight());
  float d = distance(marked.position(), object().position());
  Texture* mark = locked ? lockedMarkTexture : targetMarkTexture;
  if (mark)
    gui->drawTexture({s.x - static_cast<float>(half(mark->width)), (h - s.y) - static_cast<float>(half(mark->height)),
                      static_cast<float>(mark->width), static_cast<float>(mark->height)},
                     mark);
  if (locked) gui->label({s.x + 40.0f, h - s.y, 200.0f, 30.0f}, LockLabel(marked.name(), d));
}

void WeaponLauncher::DrawCrosshair() {
  Camera* cam = viewCamera.get();
  if (!showCrosshair || !cam) return;
  Vec3 p = cam->worldToScreenPoint(aimPoint);
  // Closes a fifth of the remaining gap per GUI pass, so a gap of 100 pixels shrinks to 80, then
  // 64. This comes before the texture test so that crosshairPosition() keeps moving even when
  // nothing is drawn.
  crosshairScreenPos = crosshairScreenPos + (p - crosshairScreenPos) / 5.0f;
  Gui* gui = guiOf(*this);
  if (!gui || !crosshairTexture) return;
  float h = static_cast<float>(gui->screenHeight());
  gui->drawTexture({crosshairScreenPos.x - static_cast<float>(half(crosshairTexture->width)),
                    (h - crosshairScreenPos.y) - static_cast<float>(half(crosshairTexture->height)),
                    static_cast<float>(crosshairTexture->width), static_cast<float>(crosshairTexture->height)},
                   crosshairTexture);
}

std::string WeaponLauncher::LockLabel(const std::string& name, float distance) {
  // The distance is rounded down: 1234.9 gives "1234m." after the name.
  return name + " " + std::to_string(static_cast<long long>(std::floor(distance))) + "m.";
}

}  // namespace wf
