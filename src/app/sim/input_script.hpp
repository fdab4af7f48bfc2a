#pragma once
// Scripted input for headless runs: timed actions read from a JSON file and fed to the
// engine's input before the frame they belong to. docs/sim.md gives the format. The
// actions are kept sorted by when they are due and fed from a cursor, so a long script
// costs each frame only what that frame is fed.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/vec2.hpp"
#include "core/vec3.hpp"

namespace wf {

class Engine;

/// What a script's `button` and `activate` events do (also fed back by replays): a
/// press of the UI button at `path` (mode 0 a click, 1 held down, 2 let go), and an
/// object switched on or off.
void pressButton(Engine& engine, const std::string& path, int mode);
void activateObject(Engine& engine, const std::string& path, bool active);

class InputScript {
 public:
  /// Reads and checks a script; throws DataError with the file and the event's index.
  static InputScript load(const std::filesystem::path& file);
  static InputScript parse(const std::string& label, const nlohmann::json& doc);

  /// The most actions a script may hold once its drags are spread over their frames.
  static constexpr size_t kMaxActions = 1'000'000;
  /// The longest drag, in frames (half an hour at 60 frames per second).
  static constexpr long kMaxDragFrames = 100'000;

  /// Feeds every action due before frame `frame` (1-based) starting at real time `t`.
  /// Frames are fed in increasing order; an action whose frame was skipped is dropped.
  void feed(Engine& engine, uint64_t frame, double t);
  bool empty() const { return byFrame_.empty() && byTime_.empty(); }

 private:
  enum class Kind { Touch, Axis, Key, Acceleration, Button, Activate };
  enum class Phase { Began, Moved, Ended, Cancelled };
  struct Action {
    // When: a frame number (1-based), or a time in seconds; exactly one is set.
    int64_t frame = -1;
    double time = -1;
    size_t order = 0;  // place in the script: actions due together are fed in this order
    Kind kind = Kind::Key;
    Phase phase = Phase::Began;
    int touchId = 0;
    Vec2 position;
    std::string name;  // axis, key, or the path of a button or object
    float value = 0;
    bool down = false;
    bool hold = false;  // a button event with "down": a hold begins or ends, else a click
    Vec3 acceleration;
  };
  /// Refuses the script (naming the event) when `actions` more would not fit.
  void roomFor(size_t actions, const std::string& label, size_t event) const;
  void add(Action a, const std::string& label, size_t event);
  void apply(Engine& engine, const Action& a) const;

  std::vector<Action> byFrame_, byTime_;  // each sorted by when it is due, then by order
  size_t nextFrame_ = 0, nextTime_ = 0;   // the first action not fed yet
};

}  // namespace wf
