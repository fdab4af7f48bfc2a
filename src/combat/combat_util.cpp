/*
 * Helpers without state of their own: the clock and the random source are reached through the
 * component passed in.
 */
#include "combat/combat_util.hpp"

#include "engine/engine.hpp"

namespace wf {

float nowOf(const Component& c) { return static_cast<float>(c.engine().time().now()); }

void playRandomClipAt(Component& c, const std::vector<AudioClip*>& clips, Vec3 point) {
  // An empty list returns before the draw, leaving the random sequence unmoved.
  if (clips.empty()) return;
  AudioClip* clip = clips[static_cast<size_t>(c.engine().random().range(0, static_cast<int>(clips.size())))];
  (void)clip;
  (void)point;
}

void playOneShot(AudioSource* source, AudioClip* clip) {
  (void)source;
  (void)clip;
}

Gui* guiOf(Component& c) {
  (void)c;
  return nullptr;
}

}  // namespace wf
