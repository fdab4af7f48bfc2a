#pragma once
// The replays folder ($XDG_DATA_HOME/wingfire/replays/): the last 30 battles, and those
// the player kept (in kept/, at most 100). Files are written whole or not at all (a
// temporary file, flushed, then renamed), so a crash never leaves half a replay.
#include <filesystem>
#include <string>
#include <vector>

#include "replays/replay.hpp"

namespace wf {

class ReplayStore {
 public:
  static constexpr size_t kRecent = 30;
  static constexpr size_t kKept = 100;

  explicit ReplayStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& folder() const { return folder_; }

  struct Entry {
    std::filesystem::path file;
    ReplayHeader header;
    bool kept = false;
  };
  /// Every replay, newest first. A file that cannot be read is left out, with one line
  /// naming it in `refused`.
  std::vector<Entry> list(std::vector<std::string>* refused = nullptr) const;

  /// Writes a replay; the oldest beyond the last 30 not kept go. Returns the file, or an
  /// empty path with `error` set.
  std::filesystem::path save(const Replay& replay, std::string& error) const;
  /// Moves a replay into kept/ (false when 100 are kept already, or it cannot be moved).
  bool keep(const std::filesystem::path& file) const;
  bool remove(const std::filesystem::path& file) const;

  /// Writes `bytes` to `file` whole: a temporary file beside it, flushed, then renamed.
  static bool writeAtomically(const std::filesystem::path& file, const std::string& bytes);

 private:
  std::filesystem::path folder_;
};

}  // namespace wf
