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
  nlohmann::json line = {{"t", clock_ ? clock_() : 0.0}, {"event", name}, {"parameter", parameter}, {"value", value}};
  append(line.dump() + "\n");
}

void Analytics::append(const std::string& line) {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const std::uintmax_t size = std::filesystem::file_size(file_, ec);
  if (!ec && size > 0 && size + line.size() > kRotateBytes) {
    std::filesystem::path old = file_;
    old += ".1";
    std::filesystem::rename(file_, old, ec);
  }
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  if (out) out << line;
  if (!out) {
    fileFailed_ = true;  // say it once, keep the events in memory
    log_.write("analytics: cannot write " + file_.string() + "; events are kept in memory only");
  }
}

}  // namespace wf
