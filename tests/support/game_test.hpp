#pragma once
// The fixture the game's tests share: an engine started as every run starts (every
// component type registered, app/boot), a fresh one for each row of a table, and the
// helpers that build objects and run frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/vec3.hpp"

namespace wf {
class ComponentRegistry;
class Engine;
class Object;
}  // namespace wf

namespace wf::test {

void expectNear(Vec3 a, Vec3 b, float tolerance);

class GameTest : public ::testing::Test {
 protected:
  /// `registerOwn` adds the fixture's own component types (probes, hooks) to every engine.
  explicit GameTest(std::function<void(ComponentRegistry&)> registerOwn = {});
  ~GameTest() override;

  /// A fresh engine with an empty world, for the next row of a table.
  void restart();
  Engine& engine() { return *engine_; }

  /// A new active object of the world at `position` (below `parent` when given).
  Object* object(const std::string& name, Vec3 position = {}, Object* parent = nullptr);
  Object* object(const std::string& name, Object* parent) { return object(name, {}, parent); }
  /// Loads templates given as a list of template objects.
  void templates(const nlohmann::json& list);
  Object* templ(const std::string& name);

  void frame(double seconds = 0.02, int guiPasses = 1);
  void frames(int n, double seconds = 0.02);
  double now();
  /// Live objects carrying the tag.
  int count(const std::string& tag);

 private:
  std::function<void(ComponentRegistry&)> registerOwn_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace wf::test
