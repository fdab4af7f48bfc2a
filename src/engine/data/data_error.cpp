#include "engine/data/data_error.hpp"

#include <cstdio>
#include <string_view>

namespace wf {

namespace {
// Long enough for a file, an object path, a component, a field and a short excerpt.
constexpr size_t kMaxMessage = 1000;
}  // namespace

std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto u = static_cast<unsigned char>(ch);
    if (ch == '\n')
      out += "\\n";
    else if (ch == '\r')
      out += "\\r";
    else if (ch == '\t')
      out += "\\t";
    else if (u < 0x20 || u == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += ch;
    }
  }
  return out;
}

DataError::DataError(std::string text) : message(oneLine(text)) {
  if (message.size() <= kMaxMessage) return;
  size_t cut = kMaxMessage;
  while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 letter
  message = message.substr(0, cut) + "...";
}

}  // namespace wf
