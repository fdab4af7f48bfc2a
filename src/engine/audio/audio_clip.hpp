#pragma once
// A sound clip: mono 16-bit PCM at its own sample rate. An asset of kind "sound", so
// components name clips in their fields ("clip": "explosion").
#include <cstdint>
#include <vector>

#include "core/recycled.hpp"

namespace wf {

struct AudioClip {
  static constexpr const char* kAssetKind = "sound";

  int sampleRate = 22050;
  std::vector<int16_t> samples;  // mono

  AudioClip() = default;
  AudioClip(int rate, std::vector<int16_t> s) : sampleRate(rate), samples(std::move(s)) {}
  /// Length in seconds.
  double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
  /// Float samples in -1..1 as a clip (values outside are clipped).
  static AudioClip fromFloat(int rate, const std::vector<float>& s);
};

/// Clips a component picks from (a gun's shots, a hull's hits), in recycled storage like
/// the component: jets and effects that come and go carry them.
using AudioClipList = recycled::Vector<AudioClip*>;

}  // namespace wf
