// The log's counted repeats and the analytics file: its lines, its clock and its rotation.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/analytics.hpp"
#include "engine/platform/log.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

// The second "start" must come out as an ordinary line, since a single earlier copy is far below
// the repeat limit; only lines past that limit turn into counts.
TEST(Log, ALineRepeatedForEverIsCountedOnOneLine) {
  Log log;
  std::vector<std::string> echoed;
  log.setEcho([&](std::string_view l) { echoed.emplace_back(l); });
  log.write("start");
  // A two-line cycle, as a failing initialisation writes it.
  for (int i = 0; i < 1000; ++i) {
    log.write("failed");
    log.write("again");
  }
  log.write("start");
  const auto& lines = log.lines();
  // One "start", the verbatim copies of both cycle lines, one count line for each of the two, and
  // the closing "start". With 1000 writes and 980 counted, 20 copies of each stay verbatim, so
  // index 40 holds the last "again" and 41 and 42 the counts.
  ASSERT_EQ(lines.size(), 1u + 2u * Log::kVerbatimRepeats + 2u + 1u);
  EXPECT_EQ(lines[2 * Log::kVerbatimRepeats], "again");
  EXPECT_EQ(lines[2 * Log::kVerbatimRepeats + 1], "failed (repeated 980 more times)");
  EXPECT_EQ(lines[2 * Log::kVerbatimRepeats + 2], "again (repeated 980 more times)");
  EXPECT_EQ(lines.back(), "start") << "another line is written as usual";
  EXPECT_EQ(echoed.back(), "start");
  // The stored count line changes in place up to 980, but the echo gets only some of the counts:
  // 100 is passed on and 101 is not.
  EXPECT_EQ(std::count(echoed.begin(), echoed.end(), "failed (repeated 100 more times)"), 1);
  EXPECT_EQ(std::count(echoed.begin(), echoed.end(), "failed (repeated 101 more times)"), 0);
}

TEST(Log, PastItsRoomTheLogKeepsCountsAndSaysWhatItLeftOut) {
  Log log;
  size_t recorded = 0;
  log.setRecord([&](std::string_view) { ++recorded; });
  for (int i = 0; i < Log::kVerbatimRepeats + 1; ++i) log.write("spam");  // its count line exists
  const size_t before = log.lines().size();
  for (size_t i = before; i < Log::kMaxLines + 3; ++i) log.write("line " + std::to_string(i));
  log.write("line 42");  // seen, but another copy would need room
  log.write("spam");     // only its count changes
  const auto& lines = log.lines();
  // The extra entry is the closing notice, which stands beyond the limit itself.
  ASSERT_EQ(lines.size(), Log::kMaxLines + 1);
  EXPECT_EQ(lines[Log::kMaxLines - 1], "line " + std::to_string(Log::kMaxLines - 1));
  EXPECT_EQ(lines.back(), "log: full at " + std::to_string(Log::kMaxLines) + " lines; 4 later lines left out");
  EXPECT_EQ(lines[Log::kVerbatimRepeats], "spam (repeated 2 more times)");
  EXPECT_EQ(recorded, Log::kMaxLines + 3) << "the record file still gets every line but the counted repeats";
  log.clear();
  log.write("after");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"after"});
}

TEST(Analytics, EventsAreJsonLinesWithTheClockAndTheFileRotatesNearOneMegabyte) {
  TempDir dir;
  Log log;
  Analytics a(log);
  double now = 0;
  a.setClock([&] { return now; });
  const fs::path file = dir / "state/wingfire/analytics.jsonl";
  a.setFile(file);
  now = 1.5;
  a.logEvent("LevelProgression", "Started", "Level0");
  // Parsing the whole file at once works only while it holds a single line.
  EXPECT_EQ(nlohmann::json::parse(readFile(file)),
            (nlohmann::json{{"t", 1.5}, {"event", "LevelProgression"}, {"parameter", "Started"}, {"value", "Level0"}}));

  const int events = 30000;  // about 2.8 MB of lines: two rotations
  // Starts at 1 because "Level0" is already written, so the numbers run from 0 to 29999 without a
  // gap.
  for (int i = 1; i < events; ++i) a.logEvent("LevelDesignEvents", "PauseClicked", "Level" + std::to_string(i));
  const fs::path old = fs::path(file.string() + ".1");
  ASSERT_TRUE(fs::exists(old));
  EXPECT_LE(fs::file_size(old), Analytics::kRotateBytes);
  EXPECT_LE(fs::file_size(file), Analytics::kRotateBytes);
  // Nothing lost or cut at the seam: the last lines of the old file run on into the new.
  int lines = 0, last = -1;
  bool ordered = true;
  for (const fs::path& f : {old, file}) {
    std::ifstream in(f);
    for (std::string line; std::getline(in, line); ++lines) {
      const auto j = nlohmann::json::parse(line);
      const int n = std::stoi(j["value"].get<std::string>().substr(5));
      // The first surviving line may carry any number, as earlier ones went with the replaced
      // file. `lines` and `last` carry over from the old file to the new, so the step between them
      // is checked too.
      ordered = ordered && (lines == 0 || n == last + 1);
      last = n;
    }
  }
  EXPECT_TRUE(ordered);
  EXPECT_EQ(last, events - 1);
  EXPECT_LT(lines, events) << "the oldest file was replaced";
  // Rotation drops lines from disk only; the list in memory keeps every event.
  EXPECT_EQ(a.events().size(), static_cast<size_t>(events));
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace wf::test
