#include "threats/threat_tones.hpp"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/synth.hpp"
#include "engine/data/asset_library.hpp"

namespace wf {

namespace {

// A sine with a soft square edge; `cycles` whole periods so a loop joins without a click.
AudioClip* tone(AssetLibrary& assets, const std::string& name, float hz, int cycles, float fade) {
  if (AudioClip* c = assets.find<AudioClip>(name)) return c;
  const int n = static_cast<int>(std::lround(cycles * kSynthRate / hz));
  std::vector<float> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float ph = 2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kSynthRate;
    float v = std::tanh(2.5f * std::sin(ph)) * 0.35f;
    if (fade > 0) {  // a one-shot eases in and out
      const float t = static_cast<float>(i) / static_cast<float>(n);
      v *= std::fmin(1.0f, std::fmin(t, 1 - t) / fade);
    }
    s[static_cast<size_t>(i)] = v;
  }
  return assets.add<AudioClip>(name, std::make_unique<AudioClip>(AudioClip::fromFloat(kSynthRate, s)));
}

}  // namespace

ThreatTones threatTones(AssetLibrary& assets) {
  ThreatTones t;
  t.beep = tone(assets, "threat_beep", 1600, 112, 0.15f);  // 70 ms
  t.lock = tone(assets, "threat_lock", 900, 450, 0);       // 0.5 s, loops
  t.seekerSearch = tone(assets, "seeker_search", 420, 210, 0);
  t.seekerLock = tone(assets, "seeker_lock", 1100, 550, 0);
  return t;
}

}  // namespace wf
