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

void Log::write(std::string_view line) {
  auto it = seen_.find(line);
  if (it == seen_.end()) it = seen_.emplace(std::string(line), Seen{}).first;
  Seen& s = it->second;
  if (s.written < kVerbatimRepeats) {
    ++s.written;
    lines_.emplace_back(line);
    if (echo_) echo_(line);
    return;
  }
  if (s.counted++ == 0) {
    s.countLine = lines_.size();
    lines_.emplace_back();
  }
  counted(lines_[s.countLine], line, s.counted);
  if (echo_ && s.counted >= 10 && powerOfTen(s.counted)) echo_(lines_[s.countLine]);
}

void Log::clear() {
  lines_.clear();
  seen_.clear();
}

void Log::setEcho(std::function<void(std::string_view)> echo) {
  echo_ = std::move(echo);
  if (echo_)
    for (const std::string& line : lines_) echo_(line);
}

}  // namespace wf
