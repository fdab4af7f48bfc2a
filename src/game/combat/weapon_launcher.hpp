#pragma once
// One weapon of an armed object: a gun, a cannon or a missile pod. Its object's
// position and forward axis are the weapon's origin and line of fire. While it is its
// rack's current weapon (`active`) it keeps an aim point under the line of fire, a
// seeker searches for and locks onto targets, and each GUI pass draws the target marks
// and a smoothed crosshair. Shoot() fires (rate and ammunition gates, muzzle points,
// flash, projectiles, spent case, sound, barrel spin); the frame step reloads.
#include <string>
#include <vector>

#include "combat/weapon_base.hpp"
#include "core/vec3.hpp"
#include "engine/audio/audio_clip.hpp"

namespace wf {

class CombatWitness;

class AudioSource;
class Camera;
struct Texture;

class WeaponLauncher : public WeaponBase {
 public:
  // ---- rack and display ---------------------------------------------------------------
  /// This launcher is its rack's current weapon (written every frame by the rack).
  bool active = false;
  /// The weapon's icon for the weapon status display.
  Texture* icon = nullptr;

  // ---- firing -------------------------------------------------------------------------
  /// Launch points, used in turn, one per shot.
  std::vector<Ref<Object>> muzzlePoints;
  /// Bullet or missile copied at each shot; its tag is also ignored by the aim ray.
  Ref<Object> projectileTemplate;
  float fireInterval = 0.1f;
  /// Bound of each projectile's random deviation, in hundredths of the forward vector.
  float spread = 1.0f;
  float launchForce = 8000.0f;
  int projectilesPerShot = 1;
  int ammo = 10;
  int clipSize = 10;
  bool infiniteAmmo = false;
  float reloadTime = 1.0f;

  // ---- aiming and lock-on -------------------------------------------------------------
  bool showTargetMarks = true;
  int aimRange = 10000;
  bool showCrosshair = false;
  Texture* crosshairTexture = nullptr;
  Texture* targetMarkTexture = nullptr;
  Texture* lockedMarkTexture = nullptr;
  float lockRange = 200.0f;
  float lockTime = 2.0f;
  /// Cosine limit between the forward axis and the direction to a target.
  float aimCone = 0.8f;
  bool seeker = false;

  // ---- effects ------------------------------------------------------------------------
  Ref<Object> shellTemplate;
  float shellLifetime = 4.0f;
  std::vector<Ref<Object>> shellPoints;
  int shellForce = 300;
  Ref<Object> muzzleFlashTemplate;
  float muzzleFlashLifetime = 2.0f;
  AudioClipList fireSounds;
  AudioClip* reloadStartSound = nullptr;
  AudioClip* reloadEndSound = nullptr;

  // ---- written by the launcher, read by others ----------------------------------------
  bool reloading = false;
  /// Fraction of the reload still to run (1 at its start, 0 or below at its end).
  float reloadRemaining = 0.0f;
  /// World point under the line of fire (kept while the launcher is active and has a
  /// seeker or a crosshair, the two that read it).
  Vec3 aimPoint;
  /// Object hit by the aim ray, or none.
  Ref<Object> aimedObject;
  /// Camera used to project targets and the aim point; found when not authored.
  Ref<Camera> viewCamera;

  static void describe(TypeBuilder& t);

  void start() override;
  void fixedUpdate() override;
  void update() override;
  void onGui() override;

  // ---- operations ---------------------------------------------------------------------
  /// Fires once if the ammunition and rate gates allow it.
  void Shoot();
  /// Drops the lock and restarts the lock timer.
  void Unlock();
  /// Casts the aim ray and updates aimPoint and aimedObject.
  void UpdateAimPoint();

  Ref<Object> lockedTargetRef() const { return lockedTarget; }
  Vec3 crosshairPosition() const { return crosshairScreenPos; }
  int nextMuzzleIndex() const { return muzzleIndex; }

  /// The lock label: the target's name, a space, floor(distance), "m.".
  static std::string LockLabel(const std::string& name, float distance);

 private:
  void DrawTargetMark(Object& marked, bool locked);
  void DrawCrosshair();
  void RefreshCamera();
  void SpinStep(float dt);
  void SearchTargets(float now);
  void CheckLock(float now);
  void ReloadStep(float now);
  void PlaySound(AudioClip* clip);

  float lockStartTime = 0.0f;
  float lastShotTime = 0.0f;
  Ref<Object> lockedTarget;
  Vec3 currentSpin;
  float reloadStartTime = 0.0f;
  Ref<AudioSource> soundSource;
  /// Whoever keeps an account of the fighting (the pilot's logbook), found at start.
  Ref<CombatWitness> witness_;
  Vec3 crosshairScreenPos;
  int muzzleIndex = 0;
};

}  // namespace wf
