#include "core/shortest_decimal.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace wf {

std::string shortestDecimal(float value) {
  char buf[32];
#if defined(__EMSCRIPTEN__)
  // The browser build's C++ library has no to_chars for floats: the fewest significant
  // digits that read back as the same float.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
#else
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
#endif
}

}  // namespace wf
