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

  /// The recorder of `engine`'s run, if it has one (the retry button asks it).
  static ReplayRecorder* of(Engine& engine);
  /// A checkpoint beyond the first has been reached in the battle being recorded.
  bool canRetry() const { return active_ && !active_->replay.header.checkpoints.empty(); }
  /// Asked by the failure screen's button; carried out by the run after the frame.
  void requestRetry() { retryRequested_ = canRetry(); }
  /// When a retry was asked for: the battle up to the last checkpoint reached (its
  /// header and frames), which the run plays again; the recording goes on from there as
  /// the same battle. Until `resimulated`, what the playback feeds is not recorded.
  struct Retry {
    Replay upTo;
  };
  std::optional<Retry> takeRetry();
  void resimulated(Object* retryButton, const ReplayBase& base);

  /// The scenes whose visits are battles that are recorded.
  static bool isBattleScene(int index) { return index == 2 || index == 3; }

 private:
  struct Battle {
    Replay replay;
    ReplayBase base;
    Ref<UIManager> screens;
    Ref<SkirmishManager> skirmish;
    Ref<LevelController> level;
    Ref<GameManager> books;
    Ref<Object> retryButton;
    bool sawPlayer = false;
    bool looked = false;
  };
  void sceneEntering(int index);
  void watch(Battle& b);
  void end(Battle& b);
  void placeRetryButton(Battle& b);

  Engine& engine_;
  Setup setup_;
  Finished finished_;
  std::optional<Battle> active_, next_;
  bool inFrame_ = false, ending_ = false, done_ = false;
  bool retryRequested_ = false, resimulating_ = false;
  std::vector<InputEvent> pending_;
};

/// The build that makes a replay: a hash of the program's own file and of the data
/// folder's scenes and templates, so a replay is never played by code or data that would
/// play it differently.
std::string buildId(const std::filesystem::path& dataDir);

/// Puts the failure screen's hidden retry button in a battle (the recorder and the
/// playback both do, before the first frame, so both count the same objects).
Object* addRetryButton(Engine& engine);

/// "2027-01-04T03:20:11Z", now.
std::string utcNow();

}  // namespace wf
