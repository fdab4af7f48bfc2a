#pragma once
// The command line of `wingfire`: the window by default, `sim` for the headless sim.
#include <iosfwd>
#include <optional>

#include "app/sim/sim.hpp"
#include "app/window/window_app.hpp"

namespace wf {

/// What a command line asks for: a sim run, the window, or to stop at once (help,
/// version, a bad argument) with a status.
struct CommandLine {
  std::optional<int> exitStatus;
  bool sim = false;
  SimOptions simOptions;
  WindowOptions windowOptions;
};

/// Reads and checks the arguments; help and version go to `out`, refusals (one line) to `err`.
CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

/// Parses the arguments and runs the chosen mode; returns the exit status.
int runCommandLine(int argc, char** argv);

}  // namespace wf
