#include "engine/platform/log.hpp"

#include <charconv>

namespace wf {

namespace {
/// Writes "<line> (repeated N more times)" over `out`, in the room it already has when it can.
void counted(std::string& out, std::string_view line, long n) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.assign(line);
  out.append(" (repeated ").append(digits, end).append(n == 1 ? " more time)" : " more times)");
}
bool powerOfTen(long n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
}
}  // namespace

void Log::write(std::string_view line, LogLevel level) {
  auto it = seen_.find(line);
  if (it == seen_.end()) it = seen_.emplace(std::string(line), Seen{.level = level}).first;
  Seen& s = it->second;
  if (s.written < kVerbatimRepeats) {
    ++s.written;
    lines_.emplace_back(line);
    levels_.push_back(s.level);
    pass(line, s.level);
    return;
  }
  if (s.counted++ == 0) {
    s.countLine = lines_.size();
    lines_.emplace_back();
    levels_.push_back(s.level);
  }
  counted(lines_[s.countLine], line, s.counted);
  if (s.counted >= 10 && powerOfTen(s.counted)) pass(lines_[s.countLine], s.level);
}

void Log::pass(std::string_view line, LogLevel level) const {
  if (echo_ && level >= echoLeast_) echo_(line);
  if (record_) record_(line);
}

void Log::clear() {
  lines_.clear();
  levels_.clear();
  seen_.clear();
}

void Log::setEcho(Sink echo, LogLevel least) {
  echo_ = std::move(echo);
  echoLeast_ = least;
  if (echo_)
    for (size_t i = 0; i < lines_.size(); ++i)
      if (levels_[i] >= echoLeast_) echo_(lines_[i]);
}

void Log::setRecord(Sink record) {
  record_ = std::move(record);
  if (record_)
    for (const std::string& line : lines_) record_(line);
}

}  // namespace wf
