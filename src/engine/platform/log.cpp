#include "engine/platform/log.hpp"

namespace wf {

namespace {
std::string counted(std::string_view line, long n) {
  return std::string(line) + " (repeated " + std::to_string(n) + " more time" + (n == 1 ? "" : "s") + ")";
}
bool powerOfTen(long n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
}
}  // namespace

void Log::write(std::string_view line) {
  auto [it, fresh] = seen_.try_emplace(std::string(line));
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
  lines_[s.countLine] = counted(line, s.counted);
  if (echo_ && s.counted >= 10 && powerOfTen(s.counted)) echo_(lines_[s.countLine]);
}

void Log::clear() {
  lines_.clear();
  seen_.clear();
}

}  // namespace wf
