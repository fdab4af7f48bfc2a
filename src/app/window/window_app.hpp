#pragma once
// `wingfire` with no sub-command: the game in a window. The engine runs the same frames
// as in the sim, timed by the clock, with input from SDL, OpenGL drawing and OpenAL
// sound.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace wf {

struct WindowOptions {
  std::filesystem::path dataDir;
  std::optional<std::filesystem::path> saveDir;  // default: $XDG_DATA_HOME/wingfire
  int scene = 0;
  std::filesystem::path sceneFile;          // instead of `scene`
  std::optional<std::pair<int, int>> size;  // width, height; default: the player's setting
  bool fullscreen = false;                  // for this run, whatever the setting says
  bool stats = false;                       // frames per second on screen and in the title, a summary on exit
  std::filesystem::path inputFile;          // scripted input, as the sim reads it (docs/sim.md)
  std::string screenshot;                   // write a PNG after `after` seconds, then exit
  double after = 1.0;
  /// > 0: every frame is 1/fixedFps seconds of game time, and `after`, `quitAfter` and
  /// the input script's times count it (tests and recordings that must not depend on the
  /// machine's speed); 0: frame times from the clock, as players get.
  double fixedFps = 0;
  double quitAfter = 0;      // > 0: close after that many seconds (measuring)
  int stressJets = 0;        // extra copies of the scene's first jet, for measuring
  bool gles = false;         // OpenGL ES 3.0 context instead of desktop GL 3.3 core
  uint64_t seed = 0;         // 0: from the clock
  std::string ads = "fill";  // the house network's fill: none, fill, fail or flaky
  bool adPacing = true;      // paced interstitials, the game held still and silent under cards
  std::string analytics;     // empty: the default file; "none": no file
  /// Every log line on the terminal, not only the warnings (all are in the log file).
  bool verbose = false;
  /// Attract mode: the autopilot plays the battle; the saved progress is left alone (an
  /// in-memory store unless `saveDir` is given).
  bool demo = false;
  /// With the demo: a newcomer at the keyboard flies what the autopilot means.
  bool novice = false;
};

/// Runs the window until it is closed; returns the exit status (2: no display, bad
/// data, no OpenGL).
int runWindow(const WindowOptions& options);

/// Where the preference store lives by default: $XDG_DATA_HOME/wingfire, else
/// ~/.local/share/wingfire; none without a usable home (no HOME, no absolute
/// XDG_DATA_HOME), and the store is kept in memory.
std::optional<std::filesystem::path> defaultSaveDir();
/// The log file: $XDG_STATE_HOME/wingfire/log.txt, else ~/.local/state/wingfire/log.txt;
/// none without a usable home.
std::optional<std::filesystem::path> defaultLogFile();
/// Where the analytics events go by default: $XDG_STATE_HOME/wingfire/analytics.jsonl,
/// else ~/.local/state/wingfire/analytics.jsonl; none without a usable home.
std::optional<std::filesystem::path> defaultAnalyticsFile();

}  // namespace wf
