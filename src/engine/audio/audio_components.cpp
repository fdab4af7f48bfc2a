/*
 * Connects scene components to the sound system: a source starts voices, a listener marks where
 * they are heard from, and a theme picks the music. The components keep little playback state of
 * their own, a voice id and a cached pointer to the system, which is found through the object's
 * world and its engine. Enabling registers or plays; disabling takes that back, and sources and
 * listeners do so on destruction too, since the system holds raw pointers to them.
 */
#include "engine/audio/audio_components.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/scene/world.hpp"

namespace wf {

void AudioSource::describe(TypeBuilder& t) {
  t.name("AudioSource");
  t.field("clip", &AudioSource::clip);
  t.field("volume", &AudioSource::volume);
  t.field("pitch", &AudioSource::pitch);
  t.field("loop", &AudioSource::loop);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.field("mute", &AudioSource::mute);
  t.field("spatialBlend", &AudioSource::spatialBlend);
  t.field("minDistance", &AudioSource::minDistance);
  t.field("maxDistance", &AudioSource::maxDistance);
  t.field("channel", &AudioSource::channel);
}

void AudioListener::describe(TypeBuilder& t) { t.name("AudioListener"); }

namespace {
// Null while the object has no world or the world has no engine; callers then make no sound.
AudioSystem* audioOf(Component& c) {
  Object& o = c.object();
  if (!o.world() || !o.world()->hasEngine()) return nullptr;
  return &o.world()->engine().audio();
}
}  // namespace

// ---- AudioSource -------------------------------------------------------------------------

AudioSource::~AudioSource() {
  // Voices hold a raw pointer to this source and read its fields and position when mixed, so none
  // may outlive it.
  if (system_) system_->stopVoicesOf(this);
}

AudioSystem* AudioSource::system() {
  if (!system_) system_ = audioOf(*this);
  return system_;
}

void AudioSource::onEnable() {
  if (AudioSystem* s = system()) s->sourcePath(*this);
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::play() {
  if (!clip || !isActiveAndEnabled()) return;
  AudioSystem* s = system();
  if (!s) return;
  // An id whose voice has already ended matches nothing, so no check that it still plays is
  // needed.
  if (voice_) s->stopVoice(voice_);
  voice_ = s->startVoice(this, clip, AudioPlayKind::Source, 1.0f);
}

void AudioSource::stop() {
  if (system_) system_->stopVoicesOf(this);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return system_ && system_->sourcePlaying(this); }

// The voice id is not kept, so a one-shot cannot be stopped alone, only with the source's other
// voices by stop().
void AudioSource::playOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  if (AudioSystem* s = system()) s->startVoice(this, oneShot, AudioPlayKind::OneShot, volumeScale);
}

double AudioSource::time() const { return system_ && voice_ ? system_->voiceTime(voice_) : 0.0; }

// ---- AudioListener -------------------------------------------------------------------------

AudioListener::~AudioListener() {
  if (system_) system_->removeListener(this);
}

void AudioListener::onEnable() {
  if (!system_) system_ = audioOf(*this);
  if (system_) system_->addListener(this);
}

void AudioListener::onDisable() {
  if (system_) system_->removeListener(this);
}

// ---- MusicTheme --------------------------------------------------------------------------------

void MusicTheme::describe(TypeBuilder& t) {
  t.name("MusicTheme");
  t.field("clip", &MusicTheme::clip);
  t.field("volume", &MusicTheme::volume);
}

void MusicTheme::onEnable() {
  if (AudioSystem* s = audioOf(*this)) s->playMusic(clip, volume);
}

void MusicTheme::onDisable() {
  // If another theme's clip has already replaced this one as the music, it plays on.
  if (AudioSystem* s = audioOf(*this); s && clip && s->music() == clip) s->playMusic(nullptr);
}

void registerAudioComponents(ComponentRegistry& registry) {
  registry.add<AudioSource>();
  registry.add<AudioListener>();
  registry.add<MusicTheme>();
}

}  // namespace wf
