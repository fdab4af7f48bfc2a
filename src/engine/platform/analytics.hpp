#pragma once
// The analytics event service: each event is a triple (event, parameter name, value).
// Events are kept in memory for the sim report and, when a file is set, appended to it
// as one JSON line each: {"t": seconds since the start, "event": ..., "parameter": ...,
// "value": ...}. A file that would grow past kRotateBytes is moved aside to FILE.1
// (replacing the one before) and a new one begun, so the two together stay near 2 MB.
// Nothing is sent anywhere.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace wf {

class Log;

class Analytics {
 public:
  static constexpr std::uintmax_t kRotateBytes = 1u << 20;

  /// One event. Its texts are kept once each for the whole run (a game sends the same
  /// few names and values over and over), so an event costs three references.
  struct Event {
    const std::string& name;
    const std::string& parameter;
    const std::string& value;
  };

  explicit Analytics(Log& log) : log_(log) {}
  /// Appends events to this file (folders created as needed); empty keeps them in memory only.
  void setFile(std::filesystem::path file);
  const std::filesystem::path& file() const { return file_; }
  /// What "t" is read from (seconds); none writes 0.
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  void logEvent(const std::string& name, const std::string& parameter, const std::string& value);
  const std::vector<Event>& events() const { return events_; }

 private:
  void append(const std::string& line);

  Log& log_;
  std::filesystem::path file_;
  std::function<double()> clock_;
  bool fileFailed_ = false;
  const std::string& intern(const std::string& text);

  std::unordered_set<std::string> texts_;  // what events_ refer to; a set's strings stay put
  std::vector<Event> events_;
};

}  // namespace wf
