// Sound as the game uses it: synthesised clips, sources with pitch and looping, play
// at a point, and the listener that decides where sound comes from. A recording
// backend stands in for the sound card and keeps what it was told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/audio_components.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/synth.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/engine.hpp"
#include "engine/scene/world.hpp"

namespace wf {
namespace {

struct RecordingBackend : AudioBackend {
  struct Voice {
    const AudioClip* clip = nullptr;
    VoiceMix mix;
    bool stopped = false;
  };
  std::map<uint32_t, Voice>* voices;
  explicit RecordingBackend(std::map<uint32_t, Voice>* v) : voices(v) {}
  const char* name() const override { return "recording"; }
  uint32_t start(const AudioClip& clip, const VoiceMix& mix, double) override {
    uint32_t h = static_cast<uint32_t>(voices->size()) + 1;
    (*voices)[h] = {&clip, mix, false};
    return h;
  }
  void update(uint32_t h, const VoiceMix& mix) override { (*voices)[h].mix = mix; }
  void stop(uint32_t h) override { (*voices)[h].stopped = true; }
};

/// An engine with a recording backend and a listener at the origin facing +z.
struct Rig {
  std::map<uint32_t, RecordingBackend::Voice> played;  // outlives the engine's last stops
  Engine engine;
  AudioListener* listener = nullptr;

  Rig() {
    engine.audio().useBackend(std::make_unique<RecordingBackend>(&played));
    listener = engine.world().createObject("Ears")->addComponent<AudioListener>();
  }
  AudioClip* clip(const char* name) { return engine.assets().find<AudioClip>(name); }
  AudioSource* source(const char* clipName, Vec3 at, bool loop, float spatial = 0) {
    Object* o = engine.world().createObject(std::string("Source_") + clipName);
    o->setPosition(at);
    o->setActive(false);
    auto* s = o->addComponent<AudioSource>();
    s->clip = clip(clipName);
    s->loop = loop;
    s->spatialBlend = spatial;
    o->setActive(true);  // plays on awake, with the fields set
    return s;
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.runFrame(1.0 / 60);
  }
  const RecordingBackend::Voice& only() {
    EXPECT_EQ(played.size(), 1u);
    return played.begin()->second;
  }
};

TEST(SynthesisedSounds, EveryClipIsAudibleRepeatableAndTheDroneLoopsWithoutAClick) {
  for (const std::string& name : synthesisedClipNames()) {
    AudioClip a = synthesiseClip(name), b = synthesiseClip(name);
    ASSERT_FALSE(a.samples.empty()) << name;
    EXPECT_EQ(a.samples, b.samples) << name << " should sound the same every run";
    EXPECT_EQ(a.sampleRate, kSynthRate) << name;
    int peak = 0;
    for (int16_t s : a.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << name << " is nearly silent";
    if (name == "engine") {
      // The step from the last sample back to the first is no bigger than the steps
      // inside the clip.
      int maxStep = 0;
      for (size_t i = 1; i < a.samples.size(); ++i)
        maxStep = std::max(maxStep, std::abs(a.samples[i] - a.samples[i - 1]));
      EXPECT_LE(std::abs(a.samples.front() - a.samples.back()), maxStep) << "the loop clicks";
    }
  }
  EXPECT_TRUE(synthesiseClip("no_such_sound").samples.empty());
}

TEST(AudioSources, TheDroneLoopsAtItsPitchAndAShotEndsOnItsOwn) {
  Rig rig;
  AudioSource* drone = rig.source("engine", {}, true);
  AudioSource* gun = rig.source("gun", {}, false);
  ASSERT_NE(drone->clip, nullptr);
  ASSERT_NE(gun->clip, nullptr);
  double gunLength = gun->clip->length();
  ASSERT_LT(gunLength, 1.0);

  drone->setPitch(1.25f);
  rig.run(1.0);
  EXPECT_FALSE(gun->isPlaying()) << "a one-off shot stops at its end";
  EXPECT_TRUE(drone->isPlaying());
  // One second at pitch 1.25 is 1.25 s into the drone's clip.
  EXPECT_NEAR(drone->time(), std::fmod(1.25, drone->clip->length()), 0.05);
  rig.run(3.0);
  EXPECT_TRUE(drone->isPlaying()) << "the drone keeps going past its clip's end";

  bool sawDrone = false;
  for (auto& [h, v] : rig.played) {
    if (v.clip == drone->clip) {
      sawDrone = true;
      EXPECT_FLOAT_EQ(v.mix.pitch, 1.25f);
      EXPECT_TRUE(v.mix.loop);
      EXPECT_FALSE(v.stopped);
    } else {
      EXPECT_TRUE(v.stopped) << "the gun's voice was not stopped";
    }
  }
  EXPECT_TRUE(sawDrone);

  drone->stop();
  rig.run(0.1);
  EXPECT_FALSE(drone->isPlaying());
}

TEST(AudioListener, SoundComesFromWhereItIsSeenFromTheEnabledListener) {
  Rig rig;
  AudioSource* right = rig.source("engine", {50, 0, 0}, true, 1.0f);
  right->minDistance = 10;
  rig.run(0.1);
  const VoiceMix& heard = rig.only().mix;
  EXPECT_GT(heard.direction.x, 0.9f) << "the sound should be on the right";
  EXPECT_NEAR(heard.gain, right->volume * 10.0f / 50.0f, 1e-3f) << "inverse distance from minDistance";

  // A second listener turned round (the other camera of the rig) takes over.
  Object* back = rig.engine.world().createObject("Back");
  back->setEulerAngles({0, 180, 0});
  back->addComponent<AudioListener>();
  rig.run(0.1);
  EXPECT_LT(rig.only().mix.direction.x, -0.9f) << "now the sound should be on the left";

  // Switched off, the first listener is heard from again.
  back->setActive(false);
  rig.run(0.1);
  EXPECT_GT(rig.only().mix.direction.x, 0.9f);
}

TEST(AudioSystem, PlayAtAPointIsHeardFromThereAndLogged) {
  Rig rig;
  rig.engine.audio().playClipAtPoint(rig.clip("explosion"), {0, 0, 100}, 0.8f);
  rig.run(0.05);
  const auto& plays = rig.engine.audio().plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "explosion");
  EXPECT_EQ(plays[0].kind, AudioPlayKind::Point);
  const VoiceMix& m = rig.only().mix;
  EXPECT_GT(m.direction.z, 0.9f) << "ahead of the listener";
  EXPECT_NEAR(m.gain, 0.8f * rig.engine.audio().pointMinDistance / 100.0f, 1e-3f);
  rig.run(rig.clip("explosion")->length() + 0.1);
  EXPECT_EQ(rig.engine.audio().voiceCount(), 0u);
}

}  // namespace
}  // namespace wf
