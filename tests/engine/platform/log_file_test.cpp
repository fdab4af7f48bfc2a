// Where the log's lines go beside the report: the terminal gets the notices (all lines
// when asked), the file every line; the file starts afresh each run, keeps the last
// run's as .1, rotates near a megabyte and never writes through a link.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/platform/log.hpp"
#include "engine/platform/log_file.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

std::vector<std::string> linesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(Log, TheEchoTakesTheNoticesAndTheRecordEveryLineAlsoThoseWrittenBefore) {
  Log log;
  log.notice("prefs: progress is not being saved");
  log.write("Player");
  std::vector<std::string> echoed, recorded;
  log.setEcho([&](std::string_view l) { echoed.emplace_back(l); }, LogLevel::Notice);
  log.setRecord([&](std::string_view l) { recorded.emplace_back(l); });
  for (int i = 0; i < 200; ++i) log.write("Player");
  log.notice("audio: no sound device");
  EXPECT_EQ(echoed, (std::vector<std::string>{"prefs: progress is not being saved", "audio: no sound device"}));
  EXPECT_EQ(recorded.front(), "prefs: progress is not being saved");
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "Player"), Log::kVerbatimRepeats);
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "Player (repeated 100 more times)"), 1);
  EXPECT_EQ(log.lines().size(), 1u + Log::kVerbatimRepeats + 1u + 1u) << "the report's lines are as before";
}

TEST(LogFile, EachRunStartsAfreshKeepsTheLastAsDotOneAndRotatesNearAMegabyte) {
  TempDir dir;
  const fs::path file = dir / "state/wingfire/log.txt", old = fs::path(file.string() + ".1");
  {
    LogFile first(file);
    EXPECT_TRUE(first.append("first run"));
  }
  {
    LogFile second(file);
    EXPECT_TRUE(second.append("second run"));
  }
  EXPECT_EQ(linesOf(file), std::vector<std::string>{"second run"});
  EXPECT_EQ(linesOf(old), std::vector<std::string>{"first run"});

  LogFile third(file);
  const std::string line(99, 'x');
  for (int i = 0; i < 15000; ++i) ASSERT_TRUE(third.append(line));  // 1.5 MB: one rotation
  EXPECT_LE(fs::file_size(old), LogFile::kRotateBytes);
  EXPECT_EQ(linesOf(old).size() + linesOf(file).size(), 15000u) << "nothing lost at the seam";
}

TEST(LogFile, ALinkAtThePathIsNotFollowedAndTheFailureIsSaidOnce) {
  TempDir dir;
  const fs::path target = dir / "elsewhere.txt", file = dir / "log.txt";
  { std::ofstream(target) << "keep\n"; }
  fs::create_symlink(target, file);
  // Only a regular file is moved aside; the link stays and is refused.
  LogFile log(file);
  EXPECT_FALSE(log.append("line"));
  EXPECT_FALSE(log.failure().empty());
  EXPECT_EQ(linesOf(target), std::vector<std::string>{"keep"});
}

}  // namespace
}  // namespace wf::test
