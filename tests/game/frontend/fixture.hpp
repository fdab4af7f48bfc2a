#pragma once
// The game's own data with every component registered, a scene opened by index, frames
// at 60 a second, and short ways to reach objects, press buttons and read the reports.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/boot/boot.hpp"
#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace wf::test {

inline EngineConfig gameConfig(std::optional<std::filesystem::path> saveDir = std::nullopt) {
  EngineConfig c;
  c.dataDir = WINGFIRE_DATA_DIR;
  c.saveDir = std::move(saveDir);
  return c;
}

class GameDataTest : public ::testing::Test {
 protected:
  explicit GameDataTest(EngineConfig config = gameConfig()) : engine(std::move(config)) {
    registerEveryComponent(engine);
    engine.loadData();
  }

  void open(int scene) { engine.openScene(engine.sceneFile(scene), scene); }
  /// Puts a scene of these root objects (JSON, the data format) into the world.
  void openObjects(const nlohmann::json& objects) {
    SceneData scene =
        buildScene("test.json", {{"objects", objects}}, engine.registry(), engine.templates(), &engine.assets());
    engine.world().adoptScene(std::move(scene.roots));
  }
  void frame() { engine.runFrameMicros(kFrameUs); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  /// Frames for `s` seconds of real time at 60 frames a second.
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

  Object* find(const std::string& path) { return engine.world().find(path); }
  Object& at(const std::string& path) {
    Object* o = find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  template <class T>
  T& get(const std::string& path) {
    T* c = at(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  bool shown(const std::string& path) {
    Object* o = find(path);
    return o && o->activeInHierarchy();
  }
  std::string textOf(const std::string& path) { return get<Text>(path).text(); }
  bool interactable(const std::string& path) { return get<Button>(path).interactable(); }
  /// Clicks a button as a player would (it must be shown and interactable), in a frame.
  void press(const std::string& path) {
    engine.ui().queuePress(path, UiSystem::PressKind::Click);
    frame();
  }
  /// A key pressed and let go (two frames).
  void key(const char* name) {
    engine.input().setKey(name, true);
    frame();
    engine.input().setKey(name, false);
    frame();
  }

  int pref(const std::string& key) { return engine.prefs().getInt(key, -1); }
  /// The analytics events so far as "event/parameter/value".
  std::vector<std::string> reports() const {
    std::vector<std::string> out;
    for (const auto& e : const_cast<Engine&>(engine).analytics().events())
      out.push_back(e.name + "/" + e.parameter + "/" + e.value);
    return out;
  }

  static constexpr int64_t kFrameUs = 16667;
  Engine engine;
};

}  // namespace wf::test
