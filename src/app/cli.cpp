#include "app/cli.hpp"

#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/sim/sim.hpp"

namespace wf {

namespace {

std::filesystem::path defaultDataDir() {
  if (const char* env = std::getenv("WINGFIRE_DATA")) return env;
  return WINGFIRE_DATA_DIR;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  CLI::App app{"Wingfire: jet-fighter combat"};
  app.set_version_flag("--version", std::string("wingfire ") + WINGFIRE_VERSION);
  std::string dataDir = defaultDataDir().string();
  app.add_option("--data", dataDir, "folder with scenes/ and templates/");

  SimOptions sim;
  std::vector<std::string> prefs;
  auto* simCmd = app.add_subcommand("sim", "run a scene headless and print a JSON report");
  auto* sceneOpt = simCmd->add_option("--scene", sim.scene, "scene index (0 splash, 1 menu, 2 battle, 3 extra)")->check(CLI::Range(0, 99));
  simCmd->add_option("--scene-file", sim.sceneFile, "a scene file to run instead")->excludes(sceneOpt)->check(CLI::ExistingFile);
  auto* framesOpt = simCmd->add_option("--frames", sim.frames, "frames to run")->check(CLI::PositiveNumber);
  simCmd->add_option("--seconds", sim.seconds, "seconds to run (default 2)")->excludes(framesOpt)->check(CLI::NonNegativeNumber);
  simCmd->add_option("--fps", sim.fps, "frames per second (default 60)")->check(CLI::Range(1.0, 1000.0));
  simCmd->add_option("--seed", sim.seed, "seed of the random source (default 1)");
  simCmd->add_option("--save-dir", sim.saveDir, "folder of the preference store (default: in memory)");
  simCmd->add_option("--input", sim.inputFile, "input script (JSON)")->check(CLI::ExistingFile);
  simCmd->add_option("--watch", sim.watches, "OBJECT.Component.field to sample every frame (repeatable)");
  simCmd->add_option("--report", sim.report, "report file, or - for standard output (default)");
  simCmd->add_option("--pref", prefs, "KEY=VALUE to seed the preference store (repeatable)");
  simCmd->add_option("--ads", sim.ads, "advertising SDK: none, fill or fail")->check(CLI::IsMember({"none", "fill", "fail"}));
  simCmd->add_flag("--gui-trace", sim.guiTrace, "list what the immediate-mode GUI drew each frame");
  simCmd->add_flag("--wall-clock", sim.wallClock, "add wall-clock timing to the report (not repeatable)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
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

  if (simCmd->parsed()) return runSim(sim);

  // Until the window exists, the game runs its demo scene headless and prints the report.
  SimOptions demo;
  demo.dataDir = dataDir;
  demo.scene = 0;
  demo.seconds = 2.0;
  return runSim(demo);
}

}  // namespace wf
