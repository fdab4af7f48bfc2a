#include "app/cli.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/sim/sim.hpp"
#include "app/window/window_app.hpp"

namespace wf {

namespace {

const std::vector<std::string> kAdFills{"none", "fill", "fail", "flaky"};

// A number of at least `min` (a whole one when `whole`), with a message that says so.
CLI::Validator numberFrom(double min, bool whole) {
  std::string want = std::string(whole ? "a whole number" : "a number") + (min > 0 ? " above 0" : " of 0 or more");
  return CLI::Validator(
      [=](std::string& s) -> std::string {
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        bool ok = !s.empty() && end && *end == 0 && std::isfinite(v) && (min > 0 ? v > 0 : v >= min) &&
                  (!whole || v == std::floor(v));
        return ok ? std::string() : "expected " + want + ", got '" + s + "'";
      },
      whole ? "WHOLE" : "NUMBER");
}

// The data folder when --data is not given: $WINGFIRE_DATA, else the one beside the
// program (an install's share/wingfire, a build tree's `data` link), else the sources'
// folder the build was made from.
std::filesystem::path defaultDataDir() {
  if (const char* env = std::getenv("WINGFIRE_DATA"); env && *env) return env;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const char* beside : {WINGFIRE_INSTALLED_DATA, "data"}) {
      const std::filesystem::path dir = (program.parent_path() / beside).lexically_normal();
      if (std::filesystem::is_directory(dir / "scenes", ec)) return dir;
    }
  }
  return WINGFIRE_DATA_DIR;
}

// "WIDTHxHEIGHT" in pixels, 64 to 16384 each; false (with the message written) otherwise.
bool parseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
      w > 16384 || h > 16384) {
    std::cerr << "wingfire: --size " << text << ": expected WIDTHxHEIGHT in pixels, such as 1280x720 (64 to 16384 each)\n";
    return false;
  }
  width = w;
  height = h;
  return true;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  CLI::App app{"Wingfire: jet-fighter combat"};
  app.set_version_flag("--version", std::string("wingfire ") + WINGFIRE_VERSION);
  std::string dataDir = defaultDataDir().string();
  app.add_option("--data", dataDir, "folder with scenes/ and templates/");

  // Window mode: `wingfire` with no sub-command.
  WindowOptions win;
  std::string size;
  app.add_option("--size", size, "window size WIDTHxHEIGHT in pixels for this run (default: the settings', 1280x720 at first)");
  app.add_flag("--fullscreen", win.fullscreen, "fill the screen for this run (F11 or Alt+Enter switches)");
  std::string winSaveDir;
  app.add_option("--save-dir", winSaveDir, "folder of the preference store (default $XDG_DATA_HOME/wingfire, else ~/.local/share/wingfire)");
  auto* winSceneOpt = app.add_option("--scene", win.scene, "scene to open (default 0)")->check(CLI::Range(0, 99));
  app.add_option("--scene-file", win.sceneFile, "a scene file to open instead")->excludes(winSceneOpt)->check(CLI::ExistingFile);
  app.add_flag("--stats", win.stats, "frames per second and frame time on screen and in the title, a summary on exit");
  app.add_option("--input", win.inputFile, "input script (JSON, as for the sim) fed on top of the devices")->check(CLI::ExistingFile);
  auto* shotOpt = app.add_option("--screenshot", win.screenshot, "write a PNG of the window after --after seconds, then exit");
  app.add_option("--after", win.after, "seconds before the screenshot (default 1; game time with --fixed-fps)")
      ->needs(shotOpt)
      ->check(numberFrom(0, false));
  app.add_option("--fixed-fps", win.fixedFps,
                 "every frame one step of 1/F s of game time; --after, --quit-after and the input script count it")
      ->check(CLI::Range(1.0, 1000.0))
      ->group("Measuring");
  app.add_option("--quit-after", win.quitAfter, "close the window after this many seconds")->check(numberFrom(0, false))->group("Measuring");
  app.add_option("--stress-jets", win.stressJets, "add copies of the scene's first jet")->check(CLI::Range(0, 5000))->group("Measuring");
  app.add_flag("--gles", win.gles, "draw with OpenGL ES 3.0 instead of desktop OpenGL 3.3")->group("Measuring");
  app.add_option("--seed", win.seed, "seed of the random source (default: from the clock)")->group("Measuring");
  auto* winAdsOpt = app.add_option("--ads", win.ads, "the house advertising network: none, fill, fail or flaky (default fill; none with --demo)")->check(CLI::IsMember(kAdFills));
  auto* winAnalyticsOpt = app.add_option("--analytics", win.analytics,
                 "file the analytics events are appended to (default $XDG_STATE_HOME/wingfire/analytics.jsonl), or none");
  app.add_flag("--demo", win.demo, "attract mode: the autopilot plays the battle (scene 2, or --scene 3) without advertisements; nothing is saved or reported unless --save-dir or --analytics says where");

  SimOptions sim;
  std::vector<std::string> prefs;
  auto* simCmd = app.add_subcommand("sim", "run a scene headless and print a JSON report");
  auto* sceneOpt = simCmd->add_option("--scene", sim.scene, "scene index (0 splash, 1 menu, 2 battle, 3 extra)")->check(CLI::Range(0, 99));
  simCmd->add_option("--scene-file", sim.sceneFile, "a scene file to run instead")->excludes(sceneOpt)->check(CLI::ExistingFile);
  auto* framesOpt = simCmd->add_option("--frames", sim.frames, "frames to run")->check(numberFrom(1, true));
  simCmd->add_option("--seconds", sim.seconds, "seconds to run (default 2)")->excludes(framesOpt)->check(numberFrom(0, false));
  simCmd->add_option("--fps", sim.fps, "frames per second (default 60)")->check(CLI::Range(1.0, 1000.0));
  simCmd->add_option("--seed", sim.seed, "seed of the random source (default 1)");
  simCmd->add_option("--save-dir", sim.saveDir, "folder of the preference store (default: in memory)");
  simCmd->add_option("--input", sim.inputFile, "input script (JSON)")->check(CLI::ExistingFile);
  simCmd->add_option("--watch", sim.watches, "OBJECT.Component.field to sample every frame (repeatable)");
  simCmd->add_option("--report", sim.report, "report file, or - for standard output (default)");
  simCmd->add_option("--pref", prefs, "KEY=VALUE to seed the preference store (repeatable)");
  simCmd->add_option("--ads", sim.ads, "the house advertising network: none, fill, fail or flaky (default none)")
      ->check(CLI::IsMember(kAdFills));
  simCmd->add_option("--analytics", sim.analytics, "also append the analytics events to this file (JSON lines), or none (default)");
  simCmd->add_flag("--gui-trace", sim.guiTrace, "list what the immediate-mode GUI drew each frame");
  simCmd->add_flag("--ui-trace", sim.uiTrace, "list the UI elements shown each frame");
  std::string simSize = "1280x720";
  simCmd->add_option("--size", simSize, "screen size WIDTHxHEIGHT in pixels (default 1280x720)");
  simCmd->add_flag("--wall-clock", sim.wallClock, "add wall-clock timing to the report (not repeatable)");
  // What the sim does not know goes to the window's options: --data, which both take,
  // may stand after `sim` too, and the window's own are refused below by name.
  simCmd->fallthrough();
  auto* pilotOpt = simCmd->add_flag("--autopilot", sim.autopilot, "the autopilot plays the player's jet (Next after a win, Restart after a loss)");
  simCmd->add_option("--battles", sim.battles, "with --autopilot: end the run once this many battles have ended")
      ->needs(pilotOpt)
      ->check(numberFrom(1, true));

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "wingfire: " << e.what() << " (see wingfire --help)\n";
    return 2;
  }

  if (!std::filesystem::is_directory(dataDir)) {
    std::cerr << "wingfire: data folder " << dataDir << " does not exist (set it with --data)\n";
    return 2;
  }
  sim.dataDir = dataDir;
  for (auto& p : prefs) {
    auto eq = p.find('=');
    try {
      size_t used = 0;
      if (eq == std::string::npos || eq == 0) throw std::invalid_argument("no key");
      long long v = std::stoll(p.substr(eq + 1), &used);
      if (used != p.size() - eq - 1 || v < INT32_MIN || v > INT32_MAX) throw std::out_of_range("value");
      sim.prefs.emplace_back(p.substr(0, eq), static_cast<int32_t>(v));
    } catch (const std::exception&) {
      std::cerr << "wingfire: --pref " << p << ": expected KEY=VALUE with a 32-bit whole number\n";
      return 2;
    }
  }

  if (simCmd->parsed()) {
    // One rule: the window's options belong to the window. Given with `sim`, before it
    // or after, they are refused rather than silently ignored.
    for (const CLI::Option* option : app.get_options())
      if (option->count() > 0 && option->get_name() != "--data") {
        std::cerr << "wingfire: " << option->get_name() << " is an option of the window, not of the sim "
                  << "(the sim's options go after sim: see wingfire sim --help)\n";
        return 2;
      }
    if (!parseSize(simSize, sim.width, sim.height)) return 2;
    return runSim(sim);
  }

  if (!size.empty()) {
    win.size.emplace();
    if (!parseSize(size, win.size->first, win.size->second)) return 2;
  }
  if (win.demo && !winSceneOpt->count() && win.sceneFile.empty()) win.scene = 2;
  if (win.demo && !winAdsOpt->count()) win.ads = "none";
  if (win.demo && !winAnalyticsOpt->count()) win.analytics = "none";
  win.dataDir = dataDir;
  if (!winSaveDir.empty()) win.saveDir = winSaveDir;
  if (const char* gles = std::getenv("WINGFIRE_GLES"); gles && std::string(gles) == "1") win.gles = true;
  return runWindow(win);
}

}  // namespace wf
