#pragma once
// Runs the built `wingfire` with a time limit, measuring its peak memory: what "cannot
// hang or exhaust the game" is checked with.
#include <string>
#include <vector>

#include "support/files.hpp"

namespace wf::test {

struct BoundedRun : RunResult {
  bool timedOut = false;
  long peakMb = 0;
};

/// Runs the game binary with `args`, killed after `seconds`; output goes through files in `dir`.
BoundedRun runBounded(const std::vector<std::string>& args, const fs::path& dir, double seconds,
                      const fs::path& stdinFile = "/dev/null");

}  // namespace wf::test
