#pragma once
// The engine log: one list of lines for the whole run. The sim report lists them;
// the window keeps them all in a file and echoes the notices to stderr (all of them
// with --verbose). A notice is a warning or a one-line message of ours that a player or
// developer at the terminal wants (no sound device, progress not saved, a bad link, the
// autopilot's progress); the game's own lines ("Interstitial Showing") are details.
//
// A line is kept as written the first kVerbatimRepeats times; after that its repeats
// are only counted, on one line placed where the first uncounted repeat came:
// "<line> (repeated N more times)". Something that logs the same few lines for ever (an
// advertising SDK that never initialises) then costs one line each, not memory without
// bound. Past kMaxLines lines (far more than any battle, menu session or soak of ours
// writes) the list keeps no more: one last line counts what it left out. The echo and
// the record still get every line. The list has its whole room from the start, so it
// never moves or doubles as a long run fills it (the system maps the pages only as
// they are written).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wf {

enum class LogLevel { Detail, Notice };

class Log {
 public:
  static constexpr int kVerbatimRepeats = 20;
  static constexpr size_t kMaxLines = 10000;
  using Sink = std::function<void(std::string_view)>;

  /// Appends one line (and echoes it when an echo sink is set), or counts a repeat.
  void write(std::string_view line) { write(line, LogLevel::Detail); }
  /// The same, as a notice.
  void notice(std::string_view line) { write(line, LogLevel::Notice); }
  void write(std::string_view line, LogLevel level);

  Log() : seen_(0, LineHash{&lines_}, SameLine{&lines_}) {
    lines_.reserve(kMaxLines + 1);
    levels_.reserve(kMaxLines + 1);
  }
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  void clear();
  /// Called with each new line, e.g. to print it on stderr; the lines written before it
  /// was set (while the engine was being made: the preference store's) are passed at once.
  /// A counted line is echoed with its count when the count reaches 10, 100, 1000, ...
  /// Only lines of level `least` and above are echoed.
  void setEcho(Sink echo, LogLevel least = LogLevel::Detail);
  /// Also called with each new line of any level (and the earlier ones at once), the
  /// same way as the echo: a file that keeps them all.
  void setRecord(Sink record);

 private:
  struct Seen {
    int written = 0;       // times kept as written
    long counted = 0;      // repeats counted after that
    size_t countLine = 0;  // where the count is shown, once there is one
    LogLevel level = LogLevel::Detail;
  };
  void pass(std::string_view line, LogLevel level) const;
  /// Appends to lines_ unless it is full; false when the line was left out.
  bool keep(std::string_view line, LogLevel level);
  // A line seen is keyed by where it was first kept (its text is there, no second copy)
  // and looked up by the line as given, so a repeat makes no string of its own.
  struct LineHash {
    using is_transparent = void;
    const std::vector<std::string>* lines;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    size_t operator()(size_t first) const noexcept { return (*this)((*lines)[first]); }
  };
  struct SameLine {
    using is_transparent = void;
    const std::vector<std::string>* lines;
    std::string_view text(std::string_view s) const { return s; }
    std::string_view text(size_t first) const { return (*lines)[first]; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return text(a) == text(b);
    }
  };
  std::vector<std::string> lines_;
  std::vector<LogLevel> levels_;  // of each line
  std::unordered_map<size_t, Seen, LineHash, SameLine> seen_;
  long dropped_ = 0;  // lines left out once lines_ was full
  size_t droppedLine_ = 0;
  Sink echo_, record_;
  LogLevel echoLeast_ = LogLevel::Detail;
};

}  // namespace wf
