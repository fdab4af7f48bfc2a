#pragma once
// A bare engine with every game component registered, and a pilot put together in
// code: a flight model without a body (so the jet stays where the test puts it), a
// rack with one gun that fires on every request and counts its shots in its ammo, and
// the pilot attacking "Player".
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "enemies/ai_controller.hpp"
#include "enemies/ai_look.hpp"
#include "enemies/battle_center.hpp"
#include "enemies/spawners.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "flight/flight_system.hpp"
#include "support/game_test.hpp"

namespace wf::test {

inline constexpr int kFullAmmo = 1000000;

/// Asks for its victim's destruction in the next physics step, before any frame update
/// sees it: the victim is dying, and still there, for the rest of that frame.
class DestroyInStep : public Component {
 public:
  Ref<Object> victim;
  template <class B>
  static void describe(B& t) {
    t.name("DestroyInStep");
  }
  void fixedUpdate() override {
    if (Object* v = victim.get(); v && !v->destroyPending()) world().destroy(v);
  }
};

class EnemyTest : public GameTest {
 protected:
  EnemyTest() : GameTest([](ComponentRegistry& r) { r.add<DestroyInStep>(); }) {}

  /// A fresh engine with an empty world, for the next row of a table.
  void restart() {
    flight = nullptr;
    launcher = nullptr;
    GameTest::restart();
  }
  Object* tagged(const std::string& tag, Vec3 position) {
    Object* o = object(tag, position);
    o->setTag(tag);
    return o;
  }

  /// A gun child that fires on every request (no rate gate) and never runs dry.
  WeaponLauncher* gun(Object* owner) {
    auto* l = object("Gun", {}, owner)->addComponent<WeaponLauncher>();
    l->fireInterval = -1;
    l->ammo = l->clipSize = kFullAmmo;
    return l;
  }

  /// A pilot at `position` with its nose turned by `euler`; the rack is made after its
  /// guns so it finds them.
  AIController* pilot(Vec3 position = {0, 100, 0}, Vec3 euler = {}, int guns = 1) {
    Object* o = object("Pilot", position);
    o->setRotation(Quat::euler(euler));
    flight = o->addComponent<FlightSystem>();
    launcher = nullptr;
    for (int i = 0; i < guns; ++i) {
      WeaponLauncher* l = gun(o);
      if (!launcher) launcher = l;
    }
    o->addComponent<WeaponController>();
    auto* ai = o->addComponent<AIController>();
    ai->targetTags = {"Player"};
    return ai;
  }
  /// Shots the pilot's first gun has fired.
  int shots() const { return launcher ? kFullAmmo - launcher->ammo : 0; }

  /// A private field of a component as the registry writes it (what --watch shows).
  static nlohmann::json field(const Component& c, const std::string& name) {
    for (const auto& f : c.type().fields)
      if (f.name == name) {
        nlohmann::json value;
        f.write(c, value);
        return value;
      }
    ADD_FAILURE() << c.type().name << " has no field " << name;
    return nullptr;
  }

  /// Destroys `victim` in the next frame's physics step.
  void destroyInNextStep(Object* victim) { object("Destroyer")->addComponent<DestroyInStep>()->victim = victim->ref(); }

  FlightSystem* flight = nullptr;
  WeaponLauncher* launcher = nullptr;
};

}  // namespace wf::test
