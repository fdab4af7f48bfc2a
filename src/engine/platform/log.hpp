#pragma once
// The engine log: one list of lines for the whole run. The sim report lists them;
// the window build also echoes them to stderr.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class Log {
 public:
  /// Appends one line (and echoes it when an echo sink is set).
  void write(std::string_view line);
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  /// Called with each new line, e.g. to print it on stderr.
  void setEcho(std::function<void(std::string_view)> echo) { echo_ = std::move(echo); }

 private:
  std::vector<std::string> lines_;
  std::function<void(std::string_view)> echo_;
};

}  // namespace wf
