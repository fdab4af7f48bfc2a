// docs/architecture.md opens with the source tree, one line per folder: the block must be
// what `tree -d src` prints, so a folder added, moved or removed shows up there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.hpp"

namespace wf::test {
namespace {

/// The folders below `dir` as `tree -d` draws them (names sorted, the last branch closed).
void drawTree(const fs::path& dir, const std::string& indent, std::string& out) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_directory()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  for (size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    out += indent + (last ? "└── " : "├── ") + names[i] + "\n";
    drawTree(dir / names[i], indent + (last ? "    " : "│   "), out);
  }
}

/// The lines of the first ```tree block of `markdown`, each cut after its folder's name.
std::string treeBlock(const std::string& markdown) {
  std::istringstream in(markdown);
  std::string line, out;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!inside) {
      inside = line == "```tree";
      continue;
    }
    if (line == "```") break;
    // The name ends at the first space after the branch marks; a comment may follow.
    size_t start = line.find_first_not_of(" │├└─");
    size_t end = line.find(' ', start);
    out += line.substr(0, end) + "\n";
  }
  return out;
}

TEST(ArchitectureDoc, OpensWithTheSourceTreeAsItIs) {
  const fs::path root = WINGFIRE_SOURCE_DIR;
  std::string expected = "src\n";
  drawTree(root / "src", "", expected);
  EXPECT_EQ(treeBlock(readFile(root / "docs/architecture.md")), expected)
      << "docs/architecture.md's ```tree block differs from `tree -d src`";
}

}  // namespace
}  // namespace wf::test
