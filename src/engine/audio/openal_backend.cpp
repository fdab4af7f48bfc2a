// The OpenAL Soft backend: one AL source per voice from a small pool, one AL buffer per
// clip. Distance and panning are computed by the audio system, so every source is
// placed relative to the listener at the origin with AL's own attenuation off.
#include "engine/audio/openal_backend.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/quiet_stderr.hpp"

namespace wf {

namespace {

constexpr size_t kMaxSources = 64;

class OpenALBackend final : public AudioBackend {
 public:
  // The context must already be current, as the AL calls here act on it. Reserving the full pool
  // means it never reallocates as it grows.
  OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alDistanceModel(AL_NONE);
    alListener3f(AL_POSITION, 0, 0, 0);
    ALfloat orientation[] = {0, 0, -1, 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);
    sources_.reserve(kMaxSources);
  }

  // The order matters: a buffer cannot be deleted while a source uses it, a context must not be
  // current when destroyed, and the device closes only after its context is gone.
  ~OpenALBackend() override {
    for (auto& s : sources_) {
      alSourceStop(s.id);
      alSourcei(s.id, AL_BUFFER, 0);
      alDeleteSources(1, &s.id);
    }
    for (auto& b : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  const char* name() const override { return "openal"; }

  uint32_t start(const AudioClip& clip, const VoiceMix& mix, double offset) override {
    ALuint buffer = bufferFor(clip);
    Source* s = freeSource();
    if (!buffer || !s) return 0;
    s->busy = true;
    s->paused = false;
    alSourcei(s->id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s->id, AL_SOURCE_RELATIVE, AL_TRUE);
    apply(*s, mix);
    // Set after the buffer, since the offset is a place in it. It takes effect at the next play,
    // so a voice that starts held keeps it until apply resumes it.
    if (offset > 0) alSourcef(s->id, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    if (mix.pitch > 0) {
      alSourcePlay(s->id);
    } else {
      s->paused = true;
    }
    // Slot index plus one: the first slot gives 1, and 0 stays free to mean no voice.
    return static_cast<uint32_t>(s - sources_.data()) + 1;
  }

  void update(uint32_t handle, const VoiceMix& mix) override {
    if (Source* s = at(handle)) apply(*s, mix);
  }

  void stop(uint32_t handle) override {
    Source* s = at(handle);
    if (!s) return;
    alSourceStop(s->id);
    // A source must be stopped before its buffer can be detached. The slot then goes to a later
    // voice, so the caller must drop the handle.
    alSourcei(s->id, AL_BUFFER, 0);
    s->busy = false;
  }

 private:
  struct Source {
    ALuint id = 0;
    bool busy = false;
    bool paused = false;
  };
  struct Buffer {
    const int16_t* data;
    size_t count;
    int rate;
    ALuint id;
  };

  Source* at(uint32_t handle) {
    if (handle == 0 || handle > sources_.size()) return nullptr;
    Source* s = &sources_[handle - 1];
    return s->busy ? s : nullptr;
  }

  // Prefers an idle slot, then adds a source until 64 exist or the device refuses one. The slot is
  // not marked busy here; start does that once it also has a buffer.
  Source* freeSource() {
    for (auto& s : sources_)
      if (!s.busy) return &s;
    if (sources_.size() >= kMaxSources || poolFull_) return nullptr;
    // Clears any earlier error, so that the check below speaks only of alGenSources.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
      poolFull_ = true;  // the device gives no more; further voices stay silent
      return nullptr;
    }
    sources_.push_back({id, false, false});
    return &sources_.back();
  }

  // Uploads a clip at its first play and reuses the buffer while data pointer, count and rate all
  // match. The buffer is a copy, so samples must not be changed in place after that.
  ALuint bufferFor(const AudioClip& clip) {
    for (auto& b : buffers_)
      if (b.data == clip.samples.data() && b.count == clip.samples.size() && b.rate == clip.sampleRate) return b.id;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)),
                 clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &id);
      return 0;
    }
    buffers_.push_back({clip.samples.data(), clip.samples.size(), clip.sampleRate, id});
    return id;
  }

  void apply(Source& s, const VoiceMix& mix) {
    alSourcef(s.id, AL_GAIN, std::max(mix.gain, 0.0f));
    // AL wants a pitch above zero, so a held voice gets 0.01 here and is paused below.
    alSourcef(s.id, AL_PITCH, std::clamp(mix.pitch, 0.01f, 8.0f));
    alSourcei(s.id, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
    // Our listener frame has z forward; AL looks down -z.
    alSource3f(s.id, AL_POSITION, mix.direction.x, mix.direction.y, -mix.direction.z);
    // The flag limits these calls to changes of state: playing a source that already plays would
    // start it again from the beginning.
    if (mix.pitch <= 0 && !s.paused) {
      alSourcePause(s.id);
      s.paused = true;
    } else if (mix.pitch > 0 && s.paused) {
      alSourcePlay(s.id);
      s.paused = false;
    }
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::vector<Source> sources_;
  std::vector<Buffer> buffers_;
  bool poolFull_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> openOpenALBackend(std::string* error) {
  // Without a sound card the sound libraries list every device they tried on standard
  // error; the caller's one line says what matters.
  QuietStderr quiet;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    if (error) *error = "OpenAL could not open the default device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    if (error) *error = "OpenAL could not create a context";
    return nullptr;
  }
  // From here the backend owns the device and the context and closes both.
  return std::make_unique<OpenALBackend>(device, context);
}

bool useOpenAL(AudioSystem& audio, Log& log) {
  std::string error;
  auto b = openOpenALBackend(&error);
  // On failure the system keeps the backend it had, and its voices run on as before.
  if (!b) {
    log.notice("audio: no sound device (" + error + "); sound is off");
    return false;
  }
  audio.useBackend(std::move(b));
  return true;
}

}  // namespace wf
