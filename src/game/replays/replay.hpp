#pragma once
// A recorded battle: where it began (the header: the build, the scene, the saved values
// it read, the random source, the clocks and the input as they stood) and, frame by
// frame, the frame time and the input fed before it, with a one-byte check of the state
// after it. Re-running the frames from the header gives the same battle; docs/replays.md
// gives the file's layout.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_event.hpp"
#include "engine/time/time.hpp"

namespace wf {

/// The layout of the file; a replay of another layout is refused.
constexpr uint32_t kReplayFormat = 1;

/// A file that cannot be read as a replay: one line naming it and what is wrong.
struct ReplayError {
  std::string message;
};

struct ReplayHeader {
  // ---- what the battle is -----------------------------------------------------------------
  std::string build;         // the build that recorded it (buildId()); another build's is refused
  int scene = -1;            // the scene index (2 a battle, 3 the skirmish); -1 with sceneFile
  std::string sceneFile;     // a scene file opened by path (the sim's --scene-file), else empty
  int level = -1, jet = -1;  // as the store said when the battle began
  std::string startedAt;     // UTC, "2027-01-04T03:20:11Z"
  /// Every saved value when the battle began: the level, the jet, the settings, the
  /// difficulty, the progress the battle reads.
  std::vector<std::pair<std::string, int32_t>> prefs;
  // ---- the state it began from ------------------------------------------------------------
  uint64_t seed = 1;  // the run's seed (for the record; the state below is what counts)
  Random::State random{{1, 0, 0, 0}};
  uint64_t effectSeed = 0;
  Time::Saved time;
  Input::Snapshot input;
  /// Entered by a load inside a frame (the menu's Play, Restart, Next): the frame ended
  /// with the UI's layout of the new scene, which the playback repeats after opening it.
  bool enteredByLoad = false;
  int guiPasses = 1;         // 2 in the window
  bool hover = false;        // the window's mouse pointer hovers the UI (it follows Input's pointer)
  std::string ads = "none";  // the house network's fill
  bool adPacing = false;     // and its manners (--ad-pacing)
  /// The objects kept across scenes when it began (roots' names, in order): an
  /// advertising manager the menu made is made again before the scene.
  std::vector<std::string> persistent;
  /// The autopilot flew it: "before" (already there when the battle began), "after"
  /// (attached once the first scene was open, as the sim and --demo do), or empty.
  std::string autopilot;
  bool novice = false;  // a newcomer at the keyboard flew for the autopilot (--novice)
  // ---- how it went (written at the end) -------------------------------------------------
  std::string result = "left";  // "won", "lost" or "left" (the scene was left or the run ended)
  double seconds = 0;           // game time from the start to the end
  uint64_t frames = 0;
  int score = 0;        // the skirmish's score, the kills in a battle
  std::string endHash;  // replayDigest() after the last frame
  /// The frame (from 1) after which each checkpoint beyond the first had opened.
  std::vector<uint64_t> checkpoints;
  uint64_t deathFrame = 0;  // the frame the player's jet was destroyed in, 0 if never
  /// Retried from a checkpoint after this many frames (0: never): what the failed attempt
  /// saved first stays, so the end hash leaves out the saved values and the analytics.
  uint64_t retriedAt = 0;
};

struct ReplayFrame {
  int64_t us = 0;                           // the frame time given to the engine
  uint8_t check = 0;                        // replayCheck() after the frame
  uint32_t firstEvent = 0, eventCount = 0;  // its input, in Replay::events
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;
  std::vector<InputEvent> events;  // every frame's input, in order

  /// The file's bytes. Throws ReplayError when it would break a reader's limit.
  std::string encode() const;
  /// Reads a file's bytes; throws ReplayError naming `label` (the file) on anything that
  /// is not a whole replay of this format within the limits.
  static Replay decode(const std::string& bytes, const std::string& label);
  /// Reads only the header (the replays page's list). Throws as decode does.
  static ReplayHeader decodeHeader(const std::string& bytes, const std::string& label);
  static Replay load(const std::filesystem::path& file);
};

/// Limits a reader holds every file to.
constexpr size_t kReplayMaxFileBytes = 4u << 20;
constexpr size_t kReplayMaxFrameBytes = 16u << 20;  // the frames once inflated
constexpr size_t kReplayMaxHeaderBytes = 1u << 20;
constexpr size_t kReplayMaxEventsPerFrame = 4096;
constexpr size_t kReplayMaxNames = 4096;
constexpr size_t kReplayMaxNameBytes = 512;

}  // namespace wf
