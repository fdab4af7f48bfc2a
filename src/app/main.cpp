#include <csignal>

#include "app/cli.hpp"

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) makes a write past it fail with EFBIG, which the store
  // and the other writers handle as a full disk, instead of killing the game.
  std::signal(SIGXFSZ, SIG_IGN);
  return wf::runCommandLine(argc, argv);
}
