#pragma once
// The analytics event service: each event is a triple (event, parameter name, value).
// Events are kept in memory for the sim report and, when a file is set, appended to it
// as one JSON line each.
#include <filesystem>
#include <string>
#include <vector>

namespace wf {

class Log;

class Analytics {
 public:
  struct Event {
    std::string name, parameter, value;
  };

  explicit Analytics(Log& log) : log_(log) {}
  /// Appends events to this file (folders created as needed); empty keeps them in memory only.
  void setFile(std::filesystem::path file);
  void logEvent(const std::string& name, const std::string& parameter, const std::string& value);
  const std::vector<Event>& events() const { return events_; }

 private:
  Log& log_;
  std::filesystem::path file_;
  bool fileFailed_ = false;
  std::vector<Event> events_;
};

}  // namespace wf
