/*
 * Reaches the engine's clock, random numbers, audio and GUI through a component, playing nothing
 * when a list, clip or source is missing.
 */
#include "combat/combat_util.hpp"

#include "engine/audio/audio_components.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/time/time.hpp"

namespace wf {

float nowOf(const Component& c) { return static_cast<float>(c.engine().time().now()); }

void playRandomClipAt(Component& c, const AudioClipList& clips, Vec3 point, float audibleWithin) {
  // Returning here also leaves the engine's random generator undrawn.
  if (clips.empty()) return;
  AudioClip* clip = clips[static_cast<size_t>(c.engine().random().range(0, static_cast<int>(clips.size())))];
  // A null entry can be picked; that call is then silent, without a second draw.
  if (clip) c.engine().audio().playClipAtPoint(clip, point, 1.0f, audibleWithin);
}

void playOneShot(AudioSource* source, AudioClip* clip) {
  if (source && clip) source->playOneShot(clip);
}

Gui* guiOf(Component& c) { return &c.engine().gui(); }

}  // namespace wf
