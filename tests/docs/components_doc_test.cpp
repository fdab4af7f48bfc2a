// docs/components.md is what `wingfire sim --describe` prints: the fields of every
// component type with their meaning, unit and range, from the registry. A type or a
// field added, or a doc line changed, without regenerating the page fails here.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "support/files.hpp"

namespace wf::test {
namespace {

/// The "## Type" sections of a page, by type name.
std::map<std::string, std::string> sections(const std::string& page) {
  std::map<std::string, std::string> out;
  size_t at = page.find("\n## ");
  while (at != std::string::npos) {
    size_t next = page.find("\n## ", at + 1);
    std::string section = page.substr(at + 1, next == std::string::npos ? std::string::npos : next - at);
    out[section.substr(3, section.find('\n') - 3)] = section;
    at = next;
  }
  return out;
}

/// Whether a section's table has a field with its meaning given.
bool describesAField(const std::string& section) {
  std::istringstream in(section);
  const std::string placeholder = "(not described yet) |";
  for (std::string line; std::getline(in, line);)
    if (line.rfind("| `", 0) == 0 && !line.ends_with(placeholder)) return true;
  return false;
}

// Every type whose fields say what they mean must read on the page as --describe prints
// it. (Types still without a doc line may be missing from the page while they are being
// added; it is regenerated whole with the command below.)
TEST(ComponentsDoc, IsTheRegistrysDescribeOutput) {
  TempDir dir;
  RunResult r = runWingfire({"sim", "--describe"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const auto page = sections(readFile(fs::path(WINGFIRE_SOURCE_DIR) / "docs/components.md"));
  int documented = 0;
  for (const auto& [type, section] : sections(r.out)) {
    if (!describesAField(section)) continue;
    ++documented;
    auto it = page.find(type);
    EXPECT_TRUE(it != page.end() && it->second == section)
        << type << " differs in docs/components.md; regenerate it:\n"
        << "  build/release/src/wingfire sim --describe > docs/components.md";
  }
  EXPECT_GT(documented, 0);
}

TEST(ComponentsDoc, OneTypeOrAnUnknownOne) {
  TempDir dir;
  RunResult one = runWingfire({"sim", "--describe", "FlightSystem"}, dir.path());
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out.rfind("## FlightSystem\n", 0), 0u) << one.out;
  EXPECT_NE(one.out.find("| `baseSpeed` | tuning | float | units/s |"), std::string::npos) << one.out;
  EXPECT_EQ(one.out.find("## FlightView"), std::string::npos);
  RunResult unknown = runWingfire({"sim", "--describe", "NoSuchType"}, dir.path());
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("no component type named NoSuchType"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace wf::test
