#pragma once
// `wingfire sim`: runs a scene headless at a fixed frame rate with a seeded random
// source and scripted input, and writes a JSON report. docs/sim.md documents it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace wf {

class ComponentRegistry;

struct SimOptions {
  std::filesystem::path dataDir;
  std::optional<int> scene;
  std::filesystem::path sceneFile;
  std::optional<long> frames;
  std::optional<double> seconds;
  double fps = 60.0;
  uint64_t seed = 1;
  std::optional<std::filesystem::path> saveDir;
  std::filesystem::path inputFile;
  /// Writes the replay of the run's first scene (a battle, or any scene) to this file.
  std::filesystem::path recordFile;
  /// Plays this replay instead of a scene: its report, and a line on whether it matched.
  std::filesystem::path replayFile;
  std::vector<std::string> watches;
  std::string report = "-";
  std::vector<std::pair<std::string, int32_t>> prefs;
  std::string ads = "none";        // the house network's fill: none, fill, fail or flaky
  bool adPacing = false;           // the house network's manners (paced interstitials, held under cards)
  std::string analytics = "none";  // a file the events are also appended to, or none
  bool soundLog = false;           // the report's `sound` section: plays and stillness (sound_log.hpp)
  bool guiTrace = false;
  bool uiTrace = false;
  /// The screen size the GUI, the cameras and touch positions work in.
  int width = 1280, height = 720;
  bool wallClock = false;
  /// Plays the player's jet with the autopilot (Next after a win, Restart after a loss);
  /// with `battles` above 0 the run ends once that many battles have ended.
  bool autopilot = false;
  int battles = 0;
  /// With the autopilot: a newcomer at the keyboard flies what the autopilot means
  /// (NovicePlayer).
  bool novice = false;
  /// Above 0: every this many seconds of the run the report's `samples` notes the
  /// objects in the world, the heap in use, the process's resident memory and the length
  /// of the sound system's log of plays (a soak's flat line).
  double sampleEvery = 0;
  /// Prints the order of one frame (stage, type, callbacks) instead of running: of every
  /// registered type, or with a scene of the types in that scene.
  bool frameOrder = false;
  /// Prints what each field of the registered types means (Markdown) instead of running:
  /// of every type, or with `describeType` of that one.
  bool describe = false;
  std::string describeType;
  /// Registers component types beyond the game's (tests and tools that run the sim
  /// in-process with their own components).
  std::function<void(ComponentRegistry&)> registerComponents;
};

/// Runs the sim. Returns the process exit status: 0 when the run completed, 1 when its
/// report could not be written, 2 for bad data or arguments (the message goes to stderr).
int runSim(const SimOptions& options);

/// The report of a finished run (also used by tests that drive an Engine directly).
class Engine;
class Watch;
nlohmann::json makeReport(Engine& engine, uint64_t frames,
                          const std::vector<std::pair<std::string, nlohmann::json>>& watched);

}  // namespace wf
