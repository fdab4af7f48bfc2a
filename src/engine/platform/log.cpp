#include "engine/platform/log.hpp"

namespace wf {

void Log::write(std::string_view line) {
  lines_.emplace_back(line);
  if (echo_) echo_(line);
}

}  // namespace wf
