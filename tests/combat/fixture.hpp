#pragma once
// A bare engine with every game component registered, templates given as JSON, and
// helpers that put launchers, targets and projectiles together in code. Frames are
// 0.02 s by default, so each frame runs exactly one physics step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/damage.hpp"
#include "combat/damage_manager.hpp"
#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/log.hpp"
#include "engine/register_engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/register_game.hpp"

namespace wf::test {

using json = nlohmann::json;

inline void expectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

/// Runs a test's code inside the frame phases: `onUpdate` in the frame update (as the
/// player's controls fire), `onFixed` in the physics step.
class TestHook : public Component {
 public:
  std::function<void()> onUpdate, onFixed;
  template <class B>
  static void describe(B& t) {
    t.name("TestHook");
  }
  void update() override {
    if (onUpdate) onUpdate();
  }
  void fixedUpdate() override {
    if (onFixed) onFixed();
  }
};

/// Counts the "ApplyDamage" and "OnDead" messages its object receives.
class DamageProbe : public Component {
 public:
  std::vector<DamageInfo> hits;
  std::vector<Ref<Object>> deaths;
  /// Counts that outlive the object (a dead object is gone at the end of the frame).
  int* hitCount = nullptr;
  int* deathCount = nullptr;
  template <class B>
  static void describe(B& t) {
    t.name("DamageProbe");
    t.message(kApplyDamage, &DamageProbe::ApplyDamage);
    t.message(kOnDead, &DamageProbe::OnDead);
  }
  void ApplyDamage(const DamageInfo& info) {
    hits.push_back(info);
    if (hitCount) ++*hitCount;
  }
  void OnDead(const Ref<Object>& killer) {
    deaths.push_back(killer);
    if (deathCount) ++*deathCount;
  }
};

class CombatTest : public ::testing::Test {
 protected:
  CombatTest() {
    registerEngineComponents(engine.registry());
    registerGameComponents(engine.registry());
    engine.registry().add<TestHook>();
    engine.registry().add<DamageProbe>();
  }

  /// Loads templates (an array of template objects).
  void templates(const json& list) {
    engine.templates().loadDocuments({{"test.json", {{"templates", list}}}}, engine.registry(), &engine.assets());
  }
  Object* templ(const std::string& name) { return engine.templates().find(name); }

  Object* object(const std::string& name, Vec3 position = {}, Object* parent = nullptr) {
    Object* o = engine.world().createObject(name, parent);
    o->setPosition(position);
    return o;
  }

  /// A weightless body with a sphere collider, tagged, with hit points (0: none).
  Object* target(const std::string& name, Vec3 position, const std::string& tag = "Enemy", int hitPoints = 100,
                 float radius = 1.0f) {
    Object* o = object(name, position);
    o->setTag(tag);
    o->addComponent<Rigidbody>()->setUseGravity(false);
    o->addComponent<SphereCollider>()->radius = radius;
    if (hitPoints > 0) o->addComponent<DamageManager>()->hitPoints = hitPoints;
    return o;
  }

  /// A launcher on its own object at `position`, nose turned by `euler`, marked current.
  WeaponLauncher* launcher(Vec3 position = {}, Vec3 euler = {}, bool active = true) {
    Object* o = object("Launcher", position);
    o->setRotation(Quat::euler(euler));
    auto* l = o->addComponent<WeaponLauncher>();
    l->active = active;
    return l;
  }

  /// A camera at `position` looking along `euler`.
  Camera* camera(Vec3 position = {}, Vec3 euler = {}) {
    Object* o = object("Camera", position);
    o->setRotation(Quat::euler(euler));
    return o->addComponent<Camera>();
  }

  /// A hook whose update runs `f` once, in the next frame, then nothing.
  void inNextUpdate(std::function<void()> f) {
    auto* hook = object("Hook")->addComponent<TestHook>();
    hook->onUpdate = [hook, f, done = false]() mutable {
      if (done) return;
      done = true;
      f();
      hook->world().destroy(&hook->object());
    };
  }

  Texture* texture(const std::string& name, int w, int h) {
    if (Texture* t = engine.assets().find<Texture>(name)) return t;
    return engine.assets().add<Texture>(name, std::make_unique<Texture>(w, h));
  }
  AudioClip* clip(const std::string& name) { return engine.assets().find<AudioClip>(name); }
  /// Plays of a named clip since the start.
  int plays(const std::string& name) const {
    int n = 0;
    for (const auto& p : const_cast<Engine&>(engine).audio().plays()) n += p.clip == name;
    return n;
  }

  int count(const std::string& tag) { return static_cast<int>(engine.world().countWithTag(tag)); }
  float now() { return static_cast<float>(engine.time().now()); }
  void frame(double seconds = 0.02, int guiPasses = 1) { engine.runFrame(seconds, guiPasses); }
  void frames(int n, double seconds = 0.02) {
    for (int i = 0; i < n; ++i) engine.runFrame(seconds);
  }

  Engine engine;
};

}  // namespace wf::test
