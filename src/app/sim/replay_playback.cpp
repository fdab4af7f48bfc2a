#include "app/sim/replay_playback.hpp"

#include <algorithm>

#include "app/boot/boot.hpp"
#include "app/sim/input_script.hpp"
#include "app/sim/run_services.hpp"
#include "core/screen.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_system.hpp"
#include "mission/autopilot.hpp"
#include "mission/novice_player.hpp"
#include "replays/replay_recorder.hpp"
#include "services/ads_in_app_manager.hpp"

namespace wf {

namespace {
constexpr int kWarmUpFrames = 120;
}  // namespace

ReplayPlayback::ReplayPlayback(Engine& engine, const Replay& replay, bool inThisRun)
    : engine_(engine), replay_(replay), continuing_(inThisRun) {
  const ReplayHeader& h = replay_.header;
  if (inThisRun) {
    // The run's services and kept objects are already there: the saved values the
    // battle read and the scene, entered from the state it began in.
    for (auto& [k, v] : h.prefs)
      if (engine_.prefs().getInt(k, v ^ 1) != v) engine_.prefs().setInt(k, v);
    // An autopilot attached once the first scene was open runs after the scene's
    // components: it goes with the scene and a fresh one comes after it, as it did.
    Object* pilot = engine_.world().find("Autopilot");
    if (h.autopilot == "after" && pilot) engine_.world().releaseOnLoad(pilot);
    enter();
    if (h.autopilot == "after" && pilot) {
      autopilot_ = Autopilot::attach(engine_.world());
      if (h.novice) NovicePlayer::attach(*autopilot_);
    }
    return;
  }
  // In the order a run makes them: the services, the saved values, an autopilot already
  // there; then the scene, entered from the state the recording noted as it was entered.
  installAdNetwork(engine_, h.ads, h.adPacing);
  for (auto& [k, v] : h.prefs) engine_.prefs().setInt(k, v);
  if (h.autopilot == "before") {
    autopilot_ = Autopilot::attach(engine_.world());
    if (h.novice) NovicePlayer::attach(*autopilot_);
  }
  if (std::find(h.persistent.begin(), h.persistent.end(), "AdsManager") != h.persistent.end()) {
    // The menu's advertising manager, kept across scenes, is the run's: the battle's own
    // goes as it comes. The menu started its network, which had long been ready; a few
    // frames with no scene let it get there (the clocks and the random source are put
    // back as the scene is entered).
    Object* holder = engine_.world().createObject("AdsManager");
    holder->addComponent<AdsInAppManager>()->InitializeAdsSdk();
    for (int i = 0; i < kWarmUpFrames; ++i) engine_.runFrameMicros(16667, h.guiPasses);
  }
  enter();
  if (h.autopilot == "after") {
    autopilot_ = Autopilot::attach(engine_.world());
    if (h.novice) NovicePlayer::attach(*autopilot_);
  }
}

void ReplayPlayback::enter() {
  const ReplayHeader& h = replay_.header;
  engine_.setSceneEntering([this](int) {
    const ReplayHeader& hh = replay_.header;
    engine_.random().setState(hh.random);
    engine_.setEffectSeedState(hh.effectSeed);
    engine_.time().restore(hh.time);
    engine_.input().restore(hh.input);
    engine_.setSceneEntering(nullptr);
  });
  openFirstScene(engine_, h.sceneFile, h.scene >= 0 ? std::optional<int>(h.scene) : std::nullopt);
  engine_.setSceneEntering(nullptr);
  if (h.enteredByLoad) engine_.ui().endFrame();
}

ReplayPlayback::~ReplayPlayback() { engine_.setSceneEntering(nullptr); }

const ReplayFrame* ReplayPlayback::feedNext() {
  if (done()) return nullptr;
  if (played_ == 0) {
    retryButton_ = addRetryButton(engine_);
    base_ = ReplayBase::of(engine_);
  }
  const ReplayFrame& f = replay_.frames[played_];
  Input& in = engine_.input();
  for (uint32_t i = 0; i < f.eventCount; ++i) {
    const InputEvent& e = replay_.events[f.firstEvent + i];
    if (e.kind == InputEvent::Kind::Press)
      pressButton(engine_, e.name, e.id);
    else if (e.kind == InputEvent::Kind::Activate)
      activateObject(engine_, e.name, e.on);
    else
      in.feed(e);
  }
  if (replay_.header.hover) {
    // The window's pointer hovers the UI where Input has it.
    std::optional<Vec2> hover;
    if (auto p = in.pointer()) hover = screenToGui(*p, static_cast<float>(in.screenHeight()));
    engine_.gui().setPointer(hover);
    engine_.ui().setHoverPointer(hover);
  }
  return &f;
}

void ReplayPlayback::ranFed() {
  const ReplayFrame& f = replay_.frames[played_];
  ++played_;
  if (!mismatch_ && replayCheck(engine_, base_) != f.check) mismatch_ = played_;
}

bool ReplayPlayback::step() {
  const ReplayFrame* f = feedNext();
  if (!f) return false;
  engine_.runFrameMicros(f->us, replay_.header.guiPasses);
  ranFed();
  return true;
}

std::string ReplayPlayback::digest() { return replayDigest(engine_, base_, played_, replay_.header.retriedAt == 0); }

bool retryFromCheckpoint(Engine& engine, ReplayRecorder& recorder, Autopilot** autopilot) {
  std::optional<ReplayRecorder::Retry> retry = recorder.takeRetry();
  if (!retry) return false;
  // An advertising manager the battle's own scene made the run's goes with the scene, so
  // the scene's copy is the run's again, as it was.
  if (auto* ads = engine.world().findObjectOfType<AdsInAppManager>()) {
    const auto& kept = retry->upTo.header.persistent;
    Object& root = ads->object().root();
    if (std::find(kept.begin(), kept.end(), root.name()) == kept.end()) engine.world().releaseOnLoad(&root);
  }
  ReplayPlayback playback(engine, retry->upTo, true);
  if (autopilot && playback.autopilot()) *autopilot = playback.autopilot();
  while (playback.step()) {
  }
  if (auto m = playback.firstMismatch())
    engine.log().write("replay: the retry went another way from frame " + std::to_string(*m) + " on");
  recorder.resimulated(playback.retryButton(), playback.base());
  return true;
}

std::string replayBuildMismatch(const Replay& replay, const std::string& label, const std::string& build) {
  if (replay.header.build == build) return {};
  return "replay " + label + " was recorded by build " + replay.header.build + "; this build is " + build +
         ", which may not play it the same";
}

}  // namespace wf
