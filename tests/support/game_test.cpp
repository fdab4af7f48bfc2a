/*
 * Runs tests against a real engine that can be replaced midway. Construction and restart share one
 * path: build the engine, register the app's components, then the fixture's own. The other helpers
 * forward to whichever engine is current.
 */
#include "support/game_test.hpp"

#include <nlohmann/json.hpp>

#include "app/boot/boot.hpp"
#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace wf::test {

void expectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

GameTest::GameTest(std::function<void(ComponentRegistry&)> registerOwn) : registerOwn_(std::move(registerOwn)) {
  restart();
}

// Defined here because unique_ptr needs the complete Engine type to delete it, and the header only
// forward-declares it.
GameTest::~GameTest() = default;

void GameTest::restart() {
  // Destroys the old engine first, so the fixture never holds two at once.
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  registerEveryComponent(*engine_);
  if (registerOwn_) registerOwn_(engine_->registry());
}

Object* GameTest::object(const std::string& name, Vec3 position, Object* parent) {
  Object* o = engine().world().createObject(name, parent);
  o->setPosition(position);
  return o;
}

void GameTest::templates(const nlohmann::json& list) {
  // Wraps the bare list as one document named test.json, with the list under its templates key.
  engine().templates().loadDocuments({{"test.json", {{"templates", list}}}}, engine().registry(), &engine().assets());
}

Object* GameTest::templ(const std::string& name) { return engine().templates().find(name); }

void GameTest::frame(double seconds, int guiPasses) { engine().runFrame(seconds, guiPasses); }

void GameTest::frames(int n, double seconds) {
  for (int i = 0; i < n; ++i) engine().runFrame(seconds);
}

double GameTest::now() { return engine().time().now(); }

int GameTest::count(const std::string& tag) { return static_cast<int>(engine().world().countWithTag(tag)); }

}  // namespace wf::test
