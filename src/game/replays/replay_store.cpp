/*
 * Keeps replays as files in one folder, with a subfolder "kept" for those moved there by keep.
 * save writes a new file and then deletes the oldest beyond kRecent; a kept file is out of reach
 * of that clean-up and falls under its own limit, kKept. list reads the headers from both places.
 * File names start with the time recorded, and both the clean-up and the list rely on that order.
 */
#include "replays/replay_store.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace wf {

namespace {

constexpr const char* kExtension = ".wfreplay";

std::vector<std::filesystem::path> replayFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file(ec) && e.path().extension() == kExtension) files.push_back(e.path());
  // Names begin with the time recorded, so their order is the order they were made.
  std::sort(files.begin(), files.end());
  return files;
}

// Gives an empty string for a missing or oversized file, which decodeHeader then has to refuse.
std::string readSmallFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::file_size(file, ec) > kReplayMaxFileBytes || ec) return {};
  std::ifstream f(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace

bool ReplayStore::writeAtomically(const std::filesystem::path& file, const std::string& bytes) {
  // In the same folder, so the rename stays on one file system; the .part ending hides an
  // unfinished file from replayFiles.
  const std::filesystem::path temp = file.parent_path() / ("." + file.filename().string() + ".part");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // Synced before the rename, so the final name does not appear ahead of the data.
  const bool ok = done == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::vector<ReplayStore::Entry> ReplayStore::list(std::vector<std::string>* refused) const {
  std::vector<Entry> out;
  for (bool kept : {false, true}) {
    for (auto& file : replayFiles(kept ? folder_ / "kept" : folder_)) {
      try {
        out.push_back({file, Replay::decodeHeader(readSmallFile(file), file.string()), kept});
      } catch (const ReplayError& e) {
        if (refused) refused->push_back(e.message);
      }
    }
  }
  // Newest first, with kept and recent files mixed.
  std::sort(out.begin(), out.end(),
            [](const Entry& a, const Entry& b) { return a.file.filename() > b.file.filename(); });
  return out;
}

std::filesystem::path ReplayStore::save(const Replay& replay, std::string& error) const {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  std::string bytes;
  try {
    bytes = replay.encode();
  } catch (const ReplayError& e) {
    error = e.message;
    return {};
  }
  // 20270104T032011Z-s2-l3-1a2b3c4d.wfreplay: sortable by time, unique by its end.
  std::string stamp = replay.header.startedAt;
  stamp.erase(std::remove_if(stamp.begin(), stamp.end(), [](char c) { return c == '-' || c == ':'; }), stamp.end());
  std::string name = stamp + "-s" + std::to_string(replay.header.scene) + "-l" +
                     std::to_string(replay.header.level + 1) + "-" + replay.header.endHash.substr(0, 8);
  std::filesystem::path file = folder_ / (name + kExtension);
  // A name already taken gets a number: the second is -2, the third -3.
  for (int n = 2; std::filesystem::exists(file, ec); ++n)
    file = folder_ / (name + "-" + std::to_string(n) + kExtension);
  if (!writeAtomically(file, bytes)) {
    error = "cannot write the replay " + file.string();
    return {};
  }
  auto files = replayFiles(folder_);
  // With two files more than kRecent, indexes 0 and 1 go, the oldest two. Adding to i instead of
  // subtracting from size() keeps a short list from wrapping below zero.
  for (size_t i = 0; i + kRecent < files.size(); ++i) std::filesystem::remove(files[i], ec);
  return file;
}

bool ReplayStore::keep(const std::filesystem::path& file) const {
  std::error_code ec;
  const std::filesystem::path dir = folder_ / "kept";
  // Checked before the limit, so keeping a kept replay again succeeds even when the folder is
  // full.
  if (file.parent_path() == dir) return true;
  if (replayFiles(dir).size() >= kKept) return false;
  std::filesystem::create_directories(dir, ec);
  std::filesystem::rename(file, dir / file.filename(), ec);
  return !ec;
}

bool ReplayStore::remove(const std::filesystem::path& file) const {
  std::error_code ec;
  // Only a replay of this folder is removed, whatever path is given.
  if (file.extension() != kExtension || (file.parent_path() != folder_ && file.parent_path() != folder_ / "kept"))
    return false;
  return std::filesystem::remove(file, ec);
}

}  // namespace wf
