/*
 * Runs the engine headless for a set number of frames and gathers what happened into one JSON
 * report. runSim loads the data, opens a scene or readies a replay, then goes frame by frame:
 * input first, then the frame, then the traces, watches and samples taken from the state it left.
 * A recording and the report are written only after the loop, so a return for bad data or a fatal
 * engine error leaves neither. makeReport builds the common part from the engine's final state and
 * the watched values; runSim adds the sections its options call for.
 */
#include "app/sim/sim.hpp"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>

#include <malloc.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
// Declared by hand for heapKiB; C linkage makes the name match the one the sanitizer's runtime
// exports.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <optional>
#include "app/boot/boot.hpp"
#include "app/sim/field_docs.hpp"
#include "app/sim/frame_order.hpp"
#include "app/sim/input_script.hpp"
#include "app/sim/replay_playback.hpp"
#include "app/sim/run_services.hpp"
#include "app/sim/sound_log.hpp"

#include "app/sim/trace_stream.hpp"
#include "app/sim/watch.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_system.hpp"
#include "mission/autopilot.hpp"
#include "mission/novice_player.hpp"
#include "replays/replay_recorder.hpp"
#include "replays/replay_store.hpp"

namespace wf {

using json = nlohmann::json;

// Reads the engine as it stands at the call, except for `watched`, which the caller filled frame
// by frame with one array of values per path. Two entries with the same path leave one key,
// holding the later array.
json makeReport(Engine& engine, uint64_t frames, const std::vector<std::pair<std::string, json>>& watched) {
  json r;
  r["frames"] = frames;
  r["gameTime"] = engine.time().now();
  r["realTime"] = engine.time().realTime();
  r["scene"] = engine.currentScene();
  r["timeScale"] = engine.time().timeScale();
  r["log"] = engine.log().lines();
  json events = json::array();
  for (auto& e : engine.analytics().events()) events.push_back(json::array({e.name, e.parameter, e.value}));
  r["analytics"] = events;
  json prefs = json::object();
  for (auto& [k, v] : engine.prefs().all()) prefs[k] = v;
  r["prefs"] = prefs;
  json watch = json::object();
  for (auto& [path, values] : watched) watch[path] = values;
  r["watch"] = watch;
  json tags = json::object();
  World& w = engine.world();
  for (auto& [tag, n] : w.countByTag()) tags[tag] = n;
  r["tags"] = tags;
  r["objects"] = w.objectCount();
  json device = json::array();
  // A request without an argument becomes a one-element array, so a reader of the report cannot
  // count on a second element.
  for (auto& q : engine.device().requests())
    device.push_back(q.argument.empty() ? json::array({q.kind}) : json::array({q.kind, q.argument}));
  r["device"] = device;
  return r;
}

namespace {

/// The process's resident memory in KiB (0 where /proc cannot tell).
long residentKiB() {
  // The first two figures in statm are the total and the resident size, both in pages; with
  // 4096-byte pages each resident page counts as 4 KiB.
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// The heap blocks in use, KiB: what a leak grows. Under AddressSanitizer the resident
/// memory also holds the freed blocks it keeps in quarantine (up to 256 MB), so there
/// its allocator is asked.
long heapKiB() {
#ifdef __SANITIZE_ADDRESS__
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__EMSCRIPTEN__)
  return static_cast<long>(mallinfo().uordblks / 1024);  // the browser's C library has no mallinfo2
#else
  // mallinfo2 has size_t fields, where the int fields of mallinfo wrap on a heap past 2 GiB.
  return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

}  // namespace

int runSim(const SimOptions& o) {
  // Taken before the engine is made, so the wall-clock figures include loading as well as the
  // frames.
  auto wallStart = std::chrono::steady_clock::now();
  EngineConfig config;
  config.dataDir = o.dataDir;
  config.saveDir = o.saveDir;
  config.seed = o.seed;
  Engine engine(config);
  registerEveryComponent(engine);
  if (o.registerComponents) o.registerComponents(engine.registry());
  engine.input().setScreenSize(o.width, o.height);

  // A replay is read, and its build checked, before anything runs.
  std::optional<Replay> replay;
  std::string build;
  // Needed only to compare with a replay's header or to stamp a new recording; a plain run leaves
  // it empty.
  if (!o.replayFile.empty() || !o.recordFile.empty()) build = buildId(o.dataDir);
  if (!o.replayFile.empty()) {
    try {
      replay = Replay::load(o.replayFile);
    } catch (const ReplayError& e) {
      std::cerr << "wingfire: " << e.message << "\n";
      return 2;
    }
    if (std::string why = replayBuildMismatch(*replay, o.replayFile.string(), build); !why.empty()) {
      std::cerr << "wingfire: " << why << "\n";
      return 2;
    }
  }

  std::vector<Watch> watches;
  InputScript script;
  std::optional<ReplayPlayback> playback;
  std::optional<ReplayRecorder> recorder;
  std::optional<Replay> recorded;
  try {
    engine.loadData();
    if (replay) {
      setAnalyticsFile(engine, o.analytics);
      for (auto& path : o.watches) watches.push_back(Watch::parse(path, engine.registry()));
      // The playback installs the ad network and saved values from the replay's header and opens
      // its scene itself, so the ads, prefs, input and scene options play no part in this branch.
      playback.emplace(engine, *replay);
    } else {
      installAdNetwork(engine, o.ads, o.adPacing);
      setAnalyticsFile(engine, o.analytics);
      for (auto& path : o.watches) watches.push_back(Watch::parse(path, engine.registry()));
      if (!o.inputFile.empty()) script = InputScript::load(o.inputFile);
      // Set before the scene opens, so its components find these values from their first frame.
      for (auto& [k, v] : o.prefs) engine.prefs().setInt(k, v);
      if (o.describe) {
        if (o.describeType.empty()) {
          std::cout << fieldDocs(engine.registry());
        } else if (const TypeInfo* type = engine.registry().find(o.describeType)) {
          std::cout << fieldDocs(*type);
        } else {
          std::cerr << "wingfire: --describe: no component type named " << o.describeType << "\n";
          return 2;
        }
        return 0;
      }
      // With no scene named, the table covers the registered types and nothing is opened. With
      // one, the order is printed further down, once the world holds the scene's objects.
      if (o.frameOrder && !o.scene && o.sceneFile.empty()) {
        std::cout << frameOrderTable(engine.registry());
        return 0;
      }
      // The recorder is made before the scene opens because a replay starts from the state noted
      // as its scene is entered. It hands the finished replay to the callback, which moves it into
      // `recorded` for writing after the loop.
      if (!o.recordFile.empty()) {
        ReplayRecorder::Setup setup;
        setup.build = build;
        setup.seed = o.seed;
        setup.ads = o.ads;
        setup.adPacing = o.adPacing;
        setup.novice = o.novice;
        setup.anyScene = true;
        setup.firstOnly = true;
        setup.sceneFile = o.sceneFile.string();
        recorder.emplace(engine, setup, [&recorded](Replay&& r) { recorded = std::move(r); });
      }
      openFirstScene(engine, o.sceneFile, o.scene);
      if (o.frameOrder) {
        std::cout << frameOrderTable(engine.world());
        return 0;
      }
    }
  } catch (const DataError& e) {
    std::cerr << "wingfire: " << e.message << "\n";
    return 2;
  }

  // Whole microseconds: 60 frames per second gives 16667. A replay ignores this and uses the time
  // recorded with each frame.
  int64_t frameUs = static_cast<int64_t>(std::llround(1e6 / o.fps));
  // A replay runs its recorded length; otherwise a frame count wins over seconds, and with neither
  // the run lasts 2 seconds, which is 120 frames at 60 per second.
  uint64_t frames = replay     ? replay->frames.size()
                    : o.frames ? static_cast<uint64_t>(*o.frames)
                               : static_cast<uint64_t>(std::llround(o.seconds.value_or(2.0) * o.fps));
  // Every watched value of every frame is held until the report is written.
  constexpr uint64_t kMaxWatchSamples = 5'000'000;
  // Dividing the limit avoids the overflow that frames times paths could reach, and the empty test
  // keeps the divisor above zero. Three paths allow up to 1,666,666 frames.
  if (!watches.empty() && frames > kMaxWatchSamples / watches.size()) {
    std::cerr << "wingfire: --watch: " << watches.size() << " path(s) over " << frames << " frames are more than the "
              << kMaxWatchSamples << " samples a report holds\n";
    return 2;
  }
  std::vector<std::pair<std::string, json>> watched;
  // Kept in step with `watches`: the loop below pairs the two by index.
  for (auto& w : watches) watched.emplace_back(w.text(), json::array());
  uint64_t ran = 0;
  std::optional<TraceStream> guiTrace, uiTrace;
  if (o.guiTrace) guiTrace.emplace("guiTrace", "GUI trace", engine.log());
  if (o.uiTrace) uiTrace.emplace("uiTrace", "UI trace", engine.log());
  engine.gui().setTracing(o.guiTrace);
  engine.ui().setTracing(o.uiTrace);
  // A replay brings its own autopilot, or none, whatever the options say. Outside a replay, asking
  // for the novice is enough to attach one.
  Autopilot* pilot = playback                  ? playback->autopilot()
                     : o.autopilot || o.novice ? Autopilot::attach(engine.world())
                                               : nullptr;
  if (pilot && o.novice && !playback) NovicePlayer::attach(*pilot);
  // Kept as plain figures until the report: a soak's samples then weigh little on the
  // heap they measure.
  struct Sample {
    double realTime, gameTime;
    size_t objects;
    long residentKiB, heapKiB;
    size_t soundPlays;
  };
  std::vector<Sample> samples;
  double nextSample = 0;
  // Counts from 1, as the script's frame numbers do.
  for (uint64_t f = 1; f <= frames; ++f) {
    if (playback) {
      playback->step();
    } else {
      // The order matters: the script's input must be in place before the recorder's beforeFrame
      // and the frame itself, and afterFrame must close the frame before a retry can be taken up.
      script.feed(engine, f, engine.time().realTime());
      if (recorder) recorder->beforeFrame(frameUs);
      engine.runFrameMicros(frameUs);
      if (recorder) {
        recorder->afterFrame();
        // A retry replays the battle up to its checkpoint inside this one pass, so those frames do
        // not add to `ran`. It may replace the autopilot, hence the address of `pilot`; the old
        // pointer must not be kept elsewhere.
        retryFromCheckpoint(engine, *recorder, &pilot);
      }
    }
    ++ran;
    if (guiTrace) guiTrace->add(f, {{"frame", f}, {"items", toJson(engine.gui().trace())}});
    if (uiTrace) uiTrace->add(f, {{"frame", f}, {"elements", engine.ui().trace()}});
    for (size_t i = 0; i < watches.size(); ++i) watched[i].second.push_back(watches[i].sample(engine));
    // The mark moves on by the interval, not from the time of the sample, so late frames do not
    // make it drift: with 10 the marks are 0, 10, 20 and so on. At most one sample is taken per
    // frame, even when the interval is shorter than a frame.
    if (o.sampleEvery > 0 && engine.time().realTime() >= nextSample) {
      samples.push_back({engine.time().realTime(), engine.time().now(), engine.world().objectCount(), residentKiB(),
                         heapKiB(), engine.audio().plays().size()});
      nextSample += o.sampleEvery;
    }
    // Checked after the frame's samples and before the ordinary ways to stop; it ends the run with
    // no report.
    if (engine.fatalError()) {
      std::cerr << "wingfire: " << *engine.fatalError() << "\n";
      return 2;
    }
    // A quit or enough finished battles ends the run early but normally: the report is still
    // written, with `ran` as its frame count.
    if (engine.device().quitRequested()) break;
    if (pilot && o.battles > 0 && pilot->battles().size() >= static_cast<size_t>(o.battles)) break;
  }

  // A replay says whether it played as recorded (stderr: the report stays the run's own).
  int replayStatus = 0;
  if (playback) {
    const std::string label = oneLine(o.replayFile.string());
    const std::string digest = playback->digest();
    // The per-frame checks come first because they can name the frame where the run parted; the
    // digest then covers the final state. Either failure gives status 3, and the report is still
    // written.
    if (auto m = playback->firstMismatch()) {
      std::cerr << "wingfire: replay " << label << " diverges from the recording at frame " << *m << "\n";
      replayStatus = 3;
    } else if (digest != replay->header.endHash) {
      std::cerr << "wingfire: replay " << label << " ends in another state than the recording (hash " << digest
                << ", recorded " << replay->header.endHash << ")\n";
      replayStatus = 3;
    } else {
      std::cerr << "wingfire: replay " << label << " matches the recording (hash " << digest << ")\n";
    }
  }
  if (recorder) {
    // The recorder is finished and destroyed before `recorded` is looked at, so the callback has
    // had its last chance to fill it. If it is still empty, that counts as a failure to record.
    recorder->finish();
    recorder.reset();
    std::string error;
    try {
      if (!recorded) throw ReplayError{"nothing was recorded"};
      if (!ReplayStore::writeAtomically(o.recordFile, recorded->encode()))
        throw ReplayError{"cannot write the replay " + o.recordFile.string()};
    } catch (const ReplayError& e) {
      std::cerr << "wingfire: " << oneLine(e.message) << "\n";
      return 1;
    }
  }

  json report = makeReport(engine, ran, watched);
  // Done before the report is turned into text, since the streams are handed over again when that
  // text is written.
  if (guiTrace) guiTrace->reserve(report);
  if (uiTrace) uiTrace->reserve(report);
  if (pilot) {
    json battles = json::array();
    for (const AutopilotBattle& b : pilot->battles())
      battles.push_back({{"level", b.level},
                         {"won", b.won},
                         {"seconds", b.seconds},
                         {"hitPoints", b.hitPoints},
                         {"kills", b.kills},
                         {"missilesFired", b.missilesFired}});
    report["autopilot"] = std::move(battles);
  }
  if (o.sampleEvery > 0) {
    json list = json::array();
    for (const Sample& m : samples)
      list.push_back({{"realTime", m.realTime},
                      {"gameTime", m.gameTime},
                      {"objects", m.objects},
                      {"residentKiB", m.residentKiB},
                      {"heapKiB", m.heapKiB},
                      {"soundPlays", m.soundPlays}});
    report["samples"] = std::move(list);
  }
  if (o.soundLog) report["sound"] = soundLog(engine.audio());
  if (o.wallClock) {
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    report["wallClock"] = {{"seconds", s}, {"framesPerSecond", s > 0 ? static_cast<double>(ran) / s : 0.0}};
  }
  // A report that did not reach its file is a failed run: the write and the close are checked.
  std::string text = report.dump(2) + "\n";
  bool written;
  // Cleared so that an error number left by earlier work is not given as the reason for a failed
  // write.
  errno = 0;
  std::vector<const TraceStream*> streams;
  if (guiTrace) streams.push_back(&*guiTrace);
  if (uiTrace) streams.push_back(&*uiTrace);
  if (o.report == "-") {
    // The flush is part of the test: text still in the buffer has not yet met a full disk or a
    // closed pipe.
    written = writeReportText(text, std::cout, streams) && static_cast<bool>(std::cout << std::flush);
  } else {
    std::ofstream out(o.report, std::ios::binary);
    writeReportText(text, out, streams);
    // Closing pushes out the last buffered bytes and marks the stream on failure, so the stream is
    // tested only afterwards.
    out.close();
    written = static_cast<bool>(out);
  }
  // A failed write returns 1 even when the replay diverged, so it hides status 3.
  if (!written) {
    std::cerr << "wingfire: cannot write the report to " << oneLine(o.report == "-" ? "standard output" : o.report)
              << (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string()) << "\n";
    return 1;
  }
  return replayStatus;
}

}  // namespace wf
