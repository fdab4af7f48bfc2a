#include "app/window/window_app.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "app/boot/boot.hpp"
#include "app/sim/input_script.hpp"
#include "app/sim/replay_playback.hpp"
#include "app/sim/run_services.hpp"
#include "app/window/display_settings.hpp"
#include "app/window/stats_overlay.hpp"
#include "core/screen.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/openal_backend.hpp"
#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/log_file.hpp"
#include "engine/platform/sdl_platform.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/draw_tally.hpp"
#include "engine/render/gl_backend.hpp"
#include "engine/render/render_scale.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/screenshot.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/bindings.hpp"
#include "engine/settings/settings.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/stress_jets.hpp"
#include "mission/autopilot.hpp"
#include "mission/novice_player.hpp"
#include "replays/replay_recorder.hpp"
#include "replays/replay_store.hpp"

namespace wf {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGuiPasses = 2;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

struct FrameStats {
  std::vector<double> frameMs;                   // whole run
  double engineMs = 0, buildMs = 0, drawMs = 0;  // summed over the run, after the first frames
  int splitFrames = 0;
  DrawTally drawn;  // what those frames asked of the GPU
  double windowStart = 0;
  int windowFrames = 0;
  double windowMs = 0;
};

}  // namespace

namespace {
// An XDG base folder: the variable when it holds an absolute path (a relative one is
// ignored, as the XDG rule says), else the fallback under $HOME.
std::filesystem::path xdgFolder(const char* variable, const char* underHome) {
  if (const char* x = std::getenv(variable); x && std::filesystem::path(x).is_absolute()) return x;
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / underHome;
  return {};
}
}  // namespace

std::optional<std::filesystem::path> defaultSaveDir() {
  std::filesystem::path base = xdgFolder("XDG_DATA_HOME", ".local/share");
  if (base.empty()) return std::nullopt;
  return base / "wingfire";
}

std::optional<std::filesystem::path> defaultLogFile() {
  std::filesystem::path base = xdgFolder("XDG_STATE_HOME", ".local/state");
  if (base.empty()) return std::nullopt;
  return base / "wingfire" / "log.txt";
}

std::optional<std::filesystem::path> defaultAnalyticsFile() {
  std::filesystem::path base = xdgFolder("XDG_STATE_HOME", ".local/state");
  if (base.empty()) return std::nullopt;
  return base / "wingfire" / "analytics.jsonl";
}

int runWindow(const WindowOptions& o) {
  EngineConfig config;
  config.dataDir = o.dataDir;
  // With no home to keep progress in the game still runs, on a store in memory, and
  // says so once (the settings screen shows it too). Attract mode keeps a player's
  // progress as it was: a store in memory unless a folder is given.
  config.saveDir = o.saveDir ? o.saveDir : o.demo ? std::nullopt : defaultSaveDir();
  if (!config.saveDir && !o.demo)
    std::cerr << "wingfire: no home folder (HOME is not set and XDG_DATA_HOME is not an absolute path): "
                 "progress is not being saved\n";
  config.seed = o.seed ? o.seed : static_cast<uint64_t>(Clock::now().time_since_epoch().count());
  // Made before the engine, so it outlives every line the engine writes.
  std::unique_ptr<LogFile> logFile;
  // Attract mode writes nothing of its own.
  if (const auto path = defaultLogFile(); path && !o.demo) logFile = std::make_unique<LogFile>(*path);
  Engine engine(config);
  // Analytics times are seconds of the wall clock since the window started.
  const auto launched = Clock::now();
  engine.analytics().setClock([launched] { return secondsSince(launched); });
  // The terminal shows the notices (everything with --verbose); the file keeps every line.
  engine.log().setEcho([](std::string_view line) { std::cerr << line << "\n"; },
                       o.verbose ? LogLevel::Detail : LogLevel::Notice);
  if (logFile) {
    auto said = std::make_shared<bool>(false);
    engine.log().setRecord([file = logFile.get(), said](std::string_view line) {
      if (file->append(line) || *said) return;
      *said = true;
      std::cerr << "wingfire: the log file " << file->path().string() << " cannot be written (" << file->failure()
                << "); the log is kept in memory only\n";
    });
  }
  registerEveryComponent(engine);

  // Every battle and skirmish played is kept as a replay in the save folder (not in
  // attract mode, which keeps nothing unless --save-dir says where).
  std::optional<ReplayRecorder> recorder;
  if (config.saveDir && (!o.demo || o.saveDir)) {
    ReplayRecorder::Setup setup;
    setup.build = buildId(o.dataDir);
    setup.seed = config.seed;
    setup.ads = o.ads;
    setup.adPacing = o.adPacing;
    setup.guiPasses = kGuiPasses;
    setup.hover = true;
    const ReplayStore store(*config.saveDir / "replays");
    recorder.emplace(engine, setup, [store](Replay&& replay) {
      std::string error;
      if (store.save(replay, error).empty()) std::cerr << "wingfire: " << error << "\n";
    });
  }

  // Data first: a bad file stops the run before any window opens.
  try {
    engine.loadData();
    installAdNetwork(engine, o.ads, o.adPacing);
    const auto analyticsFile = defaultAnalyticsFile();
    setAnalyticsFile(engine, !o.analytics.empty() ? o.analytics : analyticsFile ? analyticsFile->string() : "none");
    openFirstScene(engine, o.sceneFile, o.scene);
  } catch (const DataError& e) {
    std::cerr << "wingfire: " << e.message << "\n";
    return 2;
  }
  addStressJets(engine.world(), o.stressJets);
  if (o.demo) {
    Autopilot* pilot = Autopilot::attach(engine.world());
    if (o.novice) NovicePlayer::attach(*pilot);
  }
  InputScript script;
  if (!o.inputFile.empty()) {
    try {
      script = InputScript::load(o.inputFile);
    } catch (const DataError& e) {
      std::cerr << "wingfire: " << e.message << "\n";
      return 2;
    }
  }
  // The frame-rate read-out: always with --stats, else as the player's setting says.
  Object* holder = engine.world().createObject("StatsOverlay");
  engine.world().dontDestroyOnLoad(holder);
  StatsOverlay* overlay = holder->addComponent<StatsOverlay>();

  SdlPlatform platform;
  DisplaySettings display;
  WindowConfig wc;
  display.configure(engine.prefs(), wc, o.size, o.fullscreen);
  wc.gles = o.gles;
  std::string error;
  if (!platform.open(wc, error)) {
    std::cerr << "wingfire: " << error << ".\n"
              << "wingfire: to run without a display, use the headless sim: see wingfire sim --help\n";
    return 2;
  }
  GlRenderBackend gl;
  AutoRenderScale renderScaleAuto;
  if (!gl.init(platform.gles(), error)) {
    std::cerr << "wingfire: the renderer cannot start: " << error << "\n";
    return 2;
  }
  if (o.stats) std::cout << "wingfire: " << gl.describe() << "\n";
  useOpenAL(engine.audio(), engine.log());
  engine.gui().setTracing(false);
  engine.ui().setDrawing(true);
  engine.device().setHandler([&](const Device::Request& r) { platform.handleRequest(r.kind, r.argument); });

  SceneRenderer renderer;
  FrameStats stats;
  auto start = Clock::now();
  auto last = start;
  // With --fixed-fps every frame is one fixed step of game time, and the run's times
  // (--after, --quit-after, the script's) count that time rather than the clock's.
  const bool fixedStep = o.fixedFps > 0;
  const int64_t fixedUs = fixedStep ? std::max<int64_t>(1, std::llround(1e6 / o.fixedFps)) : 0;
  auto runTime = [&] { return fixedStep ? engine.time().realTime() : secondsSince(start); };
  int64_t frameUs = fixedStep ? fixedUs : 16667;  // the first frame's time, before anything was measured
  int status = 0;
  uint64_t frame = 0;
  uint64_t settingsRead = ~0ull;
  for (;;) {
    float dt = static_cast<float>(frameUs) * 1e-6f;
    // The player's bindings and display settings, read again whenever the store changed.
    if (engine.prefs().revision() != settingsRead) {
      platform.setBindings(currentBindings(engine.prefs()), engine.input());
      display.follow(engine.prefs(), platform, renderer);
      overlay->setEnabled(o.stats || display.showFrameRate(engine.prefs()));
      settingsRead = engine.prefs().revision();
    }
    if (!platform.pumpEvents(engine.input(), dt)) break;
    if (platform.takeFullscreenToggle()) display.toggleFullscreen(engine.prefs(), platform);
    // Scripted input goes in after the devices', so it wins where both speak.
    if (!script.empty()) script.feed(engine, ++frame, runTime());
    std::optional<Vec2> hover;
    if (auto p = platform.pointer()) hover = screenToGui(*p, static_cast<float>(platform.height()));
    engine.gui().setPointer(hover);
    engine.ui().setHoverPointer(hover);

    // Two GUI passes, as a windowed GUI has: input first, then drawing.
    auto t0 = Clock::now();
    if (recorder) recorder->beforeFrame(frameUs);
    engine.runFrameMicros(frameUs, kGuiPasses);
    if (recorder) {
      recorder->afterFrame();
      // The failure screen's retry: the battle played again headless up to its last
      // checkpoint, within this frame's time, then the player's again.
      if (retryFromCheckpoint(engine, *recorder)) last = Clock::now();
    }
    auto t1 = Clock::now();
    if (engine.fatalError()) {
      std::cerr << "wingfire: " << *engine.fatalError() << "\n";
      status = 2;
      break;
    }
    if (engine.device().quitRequested()) break;

    renderer.build(engine.world(), platform.width(), platform.height(), &engine.gui().drawList(),
                   &engine.ui().drawList(), &engine.ui().overGuiDrawList());
    auto t2 = Clock::now();
    renderer.draw(gl);

    double elapsed = runTime();
    if (!o.screenshot.empty() && elapsed >= o.after) {
      std::vector<uint8_t> rgba;
      int w = 0, h = 0;
      if (!gl.readPixels(rgba, w, h) || !writePng(o.screenshot, rgba, w, h)) {
        std::cerr << "wingfire: cannot write the screenshot " << o.screenshot << "\n";
        status = 2;
      }
      break;
    }
    platform.swapBuffers();
    if (o.stats && stats.frameMs.size() >= 10) {
      // The GL driver may do its work at any point up to the swap, so drawing and
      // presenting are counted together.
      auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
      };
      stats.engineMs += ms(t0, t1);
      stats.buildMs += ms(t1, t2);
      stats.drawMs += ms(t2, Clock::now());
      stats.splitFrames++;
      stats.drawn.add(renderer.frame().stats.drawn);
    }
    if (o.quitAfter > 0 && elapsed >= o.quitAfter) break;

    auto now = Clock::now();
    const int64_t measuredUs =
        std::max<int64_t>(1, std::chrono::duration_cast<std::chrono::microseconds>(now - last).count());
    frameUs = fixedStep ? fixedUs : measuredUs;
    last = now;
    {
      double ms = static_cast<double>(measuredUs) / 1000.0;
      // The next frame's render scale: the player's, or auto's after this frame.
      gl.setRenderScale(chosenRenderScale(readSetting(engine.prefs(), Setting::RenderScale), renderScaleAuto, ms));
      if (o.stats) stats.frameMs.push_back(ms);
      stats.windowFrames++;
      stats.windowMs += ms;
      if (secondsSince(start) - stats.windowStart >= 0.5) {
        if (o.stats) {
          char title[128];
          std::snprintf(title, sizeof title, "Wingfire - %.1f fps, %.2f ms a frame",
                        1000.0 * stats.windowFrames / stats.windowMs, stats.windowMs / stats.windowFrames);
          platform.setTitle(title);
        }
        overlay->text =
            StatsOverlay::format(1000.0 * stats.windowFrames / stats.windowMs, stats.windowMs / stats.windowFrames);
        stats.windowStart = secondsSince(start);
        stats.windowFrames = 0;
        stats.windowMs = 0;
      }
    }
  }

  if (recorder) recorder->finish();

  if (o.stats && !stats.frameMs.empty()) {
    // Leave out the first frames (uploads, shader warm-up) when there are enough.
    std::vector<double> ms(stats.frameMs.begin() + (stats.frameMs.size() > 20 ? 10 : 0), stats.frameMs.end());
    double sum = 0;
    for (double m : ms) sum += m;
    std::sort(ms.begin(), ms.end());
    double mean = sum / static_cast<double>(ms.size());
    double p95 = ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.95))];
    const RenderStats& rs = renderer.frame().stats;
    std::printf(
        "wingfire: %zu frames at %dx%d: %.1f fps, %.2f ms a frame (95%% under %.2f ms); "
        "%d enemy jets; %d meshes, %d triangles, %d particles, %d cloud puffs drawn in the last frame\n",
        ms.size(), platform.width(), platform.height(), 1000.0 / mean, mean, p95, enemyJets(engine.world()), rs.meshes,
        rs.triangles, rs.particles, rs.cloudPuffs);
    if (stats.splitFrames > 0) {
      double n = stats.splitFrames;
      std::printf("wingfire: per frame: %.2f ms game, %.2f ms building the view, %.2f ms drawing and presenting\n",
                  stats.engineMs / n, stats.buildMs / n, stats.drawMs / n);
      std::printf("wingfire: drawn per frame: %s\n",
                  stats.drawn.text(static_cast<double>(platform.width()) * platform.height()).c_str());
    }
  }
  return status;
}

}  // namespace wf
