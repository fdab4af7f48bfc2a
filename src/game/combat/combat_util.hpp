#pragma once
// Small helpers the combat components share: game time as the float the weapon fields
// use, sounds picked at random from a list, and the engine facilities combat reaches.
#include <vector>

#include "core/vec3.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"

namespace wf {

class AudioSource;
class Gui;

/// Game time in seconds.
float nowOf(const Component& c);
/// Plays one clip of `clips`, chosen at random, once at a world point (nothing when empty).
/// `audibleWithin` above 0: heard in full out to that distance (a blast across the battle).
void playRandomClipAt(Component& c, const AudioClipList& clips, Vec3 point, float audibleWithin = 0);
/// Plays a clip once on a source, overlapping whatever it is playing.
void playOneShot(AudioSource* source, AudioClip* clip);
/// The GUI of the component's engine.
Gui* guiOf(Component& c);

}  // namespace wf
