#include "app/sim/replay_playback.hpp"

#include "app/boot/boot.hpp"
#include "app/sim/input_script.hpp"
#include "app/sim/run_services.hpp"
#include "core/screen.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/scene/world.hpp"
#include "mission/autopilot.hpp"
#include "mission/novice_player.hpp"
#include "services/ads_in_app_manager.hpp"

namespace wf {

namespace {
constexpr int kWarmUpFrames = 120;
}  // namespace

ReplayPlayback::ReplayPlayback(Engine& engine, const Replay& replay) : engine_(engine), replay_(replay) {
  const ReplayHeader& h = replay_.header;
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
  if (h.autopilot == "after") {
    autopilot_ = Autopilot::attach(engine_.world());
    if (h.novice) NovicePlayer::attach(*autopilot_);
  }
}

ReplayPlayback::~ReplayPlayback() { engine_.setSceneEntering(nullptr); }

const ReplayFrame* ReplayPlayback::feedNext() {
  if (done()) return nullptr;
  if (played_ == 0) base_ = ReplayBase::of(engine_);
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

std::string ReplayPlayback::digest() { return replayDigest(engine_, base_, played_); }

std::string replayBuildMismatch(const Replay& replay, const std::string& label, const std::string& build) {
  if (replay.header.build == build) return {};
  return "replay " + label + " was recorded by build " + replay.header.build + "; this build is " + build +
         ", which may not play it the same";
}

}  // namespace wf
