#pragma once
// Sound playback. The system keeps every playing voice itself (its clip, position in
// the clip, volume, pitch, where it is heard from) and advances it by real time, so
// "is it playing" and the log of plays are the same with or without a sound device.
// A backend only turns the voices into sound:
//   * null (the default; the sim and tests): silent;
//   * OpenAL Soft (openal_backend.hpp, window mode): one AL source per voice, placed
//     relative to the enabled listener, with the gain and pitch computed here.
//
// Spatial sound: a voice with spatial blend b at distance d from the listener is heard
// at volume × master × channel × (1 − b + b × att), att = min / clamp(d, min, max) (inverse distance,
// clamped), panned toward its direction. Sound follows real time, not the time scale,
// except that the world's sounds (the Effects and Engine channels) stand still while
// game time does (the pause and end screens), and nothing is heard while the run is
// held (an advertisement card has the screen): those voices keep their place and go on
// from it afterwards.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/vec3.hpp"
#include "engine/audio/audio_clip.hpp"

namespace wf {

class Log;
class AssetLibrary;
enum class AudioChannel;
class AudioSource;
class AudioListener;

/// What a backend plays for one voice this frame.
struct VoiceMix {
  float gain = 1;   // volume × attenuation × master volume
  float pitch = 1;  // playback rate; 0 or less holds the voice still
  Vec3 direction;   // toward the sound in the listener's frame (x right, y up, z forward),
                    // of length = spatial blend (zero: centred)
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  /// Starts `clip` at `offset` seconds; returns a handle, 0 when it cannot (then silent).
  virtual uint32_t start(const AudioClip& clip, const VoiceMix& mix, double offset) = 0;
  virtual void update(uint32_t handle, const VoiceMix& mix) = 0;
  virtual void stop(uint32_t handle) = 0;
};

enum class AudioPlayKind { Source, OneShot, Point, Flat };
const char* audioPlayKindName(AudioPlayKind k);  // "source", "oneShot", "point", "flat"

/// One entry of the log of plays.
struct AudioPlay {
  uint64_t frame = 0;
  double time = 0;        // real time, seconds
  std::string_view clip;  // asset name ("" when unnamed)
  AudioPlayKind kind = AudioPlayKind::Source;
  std::string_view object;  // path of the source's object ("" for play-at-point)
  Vec3 position;            // where it was played
  float volume = 1;         // the source's volume × the one-shot scale, or the point volume
  float pitch = 1;
  bool loop = false;
  float gain = 1;          // what the listener heard at the start (VoiceMix::gain)
  AudioChannel channel{};  // whose volume it follows
};

/// A playing voice, for tests and inspection.
struct AudioVoiceInfo {
  uint32_t id = 0;
  const AudioClip* clip = nullptr;
  const AudioSource* source = nullptr;  // nullptr for play-at-point
  AudioPlayKind kind = AudioPlayKind::Source;
  double time = 0;  // seconds into the clip
  VoiceMix mix;
};

class AudioSystem {
 public:
  /// `assets` receives the synthesised clips and names clips in the log (may be null).
  explicit AudioSystem(Log& log, AssetLibrary* assets = nullptr);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // ---- backends -----------------------------------------------------------------------
  /// Any backend (nullptr: the silent null backend). Voices already playing carry on in
  /// the new backend.
  void useBackend(std::unique_ptr<AudioBackend> backend);
  const char* backendName() const;

  // ---- playing --------------------------------------------------------------------------
  /// Plays a clip once at a world position (fully spatial, pointMinDistance and
  /// pointMaxDistance), with no source object.
  void playClipAtPoint(const AudioClip* clip, Vec3 position, float volume = 1.0f);
  /// Plays a clip heard the same everywhere (no place, no source) on a channel: the
  /// menus' clicks. Looping when `loop`, until stopFlat.
  uint32_t playFlat(const AudioClip* clip, AudioChannel channel, float volume = 1.0f, bool loop = false);
  void stopFlat(uint32_t id) { stopVoice(id); }
  /// The one music voice: starts `clip` looping on the Music channel (a clip already
  /// playing as the music goes on undisturbed); null stops it.
  void playMusic(const AudioClip* clip, float volume = 1.0f);
  const AudioClip* music() const;
  /// A play at a point heard in full out to `minDistance` (loud effects: blasts).
  void playClipAtPoint(const AudioClip* clip, Vec3 position, float volume, float minDistance);
  float pointMinDistance = 10.0f;
  float pointMaxDistance = 1000.0f;
  void setMasterVolume(float v) { masterVolume_ = v < 0 ? 0 : v; }
  float masterVolume() const { return masterVolume_; }
  /// The volume of one channel, on top of the master volume (play-at-point sounds are
  /// effects).
  void setChannelVolume(AudioChannel c, float v);
  float channelVolume(AudioChannel c) const;

  /// Whether the world stands still (its voices hold where they are) and whether the
  /// run is held (every voice holds, silent). Set by the engine before beginFrame.
  void setStill(bool worldStill, bool held);
  /// Whether a voice of this channel is heard and moves on now.
  bool channelRunning(AudioChannel c) const;
  /// Each change of the world's stillness and the hold, for the sim's sound log.
  struct Stillness {
    uint64_t frame;
    double time;  // real time
    bool worldStill, held;
  };
  const std::vector<Stillness>& stillnessChanges() const { return stillness_; }

  /// The listener sound is heard by: the most recently enabled one still enabled, or
  /// none (then sound is heard from the world origin, facing +z).
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

  // ---- inspection -----------------------------------------------------------------------
  /// Every play since the start (or clearPlays), in order: source plays, one-shots and
  /// play-at-point. The oldest entries go beyond 65536.
  const std::vector<AudioPlay>& plays() const { return plays_; }
  void clearPlays() {
    plays_.clear();
    names_.clear();
  }
  /// The voices playing now.
  std::vector<AudioVoiceInfo> voices() const;
  size_t voiceCount() const { return voices_.size(); }
  /// Voices of a clip playing now.
  int playingCount(const AudioClip* clip) const;

  // ---- the engine's frame -----------------------------------------------------------------
  /// Advances every voice to this frame's real time; voices that reached their end stop.
  void beginFrame(int64_t realMicros, uint64_t frame);
  /// Hands this frame's gains, pitches and directions to the backend.
  void endFrame();

  // ---- for AudioSource and AudioListener ----------------------------------------------------
  uint32_t startVoice(AudioSource* source, const AudioClip* clip, AudioPlayKind kind, float volumeScale);
  /// The play log's name of a source's object (its path), kept from now on: a source
  /// asks when it is enabled, so its first play in the middle of a battle builds no name.
  std::string_view sourcePath(const AudioSource& source);
  void stopVoice(uint32_t id);
  void stopVoicesOf(const AudioSource* source);
  bool voiceAlive(uint32_t id) const;
  bool sourcePlaying(const AudioSource* source) const;
  /// Seconds into the clip of a voice (0 when it is not playing).
  double voiceTime(uint32_t id) const;
  void addListener(AudioListener* l);
  void removeListener(AudioListener* l);

 private:
  struct Voice {
    uint32_t id = 0;
    const AudioClip* clip = nullptr;
    AudioSource* source = nullptr;
    AudioPlayKind kind = AudioPlayKind::Point;
    float volumeScale = 1;
    Vec3 position;           // play-at-point
    float minDistance = 0;   // play-at-point: 0 for the system's
    AudioChannel channel{};  // voices with no source
    bool loop = false;       // voices with no source
    double time = 0;
    uint32_t handle = 0;
  };
  VoiceMix mixOf(const Voice& v) const;
  AudioChannel channelOf(const Voice& v) const;
  Vec3 positionOf(const Voice& v) const;
  void record(const Voice& v, const VoiceMix& mix);
  /// The play log's copy of a name: each name is kept once, so logging a play builds no string.
  std::string_view intern(std::string_view name);
  void retire(size_t index);

  Log& log_;
  AssetLibrary* assets_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::vector<AudioListener*> listeners_;
  std::vector<AudioPlay> plays_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_set<std::string, NameHash, std::equal_to<>> names_;  // what plays_ name
  std::string pathBuffer_;                                            // a source's path, built in place
  uint32_t nextId_ = 1;
  int64_t realUs_ = 0;
  uint64_t frame_ = 0;
  float masterVolume_ = 1.0f;
  float channelVolumes_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool worldStill_ = false, held_ = false;
  std::vector<Stillness> stillness_;
  uint32_t music_ = 0;
};

}  // namespace wf
