#pragma once
// The warning and seeker tones, synthesised the first time a battle needs them and kept
// in the engine's assets under their names (so the sound log names them):
//   threat_beep   the incoming-missile beep, 70 ms at 1.6 kHz
//   threat_lock   the locked-on warning, a steady 900 Hz tone that loops
//   seeker_search the player's seeker with a target in its cone, a low 420 Hz loop
//   seeker_lock   the player's seeker locked, a higher 1.1 kHz loop
#include "engine/audio/audio_clip.hpp"

namespace wf {

class AssetLibrary;

struct ThreatTones {
  AudioClip* beep = nullptr;
  AudioClip* lock = nullptr;
  AudioClip* seekerSearch = nullptr;
  AudioClip* seekerLock = nullptr;
};

ThreatTones threatTones(AssetLibrary& assets);

}  // namespace wf
