#include "engine/platform/analytics.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/log.hpp"

namespace wf {

void Analytics::setFile(std::filesystem::path file) {
  file_ = std::move(file);
  fileFailed_ = false;
}

void Analytics::logEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  events_.push_back({name, parameter, value});
  if (file_.empty() || fileFailed_) return;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::app);
  if (out) out << nlohmann::json::array({name, parameter, value}).dump() << '\n';
  if (!out) {
    fileFailed_ = true;  // say it once, keep the events in memory
    log_.write("analytics: cannot write " + file_.string() + "; events are kept in memory only");
  }
}

}  // namespace wf
