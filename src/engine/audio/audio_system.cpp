/*
 * Keeps the list of playing voices, moves them through their clips by real time and computes how
 * loud, how fast and from where each is heard. Starting a voice mixes it once, logs it, then hands
 * it to the backend if there is one; a voice the backend cannot play is still timed here. In a
 * frame, setStill comes first, then beginFrame advances voices and drops ended ones, and endFrame
 * mixes the rest again for the backend. Voices of a source read its fields live, others carry
 * their own. Callers hold voice ids, not indices, because the list shifts when a voice ends.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "core/mathf.hpp"
#include "engine/audio/audio_components.hpp"
#include "engine/audio/synth.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/object.hpp"

namespace wf {

namespace {
constexpr size_t kMaxPlays = 65536;
constexpr size_t kMaxNames = 4096;
}  // namespace

const char* audioPlayKindName(AudioPlayKind k) {
  switch (k) {
    case AudioPlayKind::Source:
      return "source";
    case AudioPlayKind::OneShot:
      return "oneShot";
    case AudioPlayKind::Point:
      return "point";
    case AudioPlayKind::Flat:
      return "flat";
  }
  return "source";
}

AudioSystem::AudioSystem(Log& log, AssetLibrary* assets) : log_(log), assets_(assets) {
  if (assets_) addSynthesisedClips(*assets_);
}

// Stops the voices in the backend before it is destroyed.
AudioSystem::~AudioSystem() { useBackend(nullptr); }

// ---- backends ------------------------------------------------------------------------------

void AudioSystem::useBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_)
    for (auto& v : voices_)
      if (v.handle) backend_->stop(v.handle);
  // Handles belong to the backend that gave them, so they are cleared before the next one starts
  // each voice at its present place in the clip.
  for (auto& v : voices_) v.handle = 0;
  backend_ = std::move(backend);
  if (backend_)
    for (auto& v : voices_) v.handle = backend_->start(*v.clip, mixOf(v), v.time);
}

void AudioSystem::setChannelVolume(AudioChannel c, float v) { channelVolumes_[static_cast<size_t>(c)] = v < 0 ? 0 : v; }
float AudioSystem::channelVolume(AudioChannel c) const { return channelVolumes_[static_cast<size_t>(c)]; }

bool AudioSystem::channelRunning(AudioChannel c) const { return !held_ && !(worldStill_ && worldChannel(c)); }

AudioChannel AudioSystem::channelOf(const Voice& v) const { return v.source ? v.source->channel : v.channel; }

void AudioSystem::setStill(bool worldStill, bool held) {
  if (worldStill == worldStill_ && held == held_) return;
  worldStill_ = worldStill;
  held_ = held;
  // Called before beginFrame, so frame_ is still the previous frame and the change is logged for
  // the next; the time is the previous frame's. Once 65536 entries are held, changes still take
  // effect but are not logged.
  if (stillness_.size() < kMaxPlays)
    stillness_.push_back({frame_ + 1, static_cast<double>(realUs_) * 1e-6, worldStill, held});
}

const char* AudioSystem::backendName() const { return backend_ ? backend_->name() : "null"; }

// ---- voices ----------------------------------------------------------------------------------

Vec3 AudioSystem::positionOf(const Voice& v) const { return v.source ? v.source->object().position() : v.position; }

VoiceMix AudioSystem::mixOf(const Voice& v) const {
  VoiceMix m;
  float volume = v.volumeScale, blend = v.kind == AudioPlayKind::Flat ? 0.0f : 1.0f;
  // A point's own minimum of 0 means the system's. The maximum is raised to the minimum where it
  // is smaller, as for a blast heard in full out to 1500 when pointMaxDistance is 1000.
  float minD = v.minDistance > 0 ? v.minDistance : pointMinDistance, maxD = std::max(pointMaxDistance, minD);
  bool muted = false;
  float channel = channelVolume(v.channel);
  m.loop = !v.source && v.loop;
  if (v.source) {
    const AudioSource& s = *v.source;
    volume = s.volume * v.volumeScale;
    m.pitch = s.pitch;
    m.loop = v.kind == AudioPlayKind::Source && s.loop;
    blend = clamp01(s.spatialBlend);
    minD = s.minDistance;
    maxD = s.maxDistance;
    muted = s.mute;
    channel = channelVolume(s.channel);
  }
  Vec3 lp{};
  Quat lq{};
  if (AudioListener* l = listener()) {
    lp = l->object().position();
    lq = l->object().rotation();
  }
  Vec3 rel = positionOf(v) - lp;
  float d = rel.length();
  float att = 1;
  if (blend > 0) {
    // The floor on the minimum keeps the division below from zero when the sound is at the
    // listener, and hi never falls below lo, so the clamp range is valid.
    float lo = std::max(minD, 1e-3f), hi = std::max(maxD, lo);
    att = lo / clamp(d, lo, hi);
  }
  // With all volumes 1, a minimum of 10, a maximum of 1000 and a distance of 40, att is 10 / 40 =
  // 0.25. A blend of 1 is then heard at 0.25, a blend of 0.5 at 0.5 + 0.5 × 0.25 = 0.625.
  m.gain = muted ? 0.0f : std::max(volume, 0.0f) * masterVolume_ * channel * (1 - blend + blend * att);
  if (!channelRunning(channelOf(v))) {
    // Held in place (a pitch of 0 holds a backend's voice); silent while the run is held.
    m.pitch = 0;
    if (held_) m.gain = 0;
  }
  // The inverse rotation turns the world direction into the listener's frame. At 1e-4 or closer
  // there is no usable direction to normalise, so the sound is centred.
  m.direction = d > 1e-4f ? (lq.inverse() * (rel / d)) * blend : Vec3{};
  return m;
}

std::string_view AudioSystem::intern(std::string_view name) {
  if (name.empty()) return {};
  auto it = names_.find(name);
  if (it == names_.end()) it = names_.emplace(name).first;
  return *it;  // a set's strings stay where they are
}

// The returned view points into names_, so it lasts only until clearPlays or the pruning in
// record.
std::string_view AudioSystem::sourcePath(const AudioSource& source) {
  pathBuffer_.clear();
  source.object().appendPath(pathBuffer_);
  return intern(pathBuffer_);
}

void AudioSystem::record(const Voice& v, const VoiceMix& mix) {
  if (plays_.size() >= kMaxPlays) {
    // Dropping a quarter at once, 16384 entries, means the rest are shifted down once in that many
    // plays rather than at every play.
    plays_.erase(plays_.begin(), plays_.begin() + kMaxPlays / 4);
    // Names only the dropped plays used go too, once there are many (objects renamed by code).
    if (names_.size() > kMaxNames) {
      // The old set stays alive through the loop because the plays' views still point into its
      // strings while they are copied to the new one.
      auto old = std::move(names_);
      names_.clear();
      for (AudioPlay& p : plays_) {
        p.clip = intern(p.clip);
        p.object = intern(p.object);
      }
    }
  }
  // The whole room at the first play: the log never moves as it fills (the system maps
  // the pages only as they are written).
  if (plays_.capacity() < kMaxPlays) plays_.reserve(kMaxPlays);
  AudioPlay p;
  p.frame = frame_;
  p.time = static_cast<double>(realUs_) * 1e-6;
  if (assets_) p.clip = intern(assets_->nameOf<AudioClip>(v.clip));
  p.kind = v.kind;
  if (v.source) p.object = sourcePath(*v.source);
  p.position = positionOf(v);
  p.volume = v.source ? v.source->volume * v.volumeScale : v.volumeScale;
  p.pitch = mix.pitch;
  p.loop = mix.loop;
  p.gain = mix.gain;
  p.channel = channelOf(v);
  plays_.push_back(std::move(p));
}

uint32_t AudioSystem::startVoice(AudioSource* source, const AudioClip* clip, AudioPlayKind kind, float volumeScale) {
  if (!clip) return 0;
  Voice v;
  v.id = nextId_++;
  v.clip = clip;
  v.source = source;
  v.kind = kind;
  v.volumeScale = volumeScale;
  VoiceMix mix = mixOf(v);
  record(v, mix);
  if (clip->samples.empty()) return 0;  // nothing to hear; logged all the same
  if (backend_) v.handle = backend_->start(*clip, mix, 0.0);
  voices_.push_back(v);
  return v.id;
}

void AudioSystem::playClipAtPoint(const AudioClip* clip, Vec3 position, float volume) {
  playClipAtPoint(clip, position, volume, 0.0f);
}

void AudioSystem::playClipAtPoint(const AudioClip* clip, Vec3 position, float volume, float minDistance) {
  if (!clip) return;
  Voice v;
  v.id = nextId_++;
  v.clip = clip;
  v.kind = AudioPlayKind::Point;
  v.volumeScale = volume;
  v.position = position;
  v.minDistance = minDistance;
  VoiceMix mix = mixOf(v);
  record(v, mix);
  if (clip->samples.empty()) return;
  if (backend_) v.handle = backend_->start(*clip, mix, 0.0);
  voices_.push_back(v);
}

uint32_t AudioSystem::playFlat(const AudioClip* clip, AudioChannel channel, float volume, bool loop) {
  if (!clip) return 0;
  Voice v;
  v.id = nextId_++;
  v.clip = clip;
  v.kind = AudioPlayKind::Flat;
  v.volumeScale = volume;
  v.channel = channel;
  v.loop = loop;
  VoiceMix mix = mixOf(v);
  record(v, mix);
  if (clip->samples.empty()) return 0;
  if (backend_) v.handle = backend_->start(*clip, mix, 0.0);
  voices_.push_back(v);
  return v.id;
}

// Matched by id, so the result is null once the voice is gone. Ids start at 1, so a music_ of 0
// stands for no music.
const AudioClip* AudioSystem::music() const {
  for (const Voice& v : voices_)
    if (v.id == music_) return v.clip;
  return nullptr;
}

void AudioSystem::playMusic(const AudioClip* clip, float volume) {
  if (clip && clip == music()) return;
  stopVoice(music_);
  music_ = clip ? playFlat(clip, AudioChannel::Music, volume, true) : 0;
}

void AudioSystem::retire(size_t i) {
  if (backend_ && voices_[i].handle) backend_->stop(voices_[i].handle);
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
}

void AudioSystem::stopVoice(uint32_t id) {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].id == id) return retire(i);
}

void AudioSystem::stopVoicesOf(const AudioSource* source) {
  // Runs backwards, since retire erases entry i and shifts only those after it, which have been
  // seen.
  for (size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].source == source) retire(i);
}

bool AudioSystem::voiceAlive(uint32_t id) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

bool AudioSystem::sourcePlaying(const AudioSource* source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; });
}

double AudioSystem::voiceTime(uint32_t id) const {
  for (auto& v : voices_)
    if (v.id == id) return v.time;
  return 0.0;
}

std::vector<AudioVoiceInfo> AudioSystem::voices() const {
  std::vector<AudioVoiceInfo> out;
  for (auto& v : voices_) out.push_back({v.id, v.clip, v.source, v.kind, v.time, mixOf(v)});
  return out;
}

int AudioSystem::playingCount(const AudioClip* clip) const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip == clip; }));
}

// ---- listeners --------------------------------------------------------------------------------

void AudioSystem::addListener(AudioListener* l) {
  // Taking it out first avoids a duplicate and moves a listener that is enabled again to the back,
  // where listener() looks.
  removeListener(l);
  listeners_.push_back(l);
}

void AudioSystem::removeListener(AudioListener* l) { std::erase(listeners_, l); }

// ---- frames -----------------------------------------------------------------------------------

void AudioSystem::beginFrame(int64_t realMicros, uint64_t frame) {
  double dt = static_cast<double>(std::max<int64_t>(realMicros - realUs_, 0)) * 1e-6;
  // Updated even while voices are held, so a pause adds nothing to their time when they go on.
  realUs_ = realMicros;
  frame_ = frame;
  for (size_t i = voices_.size(); i-- > 0;) {
    Voice& v = voices_[i];
    float pitch = v.source ? v.source->pitch : 1.0f;
    if (!channelRunning(channelOf(v))) continue;  // holds its place
    bool loop = (v.kind == AudioPlayKind::Source && v.source && v.source->loop) || (!v.source && v.loop);
    double length = v.clip->length();
    v.time += dt * std::max(pitch, 0.0f);
    if (v.time < length) continue;
    // With a length of 2 s, a time of 2.05 wraps to 0.05, which keeps the overshoot. A clip of
    // length 0 is retired instead, as fmod by zero gives no number.
    if (loop && length > 0) {
      v.time = std::fmod(v.time, length);
    } else {
      retire(i);
    }
  }
}

void AudioSystem::endFrame() {
  if (!backend_) return;
  // Mixed again here, so fields and positions changed since beginFrame are heard in the same
  // frame.
  for (auto& v : voices_)
    if (v.handle) backend_->update(v.handle, mixOf(v));
}

}  // namespace wf
