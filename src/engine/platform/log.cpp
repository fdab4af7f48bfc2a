/*
 * Stores log lines in order, folds frequent repeats into a count and hands lines to the echo and
 * record sinks. write looks a line up in seen_, stores it through keep and forwards it through
 * pass. seen_ holds indices into lines_, so the text at such an index must not change while its
 * entry lives.
 */
#include "engine/platform/log.hpp"

#include <charconv>
#include <string>

namespace wf {

namespace {
/// Writes "<line> (repeated N more times)" over `out`, in the room it already has when it can.
void counted(std::string& out, std::string_view line, long n) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.assign(line);
  out.append(" (repeated ").append(digits, end).append(n == 1 ? " more time)" : " more times)");
}
// 100 shrinks to 1 and passes, 120 stops at 12. 1 passes too, hence the separate check for 10 in
// write.
bool powerOfTen(long n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
}
}  // namespace

bool Log::keep(std::string_view line, LogLevel level) {
  if (lines_.size() < kMaxLines) {
    lines_.emplace_back(line);
    levels_.push_back(level);
    return true;
  }
  // The first dropped line adds the summary, taking the list to kMaxLines + 1, the room reserved;
  // later drops only rewrite it.
  if (dropped_++ == 0) {
    droppedLine_ = lines_.size();
    lines_.emplace_back();
    levels_.push_back(LogLevel::Detail);
  }
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, dropped_).ptr;
  lines_[droppedLine_].assign("log: full at ").append(std::to_string(kMaxLines)).append(" lines; ");
  lines_[droppedLine_].append(digits, end).append(" later line").append(dropped_ == 1 ? "" : "s").append(" left out");
  return false;
}

void Log::write(std::string_view line, LogLevel level) {
  auto it = seen_.find(line);
  if (it == seen_.end()) {
    if (!keep(line, level)) {
      pass(line, level);
      return;
    }
    // The text must be kept first, since hashing the new key reads lines_ at that index.
    it = seen_.emplace(lines_.size() - 1, Seen{.written = 1, .level = level}).first;
    pass(line, level);
    return;
  }
  Seen& s = it->second;
  if (s.written < kVerbatimRepeats) {
    if (keep(line, s.level)) ++s.written;
    pass(line, s.level);
    return;
  }
  if (s.counted++ == 0) {
    // Reserves an empty slot, filled below: the 21st occurrence shows as repeated 1 more time, and
    // the 30th is the next one passed on.
    if (!keep("", s.level)) {
      s.counted = 0;  // the list is full: this repeat is only counted among those left out
      return;
    }
    s.countLine = lines_.size() - 1;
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
  dropped_ = 0;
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
