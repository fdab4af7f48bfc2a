// Every number a data file may give any component, at its extremes: the scene is refused
// with one message, or it runs. Never a crash, a hang or a runaway allocation. A new field
// that sizes something (a count, a resolution) needs a range in its describe to pass.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/boot/boot.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/engine.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;

constexpr int kRefused = 3;       // the child's status when the scene is refused
constexpr int kCaseSeconds = 10;  // a case that runs longer hangs
constexpr long kMaxRssKb = 600 * 1024;

// Values of each kind of number field that have broken the game before: the largest
// counts, and in the long run (WINGFIRE_EXTREMES=all) also negatives read as sizes and
// divisors next to zero.
std::vector<json> extremes(const std::string& type) {
  const bool all = std::getenv("WINGFIRE_EXTREMES") != nullptr;
  std::vector<json> numbers;
  if (type == "int")
    numbers = all ? std::vector<json>{INT_MAX, INT_MIN, -1} : std::vector<json>{INT_MAX};
  else
    numbers = all ? std::vector<json>{FLT_MAX, -FLT_MAX, 1e-30} : std::vector<json>{FLT_MAX};
  std::vector<json> out;
  auto repeat = [](const json& v, int n) { return json(std::vector<json>(static_cast<size_t>(n), v)); };
  for (const json& v : numbers) {
    if (type == "int" || type == "float")
      out.push_back(v);
    else if (type == "[x, y]")
      out.push_back(repeat(v, 2));
    else if (type == "[x, y, z]")
      out.push_back(repeat(v, 3));
    else if (type == "[r, g, b, a]" || type == "[x, y, width, height]")
      out.push_back(repeat(v, 4));
    else if (type == "list") {
      // Lists of numbers or of vectors; the wrong shape is refused, which is fine.
      for (int n : {1, 2, 3, 4}) out.push_back(json::array({n == 1 ? v : repeat(v, n)}));
    }
  }
  return out;
}

struct FieldCase {
  std::string type, field;
  json value;
};

TEST(ExtremeFields, EveryNumberFieldIsRefusedOrRunsWithinBounds) {
  TempDir dir;
  EngineConfig config;
  config.dataDir = WINGFIRE_DATA_DIR;
  Engine probe(config);
  registerEveryComponent(probe);
  probe.loadData();  // once: every case runs in a copy of this engine

  std::vector<FieldCase> cases;
  for (auto& [name, info] : probe.registry().all())
    for (const FieldInfo& f : info->fields)
      if (f.kind == FieldKind::Tuning && (f.type->hasNumbers() || std::string(f.type->name()) == "list"))
        for (json& v : extremes(f.type->name())) cases.push_back({name, f.name, v});
  ASSERT_GT(cases.size(), 100u);

  int failures = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const FieldCase& c = cases[i];
    json scene = {{"scene", "Extreme"},
                  {"objects", json::array({{{"name", "A"},
                                            {"position", {0, 100, 0}},
                                            {"components", json::array({{{"type", c.type}, {c.field, c.value}}})}}})}};
    fs::path file = writeJson(dir / ("case" + std::to_string(i) + ".json"), scene);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      alarm(kCaseSeconds);
      try {
        probe.openScene(file);
      } catch (const DataError&) {
        _exit(kRefused);
      }
      for (int frame = 0; frame < 3; ++frame) probe.runFrameMicros(16667);
      _exit(0);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    bool clean = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kRefused);
    if (!clean || usage.ru_maxrss > kMaxRssKb) {
      ++failures;
      ADD_FAILURE() << c.type << "." << c.field << " = " << c.value.dump() << ": "
                    << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                            : "status " + std::to_string(WEXITSTATUS(status)))
                    << ", " << usage.ru_maxrss / 1024 << " MB";
    }
  }
  std::printf("%zu cases, %d failed\n", cases.size(), failures);
}

}  // namespace
}  // namespace wf::test
