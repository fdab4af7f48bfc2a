#pragma once
// Temporary folders, small files and running the built `wingfire` binary.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wf::test {

namespace fs = std::filesystem;

/// A fresh folder under the system temp dir, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

fs::path writeFile(const fs::path& file, const std::string& text);
fs::path writeJson(const fs::path& file, const nlohmann::json& doc);
std::string readFile(const fs::path& file);

struct RunResult {
  int status = -1;  // exit status; 128 + signal when killed by one
  std::string out, err;
  /// Non-empty lines of standard error.
  std::vector<std::string> errLines() const;
};

/// Runs the built game binary with `args`, capturing its output through files in `dir`.
RunResult runWingfire(const std::vector<std::string>& args, const fs::path& dir);

/// Starts the game binary with `args`, standard output and error going to stdout.txt and
/// stderr.txt in `dir` (standard input from `stdinFile` when one is given); 0 when it could
/// not be started. `readOutput` reads back what it wrote.
pid_t spawnWingfire(const std::vector<std::string>& args, const fs::path& dir, const fs::path& stdinFile = {});
void readOutput(RunResult& r, const fs::path& dir);
/// A wait status as an exit status: 128 + the signal when killed by one.
int exitStatus(int waitStatus);

}  // namespace wf::test
