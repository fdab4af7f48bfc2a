// The skirmish's report, byte for byte, against a hash kept in the repository: any change
// in what a run does (flight, pilots, weapons, physics, random draws) shows up here, not
// only differences between two runs of one build. When a change of behaviour is meant,
// update the hash on purpose and say so in the commit:
//   WINGFIRE_UPDATE_REPORT_HASH=1 build/asan/tests/test_app --gtest_filter=ReportHash.*
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/bounded_run.hpp"

namespace wf::test {
namespace {

const fs::path kHashFile = fs::path(WINGFIRE_TEST_DATA_DIR) / "reliability" / "skirmish_report.hash";

// 64-bit FNV-1a: small and the same everywhere.
std::string fnv1a(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

TEST(ReportHash, TheSkirmishRunsAsItDidWhenTheHashWasTaken) {
  TempDir dir;
  BoundedRun r =
      runBounded({"--data", WINGFIRE_DATA_DIR, "sim", "--scene", "3", "--seconds", "20", "--seed", "42", "--watch",
                  "Player.transform.position", "--watch", "Player.DamageManager.hitPoints", "--watch",
                  "tag:Enemy[0].transform.position", "--watch", "tag:Enemy[2].DamageManager.hitPoints"},
                 dir.path(), 120);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string hash = fnv1a(r.out);
  if (std::getenv("WINGFIRE_UPDATE_REPORT_HASH")) {
    writeFile(kHashFile, hash + "\n");
    GTEST_SKIP() << "wrote " << hash << " to " << kHashFile;
  }
  std::string kept = readFile(kHashFile);
  kept = kept.substr(0, kept.find_first_of(" \n"));
  EXPECT_EQ(hash, kept) << "the skirmish's report changed. If that is meant, update the hash (see the top of "
                        << __FILE__ << ") and say why in the commit.";
}

}  // namespace
}  // namespace wf::test
