/*
 * Turns a running game into replays through two engine hooks and a pair of calls around each
 * frame. Entering a scene fills a header; input fed between frames waits in pending_ until
 * beforeFrame gives it to the next frame, and afterFrame adds the check, judges the result and
 * ends a battle whose scene was left. A battle entered inside a frame waits in next_ until that
 * frame is over, as the frame still belongs to the old one. A retry cuts the battle back with
 * takeRetry, and the hooks stay silent until resimulated is called.
 */
#include "replays/replay_recorder.hpp"

#include <algorithm>
#include <ctime>
#include <fstream>

#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/tag.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "frontend/skirmish_manager.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_controller.hpp"
#include "mission/ui_manager.hpp"

namespace wf {

namespace {

const TagId kPlayerTagRec = internTag("Player");

bool shownPanel(const Ref<Object>& o) { return o.live() && o->activeInHierarchy(); }

std::map<const Engine*, ReplayRecorder*>& recorders() {
  static std::map<const Engine*, ReplayRecorder*> all;
  return all;
}

}  // namespace

ReplayRecorder* ReplayRecorder::of(Engine& engine) {
  auto it = recorders().find(&engine);
  return it == recorders().end() ? nullptr : it->second;
}

ReplayRecorder::ReplayRecorder(Engine& engine, Setup setup, Finished finished)
    : engine_(engine), setup_(std::move(setup)), finished_(std::move(finished)) {
  recorders()[&engine_] = this;
  // The playback of a retry enters the scene again; without the flag that would start a second
  // battle.
  engine_.setSceneEntering([this](int index) {
    if (!resimulating_) sceneEntering(index);
  });
  // What components feed during a frame (the autopilot's stick, the on-screen stick) is
  // theirs: the playback's components feed it again.
  engine_.input().setTap([this](const InputEvent& e) {
    if (!inFrame_ && !resimulating_) pending_.push_back(e);
  });
}

// Both hooks capture this, so they must go before the recorder does. A battle still being recorded
// is dropped here unless finish was called first.
ReplayRecorder::~ReplayRecorder() {
  recorders().erase(&engine_);
  engine_.setSceneEntering(nullptr);
  engine_.input().setTap(nullptr);
}

void ReplayRecorder::sceneEntering(int index) {
  // Before the early returns, so that leaving for a scene that is not recorded still ends the
  // battle.
  if (active_ && inFrame_) ending_ = true;
  if (done_ || (setup_.firstOnly && (active_ || next_))) return;
  if (!setup_.anyScene && !isBattleScene(index)) return;
  Battle b;
  ReplayHeader& h = b.replay.header;
  h.build = setup_.build;
  h.scene = index;
  if (index < 0) h.sceneFile = setup_.sceneFile;
  PrefStore& prefs = engine_.prefs();
  h.prefs = prefs.all();
  h.level = prefs.getInt("CurrentLevel", 0);
  h.jet = prefs.getInt("CurrentPlane", 0);
  h.startedAt = utcNow();
  h.seed = setup_.seed;
  h.random = engine_.random().state();
  h.effectSeed = engine_.effectSeedState();
  h.time = engine_.time().saved();
  h.input = engine_.input().snapshot();
  h.enteredByLoad = inFrame_;
  h.guiPasses = setup_.guiPasses;
  h.hover = setup_.hover;
  h.ads = setup_.ads;
  h.adPacing = setup_.adPacing;
  h.novice = setup_.novice;
  h.autopilot = engine_.world().find("Autopilot") ? "before" : "";
  for (auto& root : engine_.world().roots()) h.persistent.push_back(root->name());
  if (inFrame_)
    next_ = std::move(b);
  else
    active_ = std::move(b);
}

void ReplayRecorder::beforeFrame(int64_t frameUs) {
  inFrame_ = true;
  if (active_) {
    Replay& r = active_->replay;
    ReplayFrame f;
    f.us = frameUs;
    // The frame's slice starts where the list ends now: with 10 events stored and 3 pending it is
    // firstEvent 10, eventCount 3.
    f.firstEvent = static_cast<uint32_t>(r.events.size());
    f.eventCount = static_cast<uint32_t>(pending_.size());
    r.events.insert(r.events.end(), pending_.begin(), pending_.end());
    r.frames.push_back(f);
    if (r.frames.size() == 1) {
      // Placed before the base is taken, so the button is in the base's object count.
      placeRetryButton(*active_);
      // Counted from here, as the playback counts: what the run adds between entering the
      // scene and its first frame (the window's frame-rate read-out) is not the battle's.
      active_->base = ReplayBase::of(engine_);
      if (r.header.autopilot.empty() && engine_.world().find("Autopilot")) r.header.autopilot = "after";
    }
  }
  pending_.clear();
}

void ReplayRecorder::afterFrame() {
  inFrame_ = false;
  if (active_) {
    active_->replay.frames.back().check = replayCheck(engine_, active_->base);
    if (!ending_) watch(*active_);
    if (ending_) {
      end(*active_);
      active_.reset();
      ending_ = false;
    }
  }
  if (next_) {
    active_ = std::move(next_);
    next_.reset();
  }
}

void ReplayRecorder::placeRetryButton(Battle& b) {
  if (Object* button = addRetryButton(engine_)) b.retryButton = Ref<Object>(button);
}

Object* addRetryButton(Engine& engine) {
  // Beside Restart on the failure screen, hidden; made before the first frame is counted.
  auto* ui = engine.world().findObjectOfType<UIManager>();
  const Object* source = engine.templates().find("CheckpointRetry");
  if (!ui || !source || !ui->levelFailedPanel.live()) return nullptr;
  Object* button = engine.world().instantiate(*source, {}, {}, ui->levelFailedPanel.get());
  if (button) button->setActive(false);
  return button;
}

// Cuts the recording back to the end of the last checkpoint's frame and hands out a copy to play
// again. With checkpoints 500 and 900, the frames after 900 go, and so do the events past frame
// 900's slice; the checkpoint list stays whole, so watch adds neither again.
std::optional<ReplayRecorder::Retry> ReplayRecorder::takeRetry() {
  if (!retryRequested_ || !canRetry()) return std::nullopt;
  retryRequested_ = false;
  Battle& b = *active_;
  Replay& r = b.replay;
  const uint64_t upTo = r.header.checkpoints.back();
  r.frames.resize(upTo);
  r.events.resize(r.frames.empty() ? 0 : r.frames.back().firstEvent + r.frames.back().eventCount);
  ReplayHeader& h = r.header;
  // watch judges only while the result is "left", so the failed attempt's "lost" has to be undone.
  h.result = "left";
  h.deathFrame = 0;
  h.seconds = 0;
  h.retriedAt = upTo;
  // The battle goes on as the one it was: its screens, level script and jet are found
  // again in the scene played up to the checkpoint.
  b.looked = false;
  b.sawPlayer = false;
  b.screens = {};
  b.skirmish = {};
  b.level = {};
  b.books = {};
  b.retryButton = {};
  resimulating_ = true;
  return Retry{r};
}

void ReplayRecorder::resimulated(Object* retryButton, const ReplayBase& base) {
  resimulating_ = false;
  pending_.clear();
  if (!active_) return;
  if (retryButton) active_->retryButton = Ref<Object>(retryButton);
  // Counted from the replayed first frame on, as a playback of this battle counts.
  active_->base = base;
}

// A battle in next_ has no frame of its own yet, so it is dropped, not handed over.
void ReplayRecorder::finish() {
  if (active_) end(*active_);
  active_.reset();
  next_.reset();
}

void ReplayRecorder::watch(Battle& b) {
  // How the battle stands, from what its screens and its level script show.
  World& w = engine_.world();
  ReplayHeader& h = b.replay.header;
  const uint64_t frame = b.replay.frames.size();
  // Looked up once, after the battle's first frame or the first one after a retry; the handles are
  // then tested with live() before use.
  if (!b.looked) {
    b.looked = true;
    if (auto* ui = w.findObjectOfType<UIManager>()) b.screens = Ref<UIManager>(ui);
    if (auto* s = w.findObjectOfType<SkirmishManager>()) b.skirmish = Ref<SkirmishManager>(s);
    if (auto* l = w.findObjectOfType<LevelController>()) b.level = Ref<LevelController>(l);
    if (auto* g = w.findObjectOfType<GameManager>()) b.books = Ref<GameManager>(g);
  }
  // opened() counts the first checkpoint, which is not listed. With only 400 listed and opened()
  // at 3, frame 900 is added and the loop stops at two entries.
  if (b.level.live())
    while (static_cast<int>(h.checkpoints.size()) + 1 < b.level->opened()) h.checkpoints.push_back(frame);
  if (b.skirmish.live()) h.score = b.skirmish->currentScore();
  bool player = false;
  w.forEachWithTag(kPlayerTagRec, [&](Object&) { player = true; });
  if (player) b.sawPlayer = true;
  // Missing counts as destroyed only once the player was seen, and the first such frame is kept.
  if (b.sawPlayer && !player && h.deathFrame == 0) h.deathFrame = frame;
  if (b.retryButton.live() && b.retryButton->activeSelf() != !h.checkpoints.empty())
    b.retryButton->setActive(!h.checkpoints.empty());
  if (h.result == "left") {
    if (b.screens.live() && shownPanel(b.screens->levelCompletePanel)) h.result = "won";
    // The first frame is passed over, as a count at zero there would read as a win.
    if (b.books.live() && frame > 1 && b.books->enemiesLeft <= 0) h.result = "won";
    // Tested last, so a frame that shows both outcomes ends as "lost".
    if ((b.screens.live() && shownPanel(b.screens->levelFailedPanel)) ||
        (b.skirmish.live() && shownPanel(b.skirmish->failedPanel)))
      h.result = "lost";
    // Taken once, in the deciding frame: from 2,000,000 to 95,500,000 microseconds is 93.5
    // seconds.
    if (h.result != "left") h.seconds = static_cast<double>(engine_.time().gameMicros() - h.time.gameUs) * 1e-6;
  }
}

void ReplayRecorder::end(Battle& b) {
  ReplayHeader& h = b.replay.header;
  h.frames = b.replay.frames.size();
  if (h.result == "left") h.seconds = static_cast<double>(engine_.time().gameMicros() - h.time.gameUs) * 1e-6;
  h.endHash = replayDigest(engine_, b.base, h.frames, h.retriedAt == 0);
  if (setup_.firstOnly) done_ = true;
  // Moves the replay out, so callers must drop the battle afterwards; one without frames is not
  // passed on.
  if (h.frames > 0 && finished_) finished_(std::move(b.replay));
}

std::string utcNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

std::string buildId(const std::filesystem::path& dataDir) {
  uint64_t h = 1469598103934665603ull;
  auto add = [&h](const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
  };
  auto addFile = [&](const std::filesystem::path& file) {
    std::ifstream f(file, std::ios::binary);
    std::vector<char> buffer(1 << 16);
    while (f) {
      f.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      // The last read comes up short and fails the stream, yet gcount still gives its bytes, so
      // they are added before the loop tests f again.
      add(buffer.data(), static_cast<size_t>(f.gcount()));
    }
  };
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) addFile(self);
  std::vector<std::filesystem::path> files;
  for (const char* sub : {"scenes", "templates"})
    for (auto& e : std::filesystem::directory_iterator(dataDir / sub, ec))
      if (e.is_regular_file()) files.push_back(e.path());
  // Directory order is unspecified; unsorted, the same data could give another id.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    const std::string name = f.filename().string();
    add(name.data(), name.size());
    addFile(f);
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

}  // namespace wf
