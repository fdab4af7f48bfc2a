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
#include "engine/register_engine.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "flight/battle_links.hpp"
#include "flight/flight_system.hpp"
#include "game/register_game.hpp"

namespace wf::test {

inline void expectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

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

class FlightTest : public ::testing::Test {
 protected:
  FlightTest() {
    registerEngineComponents(engine.registry());
    registerGameComponents(engine.registry());
    engine.registry().add<FakeScreens>();
  }

  Object* object(const std::string& name, Object* parent = nullptr) { return engine.world().createObject(name, parent); }

  /// A jet with a weightless body and a flight model at `position`, turned by `euler`.
  FlightSystem* jet(Vec3 position = {0, 100, 0}, Vec3 euler = {}) {
    Object* o = object("Jet");
    o->setPosition(position);
    o->setRotation(Quat::euler(euler));
    o->addComponent<Rigidbody>()->setUseGravity(false);
    return o->addComponent<FlightSystem>();
  }

  void frame(double seconds = 0.02) { engine.runFrame(seconds); }
  void frames(int n, double seconds = 0.02) {
    for (int i = 0; i < n; ++i) engine.runFrame(seconds);
  }

  Engine engine;
};

}  // namespace wf::test
