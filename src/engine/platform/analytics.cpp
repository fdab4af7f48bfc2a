#include "engine/platform/analytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/platform/log.hpp"

namespace wf {

namespace {

// Appends `line` to `file`, which must be a regular file of its own: a link planted at the
// path is never followed and a pipe or device is never opened for long (O_NONBLOCK), so the
// game neither writes where it was not asked to nor waits on a reader. Every write and the
// close are checked; the reason on failure.
std::string appendLine(const std::filesystem::path& file, const std::string& line) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return "not a regular file";
  }
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = n < 0 ? std::strerror(errno) : "nothing written";
      ::close(fd);
      return why;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::close(fd) != 0) return std::strerror(errno);
  return "";
}

}  // namespace

void Analytics::setFile(std::filesystem::path file) {
  file_ = std::move(file);
  fileFailed_ = false;
}

void Analytics::logEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  events_.push_back({intern(name), intern(parameter), intern(value)});
  if (file_.empty() || fileFailed_) return;
  nlohmann::json line = {{"t", clock_ ? clock_() : 0.0}, {"event", name}, {"parameter", parameter}, {"value", value}};
  append(line.dump() + "\n");
}

const std::string& Analytics::intern(const std::string& text) { return *texts_.insert(text).first; }

void Analytics::append(const std::string& line) {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // The size of what is at the path itself (a link is not followed, and is refused below).
  const auto status = std::filesystem::symlink_status(file_, ec);
  if (!ec && std::filesystem::is_regular_file(status)) {
    const std::uintmax_t size = std::filesystem::file_size(file_, ec);
    if (!ec && size > 0 && size + line.size() > kRotateBytes) {
      std::filesystem::path old = file_;
      old += ".1";
      std::filesystem::rename(file_, old, ec);
    }
  }
  const std::string failed = appendLine(file_, line);
  if (!failed.empty()) {
    fileFailed_ = true;  // say it once, keep the events in memory
    log_.notice("analytics: cannot write " + file_.string() + " (" + failed + "); events are kept in memory only");
  }
}

}  // namespace wf
