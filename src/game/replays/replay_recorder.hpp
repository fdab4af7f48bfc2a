#pragma once
// Records battles as they are played: a battle begins when its scene is entered and ends
// when the scene is left or the run ends. Between frames it takes every input event fed
// to the engine (below the devices' bindings, as components read it); when the battle
// begins it notes the state the replay will start from. It only reads: no random number
// is drawn and no frame changes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/handle.hpp"
#include "replays/replay.hpp"
#include "replays/replay_check.hpp"

namespace wf {

class Engine;
class GameManager;
class LevelController;
class Object;
class SkirmishManager;
class UIManager;

class ReplayRecorder {
 public:
  struct Setup {
    std::string build;
    uint64_t seed = 1;
    std::string ads = "none";
    bool adPacing = false;
    bool novice = false;
    int guiPasses = 1;
    bool hover = false;
    /// Records every scene entered (the sim's --record), not only the battle and the skirmish.
    bool anyScene = false;
    /// Stops after the first battle (the sim's --record writes one file).
    bool firstOnly = false;
    /// The file of a scene opened by path (index -1), which the replay opens again.
    std::string sceneFile;
  };
  using Finished = std::function<void(Replay&&)>;

  /// Hooks into the engine's scene entry and input; `finished` gets each battle recorded.
  ReplayRecorder(Engine& engine, Setup setup, Finished finished);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// Just before the engine runs a frame of `frameUs`: the input fed since the last frame
  /// belongs to it.
  void beforeFrame(int64_t frameUs);
  /// Just after: the frame's check, how the battle stands, and a battle that ended.
  void afterFrame();
  /// The run ends: the battle being recorded is handed over as it stands.
  void finish();
  bool recording() const { return active_.has_value(); }

  /// The scenes whose visits are battles that are recorded.
  static bool isBattleScene(int index) { return index == 2 || index == 3; }

 private:
  struct Battle {
    Replay replay;
    ReplayBase base;
    Ref<UIManager> screens;
    Ref<SkirmishManager> skirmish;
    Ref<LevelController> level;
    bool sawPlayer = false;
    bool looked = false;
  };
  void sceneEntering(int index);
  void watch(Battle& b);
  void end(Battle& b);

  Engine& engine_;
  Setup setup_;
  Finished finished_;
  std::optional<Battle> active_, next_;
  bool inFrame_ = false, ending_ = false, done_ = false;
  std::vector<InputEvent> pending_;
};

/// The build that makes a replay: a hash of the program's own file and of the data
/// folder's scenes and templates, so a replay is never played by code or data that would
/// play it differently.
std::string buildId(const std::filesystem::path& dataDir);

/// "2027-01-04T03:20:11Z", now.
std::string utcNow();

}  // namespace wf
