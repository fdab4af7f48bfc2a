#pragma once
// The window's copy of the engine log on disk: every line, one a line, in
// $XDG_STATE_HOME/wingfire/log.txt. At the start the previous run's file is moved to
// log.txt.1 (replacing the one before); a file that would grow past kRotateBytes during
// a run is moved there too and a new one begun, so the two stay near 2 MB together.
// Only a regular file of its own is written: a link planted at the path is never
// followed, a pipe or device never waited on. A failed open or write is said once
// (failure()) and the log goes on in memory only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace wf {

class LogFile {
 public:
  static constexpr std::uintmax_t kRotateBytes = 1u << 20;

  /// Opens `path` (folders made as needed), moving an earlier file aside first.
  explicit LogFile(std::filesystem::path path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  /// Appends one line; false once writing has failed (then nothing more is written).
  bool append(std::string_view line);
  /// Why the file is not written, or empty.
  const std::string& failure() const { return failure_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  void rotate();
  bool open();
  void fail(std::string why);

  std::filesystem::path path_;
  int fd_ = -1;
  std::uintmax_t size_ = 0;
  std::string failure_;
};

}  // namespace wf
