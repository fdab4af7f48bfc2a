#include "engine/data/json_excerpt.hpp"

#include <nlohmann/json.hpp>

namespace wf {

namespace {

// Appends j's text to out until out reaches `limit`; false once it is cut.
bool append(const nlohmann::json& j, std::string& out, size_t limit) {
  if (out.size() >= limit) return false;
  if (j.is_array() || j.is_object()) {
    out += j.is_array() ? '[' : '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!first) out += ", ";
      first = false;
      if (j.is_object()) {
        if (!append(nlohmann::json(it.key()), out, limit)) return false;
        out += ": ";
      }
      if (!append(*it, out, limit)) return false;
    }
    out += j.is_array() ? ']' : '}';
    return true;
  }
  if (j.is_string() && j.get_ref<const std::string&>().size() > limit) {
    // Only the start of a long string is looked at.
    out += nlohmann::json(j.get_ref<const std::string&>().substr(0, limit))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return false;
  }
  out += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return true;
}

}  // namespace

std::string excerpt(const nlohmann::json& j, size_t length) {
  std::string out;
  bool whole = append(j, out, length);
  if (whole && out.size() <= length) return out;
  if (out.size() > length) {
    size_t cut = length;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 letter
    out.resize(cut);
  }
  return out + "...";
}

}  // namespace wf
