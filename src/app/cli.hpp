#pragma once
// The command line of `wingfire`.
namespace wf {

/// Parses the arguments and runs the chosen mode; returns the exit status.
int runCommandLine(int argc, char** argv);

}  // namespace wf
