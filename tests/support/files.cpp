/*
 * Gives tests throwaway folders, whole-file reads and writes, and child runs of the game binary. A
 * run sends the child's output to two files in the caller's folder, waits for it to end, then
 * reads both back. Each start truncates those files, so runs that share a folder overwrite each
 * other's output.
 */
#include "support/files.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

extern char** environ;

namespace wf::test {

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "wingfire-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name when it is copied; failure
  // leaves the path empty.
  path_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  return file;
}

fs::path writeJson(const fs::path& file, const nlohmann::json& doc) { return writeFile(file, doc.dump(2)); }

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> RunResult::errLines() const {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < err.size()) {
    size_t nl = err.find('\n', start);
    // A last line without a newline still counts, while empty ones are dropped: a, blank, b gives
    // two lines.
    if (nl == std::string::npos) nl = err.size();
    if (nl > start) lines.push_back(err.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

pid_t spawnWingfire(const std::vector<std::string>& args, const fs::path& dir, const fs::path& stdinFile) {
  const fs::path outFile = dir / "stdout.txt", errFile = dir / "stderr.txt";
  std::vector<std::string> argv0{WINGFIRE_BINARY};
  argv0.insert(argv0.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers aim into argv0's strings, so argv0 must be complete here and outlive the spawn.
  for (auto& a : argv0) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!stdinFile.empty()) posix_spawn_file_actions_addopen(&actions, 0, stdinFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // posix_spawn returns an error number and may leave pid unspecified, so 0 is set again as the
  // failure mark.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int exitStatus(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus); }

void readOutput(RunResult& r, const fs::path& dir) {
  r.out = readFile(dir / "stdout.txt");
  r.err = readFile(dir / "stderr.txt");
}

RunResult runWingfire(const std::vector<std::string>& args, const fs::path& dir) {
  RunResult r;
  // A failed start skips the wait and keeps status at -1.
  if (pid_t pid = spawnWingfire(args, dir)) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = exitStatus(status);
  }
  readOutput(r, dir);
  return r;
}

}  // namespace wf::test
