/*
 * Tests describe a scene with the JSON helpers, hand it to open, then drive it through the touch
 * and key helpers, which run the frames themselves, so the results can be checked as soon as a
 * helper returns. Component types must be in the registry before a scene naming them is built,
 * which the test base does in its constructor. Probes find the journal through one static pointer
 * that the base sets and clears, so only one such test object can be in use at a time.
 */
#pragma once
// A bare engine with the engine's components registered, a canvas scene built from
// JSON, pointers fed in GUI pixels (origin top left), and a probe that writes every
// pointer notification it gets into a journal.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/loader.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/register_engine.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace wf {
// Lives in the same namespace as Rect so that GoogleTest finds it by argument-dependent lookup and
// prints the numbers in a failed comparison.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "[" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "]";
}
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "[" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << "]";
}
}  // namespace wf

namespace wf::test {

using json = nlohmann::json;

/// Writes "Name.enter", "Name.down", ... for every notification its object gets.
class PointerProbe : public Component, public PointerHandler {
 public:
  // Static because probes are created from scene data, where no test can hand them a journal.
  // Sharing one list also keeps the order of notifications across objects.
  static std::vector<std::string>* journal;
  static void describe(TypeBuilder& t) { t.name("PointerProbe"); }
  void onPointerEnter(const PointerEvent&) override { note("enter"); }
  void onPointerExit(const PointerEvent&) override { note("exit"); }
  void onPointerDown(const PointerEvent&) override { note("down"); }
  void onPointerUp(const PointerEvent&) override { note("up"); }
  void onPointerClick(const PointerEvent&) override { note("click"); }

 private:
  void note(const char* what) {
    if (journal) journal->push_back(object().name() + "." + what);
  }
};
// Inline, so that several test files can include this header and still share a single definition.
inline std::vector<std::string>* PointerProbe::journal = nullptr;

/// Operations for data to call: each writes what it got.
class Recorder : public Component {
 public:
  static void describe(TypeBuilder& t) {
    t.name("Recorder");
    // The string is the name that scene data uses to call the operation, so renaming it here
    // breaks data that refers to it.
    t.operation("Ping", &Recorder::Ping);
    t.operation("selectLevel", &Recorder::selectLevel);
    t.operation("SetVolume", &Recorder::SetVolume);
    t.operation("Rename", &Recorder::Rename);
    t.operation("Toggle", &Recorder::Toggle);
  }
  void Ping() { calls.push_back("Ping"); }
  void selectLevel(int level) { calls.push_back("selectLevel " + std::to_string(level)); }
  // Keeps four characters of the six-decimal text, cut and not rounded: 0.5 is recorded as
  // "SetVolume 0.50" and 0.999 as "SetVolume 0.99".
  void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v).substr(0, 4)); }
  void Rename(const std::string& s) { calls.push_back("Rename " + s); }
  void Toggle(bool on) { calls.push_back(std::string("Toggle ") + (on ? "on" : "off")); }
  std::vector<std::string> calls;
};

inline json rectAt(json anchors, json offset, json size) {
  // Pairs that start with a string become a JSON object, while number pairs such as {0, 0} passed
  // in by callers become arrays.
  return {{"type", "RectTransform"}, {"anchors", anchors}, {"offset", offset}, {"size", size}};
}
/// A button at a rectangle (GUI pixels on a 1280x720 canvas) with an image and a probe.
inline json buttonEntry(const std::string& name, float x, float y, float w, float h, json extra = json::object()) {
  json button = {{"type", "Button"}};
  // Keys in extra are merged into the Button component itself and replace any of the same name;
  // they do not touch the image or the probe.
  button.update(extra);
  return {{"name", name},
          {"components",
           json::array({rectAt({0, 0}, {x, y}, {w, h}), {{"type", "Image"}}, button, {{"type", "PointerProbe"}}})}};
}
// The object is always named "Canvas", so a scene with a second one should rename the entry before
// opening it, or paths become ambiguous.
inline json canvasEntry(json children, json canvas = json::object()) {
  json c = {{"type", "Canvas"}};
  c.update(canvas);
  return {{"name", "Canvas"}, {"components", json::array({c})}, {"children", children}};
}

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    registerEngineComponents(engine.registry());
    engine.registry().add<PointerProbe>();
    engine.registry().add<Recorder>();
    PointerProbe::journal = &journal;
  }
  // The journal is declared after the engine and so is destroyed before it. Clearing the pointer
  // first keeps a probe notified during the engine's teardown from writing into a dead vector.
  ~UiTest() override { PointerProbe::journal = nullptr; }

  /// Puts a scene of these root objects into the world (throws DataError when refused).
  void open(json objects) {
    // The scene is built completely before the world adopts it, so refused data throws before
    // adoptScene is reached.
    SceneData scene =
        buildScene("test.json", {{"objects", objects}}, engine.registry(), engine.templates(), &engine.assets());
    engine.world().adoptScene(std::move(scene.roots));
  }
  void screen(int w, int h) { engine.input().setScreenSize(w, h); }
  void frame() { engine.runFrame(1.0 / 60.0); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // Takes a path from a root, such as "Canvas/Failed", and also finds inactive objects. The object
  // must exist.
  Object& at(const std::string& path) {
    Object* o = engine.world().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  template <class T>
  T& get(const std::string& path) {
    T* c = at(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  // An object without a screen rectangle gives a width and height of -1, which no real layout is
  // expected to match, so a comparison fails visibly.
  Rect rect(const std::string& path) { return engine.ui().screenRectOf(at(path)).value_or(Rect{-1, -1, -1, -1}); }

  // Touches in GUI pixels; each runs a frame.
  Vec2 toScreen(Vec2 gui) { return {gui.x, static_cast<float>(engine.input().screenHeight()) - gui.y}; }
  void down(Vec2 p, int id = 0) {
    // Input counts y from the bottom: on a screen 720 high, GUI y 300 is passed on as 420. The
    // screen size must therefore be set before any touch.
    engine.input().touchDown(id, toScreen(p));
    frame();
  }
  void move(Vec2 p, int id = 0) {
    engine.input().touchMove(id, toScreen(p));
    frame();
  }
  void up(Vec2 p, int id = 0) {
    engine.input().touchUp(id, toScreen(p));
    frame();
  }
  // Takes two frames, one for the press and one for the release. Use different ids for touches
  // that overlap.
  void tap(Vec2 p, int id = 0) {
    down(p, id);
    up(p, id);
  }
  void key(const char* name) {
    engine.input().setKey(name, true);
    frame();
    engine.input().setKey(name, false);
    frame();
  }

  Engine engine;
  std::vector<std::string> journal;
};

}  // namespace wf::test
