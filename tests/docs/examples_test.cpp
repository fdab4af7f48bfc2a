// The examples in README.md and docs/ work as written: every fenced block marked for it
// with an HTML comment on the line before the fence is run by the built game.
//
//   <!-- example: scene -->      a scene file: the sim runs it for a few frames
//   <!-- example: object -->     one object (or a template placed): run in a scene of its own
//   <!-- example: component -->  one component: on an object of its own in a scene
//   <!-- example: input -->      an input script: fed to the menu scene
//   <!-- example: commands -->   each line starting "wingfire " is run (no shell), exit 0
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/files.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;

struct Example {
  std::string where;  // file:line of the fence
  std::string kind, text;
};

std::vector<Example> examplesIn(const fs::path& file) {
  std::vector<Example> out;
  std::istringstream in(readFile(file));
  std::string line, kind;
  int number = 0;
  const std::string marker = "<!-- example: ";
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind(marker, 0) == 0) {
      kind = line.substr(marker.size(), line.find(' ', marker.size()) - marker.size());
      continue;
    }
    if (!kind.empty() && line.rfind("```", 0) == 0) {
      Example e{file.filename().string() + ":" + std::to_string(number), kind, ""};
      while (std::getline(in, line) && line.rfind("```", 0) != 0) {
        ++number;
        e.text += line + "\n";
      }
      ++number;
      out.push_back(e);
    }
    kind.clear();
  }
  return out;
}

/// Runs the sim on a scene document; the error text, empty when it ran.
std::string runScene(const TempDir& dir, const json& scene, std::vector<std::string> extra = {}) {
  const fs::path file = writeJson(dir / "example.json", scene);
  std::vector<std::string> args{"sim", "--scene-file", file.string(), "--frames", "5", "--report", "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  RunResult r = runWingfire(args, dir.path());
  return r.status == 0 ? "" : "exit " + std::to_string(r.status) + ": " + r.err;
}

std::string runExample(const Example& e) {
  TempDir dir;
  if (e.kind == "commands") {
    std::istringstream lines(e.text);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("wingfire ", 0) != 0) continue;
      std::istringstream words(line.substr(9));
      std::vector<std::string> args;
      for (std::string w; words >> w;) args.push_back(w);
      RunResult r = runWingfire(args, dir.path());
      if (r.status != 0) return line + ": exit " + std::to_string(r.status) + ": " + r.err;
    }
    return "";
  }
  json doc;
  try {
    doc = json::parse(e.text);
  } catch (const json::exception& x) {
    return std::string("not JSON: ") + x.what();
  }
  if (e.kind == "scene") return runScene(dir, doc);
  if (e.kind == "object") return runScene(dir, {{"scene", "Example"}, {"objects", json::array({doc})}});
  if (e.kind == "component")
    return runScene(dir, {{"scene", "Example"},
                          {"objects", json::array({{{"name", "Example"}, {"components", json::array({doc})}}})}});
  if (e.kind == "input") {
    const fs::path script = writeJson(dir / "input.json", doc);
    RunResult r = runWingfire({"sim", "--scene", "1", "--frames", "120", "--input", script.string(), "--report", "-"},
                              dir.path());
    return r.status == 0 ? "" : "exit " + std::to_string(r.status) + ": " + r.err;
  }
  return "unknown kind of example '" + e.kind + "'";
}

TEST(DocExamples, EveryMarkedExampleRuns) {
  const fs::path root = WINGFIRE_SOURCE_DIR;
  std::vector<fs::path> pages{root / "README.md"};
  for (const auto& entry : fs::directory_iterator(root / "docs"))
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  int examples = 0;
  for (const fs::path& page : pages)
    for (const Example& e : examplesIn(page)) {
      ++examples;
      EXPECT_EQ(runExample(e), "") << e.where << " (" << e.kind << " example)";
    }
  EXPECT_GE(examples, 5) << "the examples' markers went missing";
}

}  // namespace
}  // namespace wf::test
