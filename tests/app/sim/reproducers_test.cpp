// Inputs that once crashed, hung or exhausted the game (tests/data/reliability/, plus a few
// made here: devices, a pipe, generated data folders). Each ends within seconds and well
// under 500 MB: refused with one line naming the file (or option) and the place, or run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/bounded_run.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;

const fs::path kGameData = WINGFIRE_DATA_DIR;
const fs::path kCases = fs::path(WINGFIRE_TEST_DATA_DIR) / "reliability";
constexpr double kTimeLimit = 20;  // generous for a loaded machine; a healthy case takes about one
constexpr long kMemoryLimitMb = 500;

std::string reproScene(const std::string& name) { return (kCases / "scenes" / name).string(); }
std::string reproScript(const std::string& name) { return (kCases / "input" / name).string(); }

// A data folder of its own: one scene placing `root` and the given template file.
std::string dataFolder(const TempDir& dir, const json& templates) {
  writeJson(dir / "data/templates/made.json", templates);
  writeJson(dir / "data/scenes/0_made.json",
            {{"scene", "Made"}, {"objects", json::array({{{"name", "Root"}, {"template", "T0"}}})}});
  return (dir / "data").string();
}

// T0 places T1 (as itself, or as a child), T1 places T2, ... up to T<n-1>.
json templateChain(int n, bool asChild, int copies = 1) {
  json list = json::array();
  for (int i = 0; i < n; ++i) {
    std::string name = "T" + std::to_string(i);
    if (i == n - 1) {
      list.push_back({{"name", name}});
    } else if (asChild) {
      json kids = json::array();
      for (int c = 0; c < copies; ++c) kids.push_back({{"name", "C" + std::to_string(c)}, {"template", "T" + std::to_string(i + 1)}});
      list.push_back({{"name", name}, {"children", kids}});
    } else {
      list.push_back({{"name", name}, {"template", "T" + std::to_string(i + 1)}});
    }
  }
  return {{"templates", list}};
}

struct Reproducer {
  const char* name;
  // The arguments after `wingfire`, given the test's own temporary folder.
  std::function<std::vector<std::string>(const TempDir&)> args;
  int status;
  std::string says;  // the one line on standard error holds this (status 0: the report's log does)
};

std::vector<std::string> simRun(std::vector<std::string> extra, const std::string& data = kGameData.string()) {
  std::vector<std::string> a{"--data", data, "sim"};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}
auto sceneCase(const std::string& file) {
  return [file](const TempDir&) { return simRun({"--scene-file", reproScene(file), "--frames", "60"}); };
}
auto inputCase(const std::string& file) {
  return [file](const TempDir&) { return simRun({"--scene", "0", "--frames", "3", "--input", reproScript(file)}); };
}
std::string repeat(const std::string& piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}
// A scene file written by the test: `objects` is the text of the list's one item.
auto madeSceneCase(const std::string& file, std::string object) {
  return [file, object](const TempDir& dir) {
    writeFile(dir / file, "{\"scene\":\"Repro\",\"objects\":[" + object + "]}");
    return simRun({"--scene-file", (dir / file).string(), "--frames", "60"});
  };
}
auto simCase(std::vector<std::string> extra) {
  return [extra](const TempDir&) { return simRun(extra); };
}

const Reproducer kReproducers[] = {
    {"number beyond double range", sceneCase("number_overflow.json"), 2, "line 1, column 55: the number 1e400 is too large"},
    {"number beyond double range in a script", inputCase("number_overflow.json"), 2, "the number 1e400 is too large"},
    {"children nested 10000 deep",
     madeSceneCase("deep.json", repeat("{\"name\":\"D\",\"children\":[", 10000) + repeat("]}", 10000)), 2,
     "deep.json: line 1, column 1205: nested more than 100 levels deep"},
    {"an array nested 100000 deep in a field",
     madeSceneCase("deep.json", "{\"name\":\"A\",\"position\":" + repeat("[", 100000) + repeat("]", 100000) + "}"), 2,
     "deep.json: line 1, column 149: nested more than 100 levels deep"},
    {"particles: maxParticles", sceneCase("particles_maxParticles.json"), 2,
     "object 'A', component 'ParticleSystem', field 'maxParticles': expected 0 to 10000, got 2147483647"},
    {"particles: emissionRate", sceneCase("particles_emissionRate.json"), 2, "field 'emissionRate': expected 0 to 100000, got 3.4e+38"},
    {"terrain: resolution", sceneCase("terrain_resolution.json"), 2, "field 'resolution': expected 2 to 1025, got 100000"},
    {"terrain: resolution 2^31-1", sceneCase("terrain_resolution_intmax.json"), 2, "field 'resolution': expected 2 to 1025"},
    {"terrain collider grid", sceneCase("terraincollider_grid.json"), 2, "component 'TerrainCollider', field 'gridX': expected 0 to 1025"},
    {"terrain: octaves", sceneCase("terrain_octaves.json"), 2, "field 'octaves': expected 0 to 16, got 1000000000"},
    {"explosion debris count", sceneCase("debris_count.json"), 2, "field 'debrisCount': expected 0 to 100"},
    {"a spawner copying itself", sceneCase("self_copying_spawner.json"), 0, "world: 100000 objects, the most a scene holds"},
    {"a newline in a name", sceneCase("newline_in_message.json"), 2, "unknown component 'Weapo\\nLauncher'"},
    {"two bodies on one object", sceneCase("two_rigidbodies.json"), 2, "object 'A': a second Rigidbody component (an object holds one at most)"},
    {"a script of 200 drags of a million frames", inputCase("drag_bomb.json"), 2,
     "event 0: \"frames\" must be a whole number from 1 to 100000, got 1000000"},
    {"a script of drags adding up past a million actions",
     [](const TempDir& dir) {
       json events = json::array();
       for (int i = 0; i < 11; ++i) events.push_back({{"frame", 1}, {"drag", {{"from", {0, 0}}, {"to", {9, 9}}, {"frames", 100000}}}});
       writeJson(dir / "drags.json", {{"events", events}});
       return simRun({"--scene", "0", "--frames", "3", "--input", (dir / "drags.json").string()});
     },
     2, "drags.json: event 9: the script holds more than 1000000 actions (a drag counts one a frame)"},
    {"--fps nan", simCase({"--scene", "0", "--seconds", "1", "--fps", "nan"}), 2, "--fps: expected a number from 1 to 1000, got 'nan'"},
    {"--fps inf", simCase({"--scene", "3", "--frames", "3", "--fps", "inf"}), 2, "--fps: expected a number from 1 to 1000"},
    {"--seconds nan", simCase({"--scene", "0", "--seconds", "nan"}), 2, "--seconds: expected a number from 0 to 1000000000"},
    {"--seconds beyond a count", simCase({"--scene", "0", "--seconds", "1e300"}), 2, "--seconds: expected a number"},
    {"--seed negative", simCase({"--scene", "0", "--frames", "1", "--seed", "-1"}), 2, "--seed: expected a whole number from 0 to 18446744073709551615"},
    {"--seed past 64 bits", simCase({"--scene", "0", "--frames", "1", "--seed", "18446744073709551616"}), 2, "--seed: expected a whole number"},
    {"--report to a full disk", simCase({"--scene", "0", "--frames", "3", "--report", "/dev/full"}), 1,
     "cannot write the report to /dev/full (No space left on device)"},
    {"--scene-file /dev/zero", simCase({"--scene-file", "/dev/zero", "--frames", "3"}), 2, "/dev/zero is not a regular file"},
    {"--input /dev/zero", simCase({"--scene", "0", "--frames", "3", "--input", "/dev/zero"}), 2, "/dev/zero is not a regular file"},
    {"--scene-file of a pipe",
     [](const TempDir& dir) {
       mkfifo((dir / "pipe").c_str(), 0600);
       return simRun({"--scene-file", (dir / "pipe").string(), "--frames", "3"});
     },
     2, "pipe is not a regular file"},
    {"a scene file past the size cap",
     [](const TempDir& dir) {
       std::string big = "{\"scene\": \"Big\", \"objects\": []}" + std::string(17u << 20, ' ');
       writeFile(dir / "big.json", big);
       return simRun({"--scene-file", (dir / "big.json").string(), "--frames", "3"});
     },
     2, "big.json: larger than the 16 MB a data file may have"},
    {"a long value is quoted short",
     [](const TempDir& dir) {
       json objects = {{{"name", "A"}, {"position", std::vector<int>(100000, 7)}}};
       writeJson(dir / "long.json", {{"scene", "Long"}, {"objects", objects}});
       return simRun({"--scene-file", (dir / "long.json").string(), "--frames", "3"});
     },
     2, "object 'A', key 'position': expected [x, y, z], got array [7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,...\n"},
    {"20000 templates, each a copy of the next",
     [](const TempDir& dir) { return simRun({"--scene", "0", "--frames", "3"}, dataFolder(dir, templateChain(20000, false))); }, 0,
     ""},
    {"a template of 50000 objects pointing at its root, placed",
     [](const TempDir& dir) {
       json kids = json::array();
       for (int i = 0; i < 50000; ++i)
         kids.push_back({{"name", "K"}, {"components", json::array({{{"type", "DamageManager"}, {"deathEffectTemplate", "."}}})}});
       return simRun({"--scene", "0", "--frames", "3"}, dataFolder(dir, {{"templates", json::array({{{"name", "T0"}, {"children", kids}}})}}));
     },
     0, ""},
    {"templates nested 100 deep", [](const TempDir& dir) { return simRun({"--scene", "0", "--frames", "3"}, dataFolder(dir, templateChain(100, true))); },
     2, "objects nested more than 64 levels deep"},
    {"templates doubling 40 times",
     [](const TempDir& dir) { return simRun({"--scene", "0", "--frames", "3"}, dataFolder(dir, templateChain(40, true, 2))); }, 2,
     "more than 100000 objects, the most a scene holds"},
};

TEST(Reproducers, EachEndsQuicklyWithOneLineOrRuns) {
  for (const Reproducer& c : kReproducers) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    BoundedRun r = runBounded(c.args(dir), dir.path(), kTimeLimit);
    ASSERT_FALSE(r.timedOut) << "still running after " << kTimeLimit << " s";
    EXPECT_LT(r.peakMb, kMemoryLimitMb);
    ASSERT_EQ(r.status, c.status) << r.err.substr(0, 2000);
    if (c.status == 0) {
      EXPECT_TRUE(r.err.empty()) << r.err;
      json report = json::parse(r.out, nullptr, false);
      ASSERT_TRUE(report.is_object());
      if (!c.says.empty()) {
        EXPECT_NE(report["log"].dump().find(c.says), std::string::npos) << report["log"].dump();
      }
      continue;
    }
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("wingfire: ", 0), 0u) << r.err;
    // A refused file is named first, then the place in it.
    std::vector<std::string> args = c.args(dir);
    for (size_t i = 0; i + 1 < args.size(); ++i)
      if ((args[i] == "--scene-file" || args[i] == "--input") && fs::is_regular_file(args[i + 1]) && c.status == 2 &&
          fs::file_size(args[i + 1]) < (16u << 20)) {
        EXPECT_EQ(r.err.rfind("wingfire: " + args[i + 1] + ": ", 0), 0u) << r.err;
      }
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 1100u);
  }
}

}  // namespace
}  // namespace wf::test
