#pragma once
// The sim report's `sound` section (--sound-log): every play of the run in order (frame,
// real time, clip, kind, channel, the gain it started at) and every change of the
// sound's stillness (the world's sounds held while game time stands still, everything
// held and silent while an advertisement card has the screen).
#include <nlohmann/json.hpp>

namespace wf {

class AudioSystem;

nlohmann::json soundLog(const AudioSystem& audio);

}  // namespace wf
