#pragma once
// One thing fed to the game's input from outside a frame, as a value: what a replay
// records and feeds back. Most are `Input`'s own feeding calls; a scripted press of a UI
// button and an object switched on or off by a script are carried too, so a battle
// driven by an input script plays back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/vec2.hpp"
#include "core/vec3.hpp"

namespace wf {

struct InputEvent {
  enum class Kind : uint8_t {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,      // id, position
    Acceleration,     // vector
    Axis,             // name, value
    Key,              // name, on (down)
    Code,             // id (the InputCode)
    Pointer,          // on (present), position
    StickAxis,        // name, value, on (held)
    ScreenSize,       // id = width, code = height
    Press,            // name (button path), id: 0 click, 1 down, 2 up
    Activate,         // name (object path), on
    PointerMotion,    // position = the captured mouse's movement
    PointerCaptured,  // on
    DisplaySize,      // id = width, code = height
    TouchControls,    // on
  };
  static constexpr int kKinds = static_cast<int>(Kind::TouchControls) + 1;
  Kind kind = Kind::Key;
  int32_t id = 0;
  int32_t code = 0;
  Vec2 position;
  Vec3 vector;
  std::string name;
  float value = 0;
  bool on = false;

  bool operator==(const InputEvent&) const = default;

  static InputEvent at(Kind k, int32_t id = 0, Vec2 position = {}, bool on = false) {
    InputEvent e;
    e.kind = k;
    e.id = id;
    e.position = position;
    e.on = on;
    return e;
  }
  static InputEvent named(Kind k, std::string_view name, float value = 0, bool on = false, int32_t id = 0) {
    InputEvent e;
    e.kind = k;
    e.name = std::string(name);
    e.value = value;
    e.on = on;
    e.id = id;
    return e;
  }
};

}  // namespace wf
