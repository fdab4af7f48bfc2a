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
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "support/game_test.hpp"

namespace wf::test {

using json = nlohmann::json;

/// Runs a test's code inside the frame phases: `onUpdate` in the frame update (as the
/// player's controls fire), `onFixed` in the physics step.
class TestHook : public Component {
 public:
  std::function<void()> onUpdate, onFixed;
  template <class B>
  static void describe(B& t) {
    t.name("TestHook");
    t.stage(Stage::Weapons);  // with the launchers, before or after them as it was made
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

class CombatTest : public GameTest {
 protected:
  CombatTest()
      : GameTest([](ComponentRegistry& r) {
          r.add<TestHook>();
          r.add<DamageProbe>();
        }) {}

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
    if (Texture* t = engine().assets().find<Texture>(name)) return t;
    return engine().assets().add<Texture>(name, std::make_unique<Texture>(w, h));
  }
  AudioClip* clip(const std::string& name) { return engine().assets().find<AudioClip>(name); }
  /// Plays of a named clip since the start.
  int plays(const std::string& name) {
    int n = 0;
    for (const auto& p : engine().audio().plays()) n += p.clip == name;
    return n;
  }
  float now() { return static_cast<float>(GameTest::now()); }
};

}  // namespace wf::test
