/*
 * Writes log lines to a file through a raw descriptor and starts a fresh file before the size
 * limit would be passed. rotate closes the descriptor and renames the file, and only then may open
 * replace fd_ and reset size_. The first failure stays in failure_, and append then refuses
 * further lines.
 */
#include "engine/platform/log_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wf {

LogFile::LogFile(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code ec;
  std::filesystem::create_directories(path_.parent_path(), ec);
  rotate();
  open();
}

LogFile::~LogFile() {
  if (fd_ >= 0) ::close(fd_);
}

void LogFile::rotate() {
  if (fd_ >= 0) ::close(fd_), fd_ = -1;
  std::error_code ec;
  // Only a regular file is moved; whatever else stands at the path is refused by open().
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path_, ec))) return;
  std::filesystem::path old = path_;
  old += ".1";
  std::filesystem::rename(path_, old, ec);
}

bool LogFile::open() {
  // O_TRUNC empties a file that rotate could not rename, so a size_ of zero still holds.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    fail(errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    return false;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    fail("not a regular file");
    return false;
  }
  size_ = 0;
  return true;
}

void LogFile::fail(std::string why) {
  if (fd_ >= 0) ::close(fd_), fd_ = -1;
  if (failure_.empty()) failure_ = std::move(why);
}

bool LogFile::append(std::string_view line) {
  if (!failure_.empty()) return false;
  // An oversized line still goes into an empty file. At 1048000 bytes, a 600-byte line and its
  // newline would make 1048601, above 1048576, so the file rotates first.
  if (size_ > 0 && size_ + line.size() + 1 > kRotateBytes) {
    rotate();
    if (!open()) return false;
  }
  std::string text(line);
  text += '\n';
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail(n < 0 ? std::strerror(errno) : "nothing written");
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  size_ += text.size();
  return true;
}

}  // namespace wf
