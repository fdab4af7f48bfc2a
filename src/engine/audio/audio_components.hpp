#pragma once
// The audio components: AudioSource plays clips from its object's position, the
// enabled AudioListener is where sound is heard from (the camera rigs switch listeners
// with their cameras).
#include "engine/audio/audio_clip.hpp"
#include "engine/data/enum_names.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class AudioSystem;
class ComponentRegistry;

/// Which of the player's volume settings a sound follows (besides the master volume).
/// Effects and Engine are the world's sounds: they stand still while game time does.
/// Interface (menu clicks) and Music run on while the game is paused.
enum class AudioChannel { Effects, Engine, Interface, Music };
template <>
struct EnumNames<AudioChannel> {
  static constexpr const char* names[] = {"Effects", "Engine", "Interface", "Music"};
};
/// The world's sounds: those that pause with the game.
inline bool worldChannel(AudioChannel c) { return c == AudioChannel::Effects || c == AudioChannel::Engine; }

class AudioSource : public Component {
 public:
  AudioClip* clip = nullptr;  // what play() plays
  float volume = 1.0f;
  float pitch = 1.0f;  // playback rate, read every frame (0 holds the sound)
  bool loop = false;
  bool playOnAwake = true;  // play() whenever the source becomes enabled
  bool mute = false;
  float spatialBlend = 0.0f;                     // 0: heard the same everywhere, 1: fully placed in the world
  float minDistance = 1.0f;                      // full volume within this distance
  float maxDistance = 500.0f;                    // no further fall-off beyond this distance
  AudioChannel channel = AudioChannel::Effects;  // the jets' engine drones are Engine

  static void describe(TypeBuilder& t);

  ~AudioSource() override;
  void onEnable() override;
  void onDisable() override;

  /// Plays `clip` from the start (restarting it if it plays). Does nothing without a
  /// clip or while the source is disabled or inactive.
  void play();
  /// Stops the clip and every one-shot of this source.
  void stop();
  /// True while the clip or any one-shot of this source plays.
  bool isPlaying() const;
  /// Plays a clip once over whatever plays already, at volume × volumeScale.
  void playOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
  void setPitch(float p) { pitch = p; }
  /// Seconds into the clip started by play() (0 when it is not playing).
  double time() const;

 private:
  AudioSystem* system();
  AudioSystem* system_ = nullptr;  // set at the first play, cleared when it stops for good
  uint32_t voice_ = 0;
};

class AudioListener : public Component {
 public:
  static void describe(TypeBuilder& t);
  ~AudioListener() override;
  void onEnable() override;
  void onDisable() override;

 private:
  AudioSystem* system_ = nullptr;
};

/// A scene's music: while enabled, its clip is the run's music (AudioSystem::playMusic),
/// looping on the Music channel; the next scene's theme takes over when this one goes.
class MusicTheme : public Component {
 public:
  AudioClip* clip = nullptr;
  float volume = 1.0f;

  static void describe(TypeBuilder& t);
  void onEnable() override;
  void onDisable() override;
};

/// Registers AudioSource, AudioListener and MusicTheme by name.
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace wf
