#pragma once
// A bare engine with every game component registered, and helpers that put jets,
// cameras and rigs together in code.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "flight/battle_links.hpp"
#include "flight/flight_system.hpp"
#include "support/game_test.hpp"

namespace wf::test {

/// Angle of a reading in [0, 360) as a signed angle in (-180, 180].
inline float signedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

/// The battle screens as flight sees them, and nothing more.
class FakeScreens : public Component, public BattleScreens {
 public:
  Ref<Object> activeCamera, reloadIndicator;
  template <class B>
  static void describe(B& t) {
    t.name("FakeScreens");
  }
  void setActiveCamera(Object* camera) override { activeCamera = Ref<Object>(camera); }
  Object* activeCameraObject() const override { return activeCamera.get(); }
  Object* reloadIndicatorObject() const override { return reloadIndicator.get(); }
};

class FlightTest : public GameTest {
 protected:
  FlightTest() : GameTest([](ComponentRegistry& r) { r.add<FakeScreens>(); }) {}

  /// A jet with a weightless body and a flight model at `position`, turned by `euler`.
  FlightSystem* jet(Vec3 position = {0, 100, 0}, Vec3 euler = {}) {
    Object* o = object("Jet");
    o->setPosition(position);
    o->setRotation(Quat::euler(euler));
    o->addComponent<Rigidbody>()->setUseGravity(false);
    return o->addComponent<FlightSystem>();
  }
};

}  // namespace wf::test
