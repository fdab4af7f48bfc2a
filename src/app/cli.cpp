/*
 * Turns the program's arguments into a CommandLine and starts the headless sim or the window from
 * it. Validators refuse bad single values while CLI11 parses; parseCommandLine then applies the
 * rules that span several options, first the data folder and the prefs, then those of the sim or
 * of the window. Options write straight into fields of the one CommandLine being built, or into
 * local strings that are converted after the parse. A set exitStatus means the run is over, so
 * runCommandLine looks at it before it picks a mode.
 */
#include "app/cli.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/data/data_error.hpp"

namespace wf {

namespace {

// Shared by the --ads option of both modes, so the two accept the same words.
const std::vector<std::string> kAdFills{"none", "fill", "fail", "flaky"};

// Formats a limit for an error message with up to ten significant digits and no trailing zeros:
// 1e9 is shown as 1000000000, while 1e12 has too many digits and becomes 1e+12.
std::string shown(const double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// A finite number from `min` to `max` (above `min` when `aboveMin`; a whole one when
// `whole`), with a message that says so. NaN and infinities are never in range.
CLI::Validator numberIn(double min, double max, bool whole, bool aboveMin = false) {
  // The wording is built once, when the option is registered, and reused by each refusal:
  // numberIn(1, 1000, false) asks for "a number from 1 to 1000".
  std::string want = std::string(whole ? "a whole number" : "a number") + (aboveMin ? " above " : " from ") +
                     shown(min) + (aboveMin ? " up to " : " to ") + shown(max);
  // The lambda captures by value because CLI11 runs it during the parse, long after this
  // function's parameters and `want` are gone.
  return CLI::Validator(
      [=](std::string& s) -> std::string {
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        // strtod stops at the first character it cannot use, so *end must be the terminator:
        // "60fps" stops at 'f' and is refused. Empty text needs its own test, since strtod gives 0
        // for it with nothing left over. A value too large for a double comes back infinite and
        // fails isfinite.
        bool ok = !s.empty() && end && *end == 0 && std::isfinite(v) && (aboveMin ? v > min : v >= min) && v <= max &&
                  (!whole || v == std::floor(v));
        return ok ? std::string() : "expected " + want + ", got '" + oneLine(s) + "'";
      },
      whole ? "WHOLE" : "NUMBER");
}

// A seed: a whole number from 0 to 2^64 - 1, written in digits (no sign to wrap around).
CLI::Validator seedNumber() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        // 2^64 - 1 has 20 digits, so longer text is refused outright, leading zeros included.
        // Twenty digits can still be too many: 99999999999999999999 passes this test and is caught
        // by strtoull below.
        bool digits = !s.empty() && s.size() <= 20 &&
                      std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        // strtoull sets errno to ERANGE on overflow but does not clear it on success, so a value
        // left by an earlier call would make a good seed look bad.
        errno = 0;
        if (digits) std::strtoull(s.c_str(), nullptr, 10);
        return digits && errno == 0 ? std::string()
                                    : "expected a whole number from 0 to 18446744073709551615, got '" + s + "'";
      },
      "SEED");
}

// An existing regular file: a device or a pipe would be read without end, or block.
CLI::Validator regularFile() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        std::error_code ec;
        // The error_code overload reports failure without throwing, so a path that cannot be
        // looked up becomes an ordinary message. Symbolic links are followed: a link to a regular
        // file is accepted.
        auto status = std::filesystem::status(s, ec);
        if (ec || !std::filesystem::exists(status)) return "no file " + oneLine(s);
        return std::filesystem::is_regular_file(status) ? std::string() : oneLine(s) + " is not a regular file";
      },
      "FILE");
}

// Longer than any run wants, short enough that seconds times frames per second stays a count.
constexpr double kMaxSeconds = 1e9;

// The data folder when --data is not given: $WINGFIRE_DATA, else the one beside the
// program (an install's share/wingfire, a build tree's `data` link), else the sources'
// folder the build was made from.
std::filesystem::path defaultDataDir() {
  // A variable that is set but empty counts as not set. The value is returned unchecked, because
  // parseCommandLine tests whichever folder is finally chosen.
  if (const char* env = std::getenv("WINGFIRE_DATA"); env && *env) return env;
  std::error_code ec;
  // On Linux this link names the running executable, so the search does not depend on the current
  // directory. If it cannot be read, the build's own folder is the answer.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const char* beside : {WINGFIRE_INSTALLED_DATA, "data"}) {
      const std::filesystem::path dir = (program.parent_path() / beside).lexically_normal();
      // A candidate counts only if it holds a scenes folder, so an unrelated folder called data
      // beside the program is passed over. With the program at /opt/game/wingfire, the second
      // candidate is /opt/game/data.
      if (std::filesystem::is_directory(dir / "scenes", ec)) return dir;
    }
  }
  return WINGFIRE_DATA_DIR;
}

// "WIDTHxHEIGHT" in pixels, 64 to 16384 each; false (with the message written) otherwise.
bool parseSize(const std::string& text, int& width, int& height, std::ostream& err) {
  // Checks one side of the size. The digits and the length are tested before std::stoi, which
  // would otherwise throw on text such as "abc" or on a number too big for int; five digits always
  // fit.
  auto side = [](const std::string& digits, int& out) {
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    out = std::stoi(digits);
    return out >= 64 && out <= 16384;
  };
  // The split is at the first x only. "1280x720x2" leaves "720x2" as the height, which fails the
  // digit test, and "1280x" leaves an empty height, which fails too.
  size_t x = text.find_first_of("xX");
  int w = 0, h = 0;
  if (x == std::string::npos || !side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) {
    err << "wingfire: --size " << oneLine(text)
        << ": expected WIDTHxHEIGHT in pixels, such as 1280x720 (64 to 16384 each)\n";
    return false;
  }
  // The outputs are written only after both sides have passed, so a refused size leaves the
  // caller's width and height as they were.
  width = w;
  height = h;
  return true;
}

}  // namespace

// Registers the options, parses, then checks what CLI11 cannot express. The options hold
// references to `line` and to the locals here, so these must stay in place until the parse is
// done. Each refusal writes one line to `err` and returns status 2.
CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CommandLine line;
  // Sets the status and returns a copy of `line`. It does not leave parseCommandLine by itself, so
  // each use has to be a return statement.
  auto stop = [&line](int status) {
    line.exitStatus = status;
    return line;
  };
  CLI::App app{"Wingfire: jet-fighter combat"};
  app.set_version_flag("--version", std::string("wingfire ") + WINGFIRE_VERSION);
  // The default is worked out before the parse, and --data simply overwrites it.
  std::string dataDir = defaultDataDir().string();
  app.add_option("--data", dataDir, "folder with scenes/ and templates/");

  // Window mode: `wingfire` with no sub-command.
  WindowOptions& win = line.windowOptions;
  // Kept as text until the parse is over. If it stays empty, win.size is left unset and no size is
  // forced on the window.
  std::string size;
  app.add_option("--size", size,
                 "window size WIDTHxHEIGHT in pixels for this run (default: the settings', 1280x720 at first)");
  app.add_flag("--fullscreen", win.fullscreen, "fill the screen for this run (F11 or Alt+Enter switches)");
  std::string winSaveDir;
  app.add_option("--save-dir", winSaveDir,
                 "folder of the preference store (default $XDG_DATA_HOME/wingfire, else ~/.local/share/wingfire)");
  // The pointer is kept for two uses: --scene-file excludes this option, and --demo later asks
  // whether it was given.
  auto* winSceneOpt = app.add_option("--scene", win.scene, "scene to open (default 0)")->check(CLI::Range(0, 99));
  app.add_option("--scene-file", win.sceneFile, "a scene file to open instead")
      ->excludes(winSceneOpt)
      ->check(regularFile());
  app.add_flag("--stats", win.stats, "frames per second and frame time on screen and in the title, a summary on exit");
  app.add_option("--input", win.inputFile, "input script (JSON, as for the sim) fed on top of the devices")
      ->check(regularFile());
  auto* shotOpt =
      app.add_option("--screenshot", win.screenshot, "write a PNG of the window after --after seconds, then exit");
  app.add_option("--after", win.after, "seconds before the screenshot (default 1; game time with --fixed-fps)")
      ->needs(shotOpt)
      ->check(numberIn(0, kMaxSeconds, false));
  app.add_option("--fixed-fps", win.fixedFps,
                 "every frame one step of 1/F s of game time; --after, --quit-after and the input script count it")
      ->check(numberIn(1, 1000, false))
      ->group("Measuring");
  app.add_option("--quit-after", win.quitAfter, "close the window after this many seconds")
      ->check(numberIn(0, kMaxSeconds, false))
      ->group("Measuring");
  app.add_option("--stress-jets", win.stressJets, "add copies of the scene's first jet")
      ->check(CLI::Range(0, 5000))
      ->group("Measuring");
  app.add_flag("--gles", win.gles, "draw with OpenGL ES 3.0 instead of desktop OpenGL 3.3")->group("Measuring");
  app.add_option("--seed", win.seed, "seed of the random source (default: from the clock)")
      ->check(seedNumber())
      ->group("Measuring");
  auto* winAdsOpt =
      app.add_option("--ads", win.ads,
                     "the house advertising network: none, fill, fail or flaky (default fill; none with --demo)")
          ->check(CLI::IsMember(kAdFills));
  // The on/off word starts at its default and becomes a bool only after the parse. The window
  // starts from "on", the sim from "off".
  std::string winPacing = "on";
  app.add_option("--ad-pacing", winPacing,
                 "on (default): no interstitial before the first battle or in the first 3 minutes, then at most one "
                 "every 3 minutes, and the game stands still and silent under every card; off: every request filled")
      ->check(CLI::IsMember({"on", "off"}));
  auto* winAnalyticsOpt = app.add_option(
      "--analytics", win.analytics,
      "file the analytics events are appended to (default $XDG_STATE_HOME/wingfire/analytics.jsonl), or none");
  app.add_flag(
      "--verbose", win.verbose,
      "every log line on the terminal, not only the warnings and our own notices (all of them go to $XDG_STATE_HOME/wingfire/log.txt)");
  // --demo changes the defaults of --scene, --ads and --analytics. Options may come in any order,
  // so those defaults are settled after the parse and not here.
  auto* demoOpt = app.add_flag(
      "--demo", win.demo,
      "attract mode: the autopilot plays the battle (scene 2, or --scene 3) without advertisements; nothing is saved or reported unless --save-dir or --analytics says where");
  app.add_flag("--novice", win.novice, "with --demo: a newcomer at the keyboard flies what the autopilot means")
      ->needs(demoOpt);

  SimOptions& sim = line.simOptions;
  std::vector<std::string> prefs;
  auto* simCmd = app.add_subcommand("sim", "run a scene headless and print a JSON report");
  auto* sceneOpt = simCmd->add_option("--scene", sim.scene, "scene index (0 splash, 1 menu, 2 battle, 3 extra)")
                       ->check(CLI::Range(0, 99));
  simCmd->add_option("--scene-file", sim.sceneFile, "a scene file to run instead")
      ->excludes(sceneOpt)
      ->check(regularFile());
  auto* framesOpt = simCmd->add_option("--frames", sim.frames, "frames to run")->check(numberIn(1, 1e12, true));
  // At the upper limits, 1e9 seconds at 1000 frames per second make 1e12 frames, the same ceiling
  // that --frames has.
  simCmd->add_option("--seconds", sim.seconds, "seconds to run (default 2)")
      ->excludes(framesOpt)
      ->check(numberIn(0, kMaxSeconds, false));
  simCmd->add_option("--fps", sim.fps, "frames per second (default 60)")->check(numberIn(1, 1000, false));
  simCmd->add_option("--seed", sim.seed, "seed of the random source (default 1)")->check(seedNumber());
  simCmd->add_option("--save-dir", sim.saveDir, "folder of the preference store (default: in memory)");
  simCmd->add_option("--input", sim.inputFile, "input script (JSON)")->check(regularFile());
  simCmd->add_option("--watch", sim.watches, "OBJECT.Component.field to sample every frame (repeatable)");
  simCmd->add_option("--report", sim.report, "report file, or - for standard output (default)");
  simCmd->add_option("--pref", prefs, "KEY=VALUE to seed the preference store (repeatable)");
  simCmd->add_option("--ads", sim.ads, "the house advertising network: none, fill, fail or flaky (default none)")
      ->check(CLI::IsMember(kAdFills));
  std::string simPacing = "off";
  simCmd
      ->add_option(
          "--ad-pacing", simPacing,
          "on: the window's paced interstitials and the game held under cards; off (default): every request filled")
      ->check(CLI::IsMember({"on", "off"}));
  simCmd->add_option("--analytics", sim.analytics,
                     "also append the analytics events to this file (JSON lines), or none (default)");
  simCmd->add_flag("--sound-log", sim.soundLog, "add the sounds played and when the sound stood still (pause, cards)");
  simCmd->add_flag("--gui-trace", sim.guiTrace, "list what the immediate-mode GUI drew each frame");
  simCmd->add_flag("--ui-trace", sim.uiTrace, "list the UI elements shown each frame");
  // Starts with a valid size, so the parseSize call below fills the sim's width and height even
  // when --size is not given.
  std::string simSize = "1280x720";
  simCmd->add_option("--size", simSize, "screen size WIDTHxHEIGHT in pixels (default 1280x720)");
  simCmd->add_flag("--wall-clock", sim.wallClock, "add wall-clock timing to the report (not repeatable)");
  // What the sim does not know goes to the window's options: --data, which both take,
  // may stand after `sim` too, and the window's own are refused below by name.
  simCmd->fallthrough();
  auto* pilotOpt = simCmd->add_flag("--autopilot", sim.autopilot,
                                    "the autopilot plays the player's jet (Next after a win, Restart after a loss)");
  auto* noviceOpt =
      simCmd->add_flag("--novice", sim.novice,
                       "the autopilot's stick flown through the steering keys by a newcomer (late, noisy, keys only)");
  simCmd
      ->add_option("--battles", sim.battles,
                   "with --autopilot or --novice: end the run once this many battles have ended")
      ->check(numberIn(1, 1000000, true));
  simCmd->add_option("--record", sim.recordFile,
                     "write the replay of the run's first scene to this file (docs/replays.md)");
  auto* replayOpt = simCmd
                        ->add_option("--replay", sim.replayFile,
                                     "play this replay instead of a scene and say whether it matched its recording")
                        ->check(regularFile());
  // CLI11 refuses these three together with --replay during the parse. The other options that
  // clash with a replay are checked by name after it.
  for (auto* other : {sceneOpt, framesOpt, pilotOpt}) replayOpt->excludes(other);
  // TYPE may be left out, so whether --describe was given is read from its count after the parse,
  // not from describeType.
  auto* describeOpt =
      simCmd
          ->add_option("--describe", sim.describeType,
                       "print what each field of every component type (or of TYPE) means, as Markdown, and exit")
          ->expected(0, 1);
  simCmd->add_flag(
      "--frame-order", sim.frameOrder,
      "print the order of one frame (stage, type, callbacks) and exit; with --scene, of that scene's types");
  simCmd
      ->add_option(
          "--samples", sim.sampleEvery,
          "every this many seconds of the run note the objects, the heap and the resident memory (not repeatable)")
      ->check(numberIn(0, 86400, false));

  // CLI11 reports help and version as exceptions that derive from ParseError, so their handlers
  // must stand before the general one; otherwise --help would be printed as an error with status
  // 2. app.exit writes the text and supplies the status.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return stop(app.exit(e, out, err));
  } catch (const CLI::CallForVersion& e) {
    return stop(app.exit(e, out, err));
  } catch (const CLI::ParseError& e) {
    err << "wingfire: " << oneLine(e.what()) << " (see wingfire --help)\n";
    return stop(2);
  }

  std::error_code ec;
  // One test covers every source of the path: --data, the environment and the defaults. It comes
  // before the modes part, so even a sim run that only prints, such as --describe, needs the
  // folder.
  if (!std::filesystem::is_directory(dataDir, ec)) {
    err << "wingfire: data folder " << oneLine(dataDir) << " does not exist (set it with --data)\n";
    return stop(2);
  }
  sim.dataDir = dataDir;
  for (auto& p : prefs) {
    auto eq = p.find('=');
    // One handler serves both std::stoll's own exceptions and the two thrown here. Their texts are
    // never shown: each ends in the same message and status 2.
    try {
      size_t used = 0;
      // The first '=' splits the pair, so a key cannot contain one. A missing '=' and an empty key
      // are both refused.
      if (eq == std::string::npos || eq == 0) throw std::invalid_argument("no key");
      long long v = std::stoll(p.substr(eq + 1), &used);
      // `used` must cover everything after the '='. For "AMMO=12x" stoll reads 2 characters where
      // 3 stand, so the pair is refused. The range is tested in long long, before the cast to
      // int32_t could change the value.
      if (used != p.size() - eq - 1 || v < INT32_MIN || v > INT32_MAX) throw std::out_of_range("value");
      sim.prefs.emplace_back(p.substr(0, eq), static_cast<int32_t>(v));
    } catch (const std::exception&) {
      err << "wingfire: --pref " << oneLine(p) << ": expected KEY=VALUE with a 32-bit whole number\n";
      return stop(2);
    }
  }

  if (simCmd->parsed()) {
    // One rule: the window's options belong to the window. Given with `sim`, before it
    // or after, they are refused rather than silently ignored.
    for (const CLI::Option* option : app.get_options())
      if (option->count() > 0 && option->get_name() != "--data") {
        err << "wingfire: " << option->get_name() << " is an option of the window, not of the sim "
            << "(the sim's options go after sim: see wingfire sim --help)\n";
        return stop(2);
      }
    // Set from the count because --describe is valid without a TYPE.
    sim.describe = describeOpt->count() > 0;
    // CLI11's needs() would demand every option it is given, so a rule that is met by either of
    // two options is checked by hand.
    if (pilotOpt->count() == 0 && noviceOpt->count() == 0 && sim.battles > 0) {
      err << "wingfire: --battles needs --autopilot or --novice\n";
      return stop(2);
    }
    // A replay holds its own scene, seed, saved values, services and input.
    if (!sim.replayFile.empty())
      for (const char* name : {"--scene-file", "--seconds", "--fps", "--seed", "--save-dir", "--input", "--pref",
                               "--ads", "--record", "--battles", "--size", "--novice", "--ad-pacing"})
        if (simCmd->get_option(name)->count() > 0) {
          // get_option throws for a name that the sub-command does not have, so renaming one of
          // these options means renaming it in this list as well.
          err << "wingfire: " << name << " cannot go with --replay (the replay holds its own)\n";
          return stop(2);
        }
    line.sim = true;
    sim.adPacing = simPacing == "on";
    // Parsed last, and also for the default "1280x720", which gives 1280 and 720.
    if (!parseSize(simSize, sim.width, sim.height, err)) return stop(2);
    return line;
  }

  if (!size.empty()) {
    // The pair has to exist before parseSize can write into it. After a refusal it still exists,
    // but exitStatus ends the run before anyone uses it.
    win.size.emplace();
    if (!parseSize(size, win.size->first, win.size->second, err)) return stop(2);
  }
  // An option given explicitly wins over the demo's choice: --demo alone opens scene 2, --demo
  // --scene 3 keeps 3, and a scene file also leaves the index alone.
  if (win.demo && !winSceneOpt->count() && win.sceneFile.empty()) win.scene = 2;
  if (win.demo && !winAdsOpt->count()) win.ads = "none";
  if (win.demo && !winAnalyticsOpt->count()) win.analytics = "none";
  win.adPacing = winPacing == "on";
  win.dataDir = dataDir;
  if (!winSaveDir.empty()) win.saveDir = winSaveDir;
  // Only the exact text "1" counts, and it can only switch GLES on: with "0" a given --gles still
  // holds.
  if (const char* gles = std::getenv("WINGFIRE_GLES"); gles && std::string(gles) == "1") win.gles = true;
  return line;
}

int runCommandLine(int argc, char** argv) {
  CommandLine line = parseCommandLine(argc, argv, std::cout, std::cerr);
  // Tests whether a status is present, not its value: help and version stop here with 0, which
  // must not fall through to a run.
  if (line.exitStatus) return *line.exitStatus;
  return line.sim ? runSim(line.simOptions) : runWindow(line.windowOptions);
}

}  // namespace wf
