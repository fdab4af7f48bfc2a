/*
 * Turns the audio system's record of plays and stillness changes into two JSON arrays for the
 * report, in the order the system holds them.
 */
#include "app/sim/sound_log.hpp"

#include <cmath>
#include <string>

#include "engine/audio/audio_components.hpp"
#include "engine/audio/audio_system.hpp"

namespace wf {

namespace {
// Keeps four decimals: 1.23456 becomes 1.2346.
double rounded(double v) { return std::round(v * 1e4) / 1e4; }
}  // namespace

nlohmann::json soundLog(const AudioSystem& audio) {
  nlohmann::json plays = nlohmann::json::array(), still = nlohmann::json::array();
  // The channel's value indexes the name table, so the two must keep the same order.
  for (const AudioPlay& p : audio.plays())
    plays.push_back({{"frame", p.frame},
                     {"time", rounded(p.time)},
                     {"clip", std::string(p.clip)},
                     {"kind", audioPlayKindName(p.kind)},
                     {"channel", EnumNames<AudioChannel>::names[static_cast<size_t>(p.channel)]},
                     {"gain", rounded(p.gain)}});
  for (const AudioSystem::Stillness& s : audio.stillnessChanges())
    still.push_back({{"frame", s.frame}, {"time", rounded(s.time)}, {"worldStill", s.worldStill}, {"held", s.held}});
  return {{"plays", plays}, {"stillness", still}};
}

}  // namespace wf
