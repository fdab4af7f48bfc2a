/*
 * Polls a spawned child every 10 ms until it exits or its deadline passes, then gathers status,
 * output and peak memory into one result.
 */
#include "support/bounded_run.hpp"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace wf::test {

BoundedRun runBounded(const std::vector<std::string>& args, const fs::path& dir, double seconds,
                      const fs::path& stdinFile) {
  BoundedRun r;
  pid_t pid = spawnWingfire(args, dir, stdinFile);
  if (!pid) {
    readOutput(r, dir);
    return r;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  struct rusage usage {};
  for (;;) {
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      r.timedOut = true;
      kill(pid, SIGKILL);
      // Blocks until the killed child is reaped, which fills status and usage; death by SIGKILL
      // gives 128 + 9 = 137.
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  r.status = exitStatus(status);
  readOutput(r, dir);
  // Linux counts ru_maxrss in kilobytes; 2047 rounds down to 1.
  r.peakMb = usage.ru_maxrss / 1024;
  return r;
}

}  // namespace wf::test
