#pragma once
// The engine log: one list of lines for the whole run. The sim report lists them;
// the window build also echoes them to stderr.
//
// A line is kept as written the first kVerbatimRepeats times; after that its repeats
// are only counted, on one line placed where the first uncounted repeat came:
// "<line> (repeated N more times)". Something that logs the same few lines for ever (an
// advertising SDK that never initialises) then costs one line each, not memory without
// bound.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wf {

class Log {
 public:
  static constexpr int kVerbatimRepeats = 20;

  /// Appends one line (and echoes it when an echo sink is set), or counts a repeat.
  void write(std::string_view line);
  const std::vector<std::string>& lines() const { return lines_; }
  void clear();
  /// Called with each new line, e.g. to print it on stderr; the lines written before it
  /// was set (while the engine was being made: the preference store's) are passed at once.
  /// A counted line is echoed with its count when the count reaches 10, 100, 1000, ...
  void setEcho(std::function<void(std::string_view)> echo);

 private:
  struct Seen {
    int written = 0;         // times kept as written
    long counted = 0;        // repeats counted after that
    size_t countLine = 0;    // where the count is shown, once there is one
  };
  // Looked up by the line as given, so a repeat makes no string of its own.
  struct LineHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::string> lines_;
  std::unordered_map<std::string, Seen, LineHash, std::equal_to<>> seen_;
  std::function<void(std::string_view)> echo_;
};

}  // namespace wf
