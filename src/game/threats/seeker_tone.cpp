/*
 * Turns the state of the current weapon's launcher into a looping tone. Listen works out the state
 * afresh each frame; lateUpdate changes the playback only when it differs from the last one,
 * though the volume is refreshed every time. One AudioSource serves both tones by swapping its
 * clip.
 */
#include "threats/seeker_tone.hpp"

#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/audio/audio_components.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/settings.hpp"
#include "threats/threat_tones.hpp"

namespace wf {

void SeekerTone::describe(TypeBuilder& t) {
  t.name("SeekerTone");
  t.stage(Stage::Hud);
  t.field("volume", &SeekerTone::volume);
  t.state("state", &SeekerTone::state);
}

SeekerHeard SeekerTone::Listen() const {
  const auto* rack = getComponent<WeaponController>();
  WeaponLauncher* l = rack ? rack->GetCurrentWeapon() : nullptr;
  if (!l || !l->seeker || !l->active) return SeekerHeard::Silent;
  // Tested before the cone scan, so a held lock counts even if the target has left the cone.
  if (l->lockedTargetRef().live()) return SeekerHeard::Locked;
  // The launcher's own test for a target worth a mark: in its cone and lock range.
  const Vec3 pos = l->object().position(), fwd = l->object().forward();
  bool inCone = false;
  for (TagId tag : l->targetTagIds()) {
    world().forEachWithTag(tag, [&](Object& c) {
      const Vec3 to = c.position() - pos;
      if (dot(to.normalized(), fwd) >= l->aimCone && to.length() < l->lockRange) inCone = true;
    });
  }
  return inCone ? SeekerHeard::Searching : SeekerHeard::Silent;
}

void SeekerTone::lateUpdate() {
  const SeekerHeard now = Listen();
  AudioSource* s = source_.get();
  if (now != SeekerHeard::Silent && !s) {
    s = object().addComponent<AudioSource>();  // made on first need
    // Leaving before the state is stored makes the next frame try again.
    if (!s) return;
    s->playOnAwake = false;
    s->loop = true;
    s->channel = AudioChannel::Effects;
    source_ = Ref<AudioSource>(s);
  }
  // Set every frame, so a changed volume setting is heard while the tone loops.
  if (s) s->volume = volume * settingFactor(engine().prefs(), Setting::SeekerToneVolume);
  if (now == state) return;
  state = now;
  if (!s) return;
  if (now == SeekerHeard::Silent) {
    s->stop();
    return;
  }
  const ThreatTones tones = threatTones(engine().assets());
  s->clip = now == SeekerHeard::Locked ? tones.seekerLock : tones.seekerSearch;
  s->play();
}

void SeekerTone::onDisable() {
  if (AudioSource* s = source_.get()) s->stop();
  // With the state reset, the next audible result counts as a change and starts the tone again
  // after re-enabling.
  state = SeekerHeard::Silent;
}

}  // namespace wf
