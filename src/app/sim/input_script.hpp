#pragma once
// Scripted input for headless runs: timed actions read from a JSON file and fed to the
// engine's input before the frame they belong to. docs/sim.md gives the format.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/vec2.hpp"
#include "core/vec3.hpp"

namespace wf {

class Engine;

class InputScript {
 public:
  /// Reads and checks a script; throws DataError with the file and the event's index.
  static InputScript load(const std::filesystem::path& file);
  static InputScript parse(const std::string& label, const nlohmann::json& doc);

  /// Feeds every action due before frame `frame` (1-based) starting at real time `t`.
  void feed(Engine& engine, uint64_t frame, double t);
  bool empty() const { return actions_.empty(); }

 private:
  enum class Kind { Touch, Axis, Key, Acceleration, Button, Activate };
  struct Action {
    // When: a frame number (1-based), or a time in seconds; exactly one is set.
    int64_t frame = -1;
    double time = -1;
    Kind kind = Kind::Key;
    int touchId = 0;
    std::string phase;  // began, moved, ended, cancelled
    Vec2 position;
    std::string name;  // axis, key, or the path of a button or object
    float value = 0;
    bool down = false;
    bool hold = false;  // a button event with "down": a hold begins or ends, else a click
    Vec3 acceleration;
    bool done = false;
  };
  std::vector<Action> actions_;
};

}  // namespace wf
