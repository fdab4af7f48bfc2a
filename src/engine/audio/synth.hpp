#pragma once
// The game's sounds, synthesised at start-up from small deterministic recipes (noise
// bursts, envelopes, oscillators), so no sound files ship and every run hears the same.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace wf {

class AssetLibrary;

/// Sample rate of the synthesised clips.
inline constexpr int kSynthRate = 22050;

/// The names synthesiseClip knows, in a fixed order:
///   engine        jet engine drone, 2 s, loops seamlessly
///   gun           cannon shot, gun_heavy a deeper one
///   missile       missile launch whoosh
///   explosion     large blast, explosion_small a lighter one
///   hit           metallic impact
///   chime         checkpoint chime
///   reload        reload begins (magazine out), reload_done reload ends (snap in)
///   click         menu click
///   ui_move       the focus moving in a menu; ui_confirm a press; ui_back going back
///   music_menu    the menu's theme, music_battle the battle's (themes.hpp), both looping
const std::vector<std::string>& synthesisedClipNames();
/// One synthesised clip by name; an empty clip for an unknown name.
AudioClip synthesiseClip(const std::string& name);
/// Adds every synthesised clip to a library under its name (existing names are kept).
void addSynthesisedClips(AssetLibrary& assets);

}  // namespace wf
