#pragma once
// Plays a replay's frames into an engine, headless or in the window: the services and
// saved values it was recorded with, the state its battle began from, its scene, then
// frame by frame the recorded frame time and input, checking the state after each.
#include <cstdint>
#include <optional>
#include <string>

#include "replays/replay.hpp"
#include "replays/replay_check.hpp"

namespace wf {

class Autopilot;
class Engine;
class Object;
class ReplayRecorder;

class ReplayPlayback {
 public:
  /// Readies `engine` (its data loaded, nothing opened yet) to play `replay` from its
  /// first frame. Throws DataError when its scene cannot be opened.
  ReplayPlayback(Engine& engine, const Replay& replay) : ReplayPlayback(engine, replay, false) {}
  /// `inThisRun`: the battle is played again in the run that recorded it (a retry from a
  /// checkpoint): its services and kept objects are already there.
  ReplayPlayback(Engine& engine, const Replay& replay, bool inThisRun);
  ~ReplayPlayback();
  ReplayPlayback(const ReplayPlayback&) = delete;
  ReplayPlayback& operator=(const ReplayPlayback&) = delete;

  bool done() const { return played_ >= replay_.frames.size(); }
  uint64_t played() const { return played_; }
  uint64_t frames() const { return replay_.frames.size(); }
  /// Feeds the next frame's input and runs it (false once every frame has run).
  bool step();
  /// Feeds the next frame's input only (the window runs the frame itself, drawing it).
  const ReplayFrame* feedNext();
  /// After a frame fed by feedNext has run.
  void ranFed();

  /// The first frame (from 1) whose state differed from the recording's, if any.
  std::optional<uint64_t> firstMismatch() const { return mismatch_; }
  /// The digest of the state now (after the last frame it is compared with the header's).
  std::string digest();
  const Replay& replay() const { return replay_; }
  Autopilot* autopilot() const { return autopilot_; }
  Object* retryButton() const { return retryButton_; }
  const ReplayBase& base() const { return base_; }

 private:
  void enter();

  Engine& engine_;
  const Replay& replay_;
  ReplayBase base_;
  uint64_t played_ = 0;
  std::optional<uint64_t> mismatch_;
  Autopilot* autopilot_ = nullptr;
  Object* retryButton_ = nullptr;
  bool continuing_ = false;
};

/// Carries out a retry the failure screen asked the recorder for: this battle's input
/// played again in `engine` up to the last checkpoint reached, the player's from there.
/// False when none was asked for. An autopilot made afresh for it is written to `autopilot`.
bool retryFromCheckpoint(Engine& engine, ReplayRecorder& recorder, Autopilot** autopilot = nullptr);

/// "replay FILE was recorded by build X; this build is Y" when the builds differ, else empty.
std::string replayBuildMismatch(const Replay& replay, const std::string& label, const std::string& build);

}  // namespace wf
