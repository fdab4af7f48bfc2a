// Inputs that once crashed, hung or exhausted the game (tests/data/reliability/, plus a few
// made here: devices, a pipe, generated data folders). Each ends within seconds and well
// under 500 MB: refused with one line naming the file (or option) and the place, or run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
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
  // The scene below asks for T0, so the templates passed in must include one of that name;
  // templateChain gives it to the head of its chain.
  writeJson(dir / "data/templates/made.json", templates);
  writeJson(dir / "data/scenes/0_made.json",
            {{"scene", "Made"}, {"objects", json::array({{{"name", "Root"}, {"template", "T0"}}})}});
  // The path points into the caller's TempDir, so it is of use only while that object lives.
  return (dir / "data").string();
}

// T0 places T1 (as itself, or as a child), T1 places T2, ... up to T<n-1>.
json templateChain(int n, bool asChild, int copies = 1) {
  json list = json::array();
  for (int i = 0; i < n; ++i) {
    std::string name = "T" + std::to_string(i);
    // The last template refers to no other, which ends the chain.
    if (i == n - 1) {
      list.push_back({{"name", name}});
    } else if (asChild) {
      // Each level of children adds one level of depth, and copies multiplies the objects: with 2
      // copies, T0 has 2 children, those have 4 between them, and so on.
      json kids = json::array();
      for (int c = 0; c < copies; ++c)
        kids.push_back({{"name", "C" + std::to_string(c)}, {"template", "T" + std::to_string(i + 1)}});
      list.push_back({{"name", name}, {"children", kids}});
    } else {
      // A template that is a copy of the next adds no child, so a chain of this kind grows long
      // without growing deep.
      list.push_back({{"name", name}, {"template", "T" + std::to_string(i + 1)}});
    }
  }
  return {{"templates", list}};
}

// One case of the tables below. The arguments come from a function because the temporary folder
// exists only once the test runs. For a refused case the function is called a second time with the
// same folder, so it has to return the same arguments again and cope with the files its first call
// made.
struct Reproducer {
  const char* name;
  // The arguments after `wingfire`, given the test's own temporary folder.
  std::function<std::vector<std::string>(const TempDir&)> args;
  // The expected exit status: 0 when the game runs, 2 when it refuses its input, 1 when it cannot
  // write its report.
  int status;
  std::string says;  // the one line on standard error holds this (status 0: the report's log does)
};

// --data goes ahead of the sim command and the case's own options after it. Cases that build a
// data folder pass it as the second argument; the others run on the game's data.
std::vector<std::string> simRun(std::vector<std::string> extra, const std::string& data = kGameData.string()) {
  std::vector<std::string> a{"--data", data, "sim"};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}
auto sceneCase(const std::string& file) {
  // The file name is captured by value, because the lambda runs long after the table was built.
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
  // The text is pasted in unparsed, so it may also be several items joined by commas, as
  // objectsCase passes. The opening text is 28 characters and 2 levels deep. In the nested
  // children case each piece adds 24 characters and 2 levels, so 49 pieces reach level 100 at
  // column 1204 and the next brace, at column 1205, is one too many. In the nested array case the
  // object's own text brings that to column 51 and level 3; 97 brackets later level 100 is full,
  // and column 149 is refused.
  return [file, object](const TempDir& dir) {
    writeFile(dir / file, "{\"scene\":\"Repro\",\"objects\":[" + object + "]}");
    return simRun({"--scene-file", (dir / file).string(), "--frames", "60"});
  };
}
auto simCase(std::vector<std::string> extra) {
  return [extra](const TempDir&) { return simRun(extra); };
}

// Each row gives a name, the arguments, the exit status and the text to look for. Where a row
// expects numbers in the message, they belong to the limit it tests, so a changed limit means a
// changed row.
const Reproducer kReproducers[] = {
    {"number beyond double range", sceneCase("number_overflow.json"), 2,
     "line 1, column 55: the number 1e400 is too large"},
    {"number beyond double range in a script", inputCase("number_overflow.json"), 2, "the number 1e400 is too large"},
    {"children nested 10000 deep",
     madeSceneCase("deep.json", repeat("{\"name\":\"D\",\"children\":[", 10000) + repeat("]}", 10000)), 2,
     "deep.json: line 1, column 1205: nested more than 100 levels deep"},
    {"an array nested 100000 deep in a field",
     madeSceneCase("deep.json", "{\"name\":\"A\",\"position\":" + repeat("[", 100000) + repeat("]", 100000) + "}"), 2,
     "deep.json: line 1, column 149: nested more than 100 levels deep"},
    {"particles: maxParticles", sceneCase("particles_maxParticles.json"), 2,
     "object 'A', component 'ParticleSystem', field 'maxParticles': expected 0 to 10000, got 2147483647"},
    {"particles: emissionRate", sceneCase("particles_emissionRate.json"), 2,
     "field 'emissionRate': expected 0 to 100000, got 3.4e+38"},
    {"terrain: resolution", sceneCase("terrain_resolution.json"), 2,
     "field 'resolution': expected 2 to 1025, got 100000"},
    {"terrain: resolution 2^31-1", sceneCase("terrain_resolution_intmax.json"), 2,
     "field 'resolution': expected 2 to 1025"},
    {"terrain collider grid", sceneCase("terraincollider_grid.json"), 2,
     "component 'TerrainCollider', field 'gridX': expected 0 to 1025"},
    {"terrain: octaves", sceneCase("terrain_octaves.json"), 2, "field 'octaves': expected 0 to 16, got 1000000000"},
    {"explosion debris count", sceneCase("debris_count.json"), 2, "field 'debrisCount': expected 0 to 100"},
    // Stopped now by the budget of copies of copies, long before the object cap.
    {"a spawner copying itself", sceneCase("self_copying_spawner.json"), 0,
     "more than 200 live copies made from copies of copies"},
    {"a newline in a name", sceneCase("newline_in_message.json"), 2, "unknown component 'Weapo\\nLauncher'"},
    {"two bodies on one object", sceneCase("two_rigidbodies.json"), 2,
     "object 'A': a second Rigidbody component (an object holds one at most)"},
    {"a script of 200 drags of a million frames", inputCase("drag_bomb.json"), 2,
     "event 0: \"frames\" must be a whole number from 1 to 100000, got 1000000"},
    {"a script of drags adding up past a million actions",
     [](const TempDir& dir) {
       // Each drag has 100000 frames, the most one drag may have, so no event is refused by itself
       // and only the sum can be. The refusal is expected at event 9, the tenth drag, by which the
       // frames add up to a million.
       json events = json::array();
       for (int i = 0; i < 11; ++i)
         events.push_back({{"frame", 1}, {"drag", {{"from", {0, 0}}, {"to", {9, 9}}, {"frames", 100000}}}});
       writeJson(dir / "drags.json", {{"events", events}});
       return simRun({"--scene", "0", "--frames", "3", "--input", (dir / "drags.json").string()});
     },
     2, "drags.json: event 9: the script holds more than 1000000 actions (a drag counts one a frame)"},
    {"--fps nan", simCase({"--scene", "0", "--seconds", "1", "--fps", "nan"}), 2,
     "--fps: expected a number from 1 to 1000, got 'nan'"},
    {"--fps inf", simCase({"--scene", "3", "--frames", "3", "--fps", "inf"}), 2,
     "--fps: expected a number from 1 to 1000"},
    {"--seconds nan", simCase({"--scene", "0", "--seconds", "nan"}), 2,
     "--seconds: expected a number from 0 to 1000000000"},
    {"--seconds beyond a count", simCase({"--scene", "0", "--seconds", "1e300"}), 2, "--seconds: expected a number"},
    {"--seed negative", simCase({"--scene", "0", "--frames", "1", "--seed", "-1"}), 2,
     "--seed: expected a whole number from 0 to 18446744073709551615"},
    {"--seed past 64 bits", simCase({"--scene", "0", "--frames", "1", "--seed", "18446744073709551616"}), 2,
     "--seed: expected a whole number"},
    {"--report to a full disk", simCase({"--scene", "0", "--frames", "3", "--report", "/dev/full"}), 1,
     "cannot write the report to /dev/full (No space left on device)"},
    {"--scene-file /dev/zero", simCase({"--scene-file", "/dev/zero", "--frames", "3"}), 2,
     "/dev/zero is not a regular file"},
    {"--input /dev/zero", simCase({"--scene", "0", "--frames", "3", "--input", "/dev/zero"}), 2,
     "/dev/zero is not a regular file"},
    {"--scene-file of a pipe",
     [](const TempDir& dir) {
       // Nothing ever writes to this pipe, so a plain blocking open for reading would wait until
       // the time limit. The type of the file has to be checked first. On the second call mkfifo
       // fails because the pipe is there already, which does no harm.
       mkfifo((dir / "pipe").c_str(), 0600);
       return simRun({"--scene-file", (dir / "pipe").string(), "--frames", "3"});
     },
     2, "pipe is not a regular file"},
    {"a scene file past the size cap",
     [](const TempDir& dir) {
       // The JSON is valid and the 17 MB after it are only spaces, so its size is the one reason
       // to refuse it.
       std::string big = "{\"scene\": \"Big\", \"objects\": []}" + std::string(17u << 20, ' ');
       writeFile(dir / "big.json", big);
       return simRun({"--scene-file", (dir / "big.json").string(), "--frames", "3"});
     },
     2, "big.json: larger than the 16 MB a data file may have"},
    {"a long value is quoted short",
     [](const TempDir& dir) {
       // The value has the wrong shape and 100000 numbers. The expected text ends in dots and a
       // line break, which shows that the quoted value was cut there and nothing followed it.
       json objects = {{{"name", "A"}, {"position", std::vector<int>(100000, 7)}}};
       writeJson(dir / "long.json", {{"scene", "Long"}, {"objects", objects}});
       return simRun({"--scene-file", (dir / "long.json").string(), "--frames", "3"});
     },
     2,
     "object 'A', key 'position': expected [x, y, z], got array [7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,...\n"},
    {"20000 templates, each a copy of the next",
     [](const TempDir& dir) {
       // Copies of copies stay a single object, so neither the depth limit nor the object cap
       // applies and the run has to succeed.
       return simRun({"--scene", "0", "--frames", "3"}, dataFolder(dir, templateChain(20000, false)));
     },
     0, ""},
    {"a template of 50000 objects pointing at its root, placed",
     [](const TempDir& dir) {
       // The root and its 50000 children stay below the 100000 objects a scene may hold, so this
       // one has to run within the time and memory limits, not be refused.
       json kids = json::array();
       for (int i = 0; i < 50000; ++i)
         kids.push_back(
             {{"name", "K"}, {"components", json::array({{{"type", "DamageManager"}, {"deathEffectTemplate", "."}}})}});
       return simRun({"--scene", "0", "--frames", "3"},
                     dataFolder(dir, {{"templates", json::array({{{"name", "T0"}, {"children", kids}}})}}));
     },
     0, ""},
    {"templates nested 100 deep",
     [](const TempDir& dir) {
       // One child per level gives 100 levels but few objects, so the depth limit of 64 is what
       // stops it.
       return simRun({"--scene", "0", "--frames", "3"}, dataFolder(dir, templateChain(100, true)));
     },
     2, "objects nested more than 64 levels deep"},
    {"templates doubling 40 times",
     [](const TempDir& dir) {
       // 40 levels stay under the depth limit, but the last one alone would hold 2^39 objects. The
       // cap has to act while the copies are being made: counting the whole tree first would never
       // end in time.
       return simRun({"--scene", "0", "--frames", "3"}, dataFolder(dir, templateChain(40, true, 2)));
     },
     2, "more than 100000 objects, the most a scene holds"},
};

// What each field allows, multiplied by copies, and other odd surroundings: each is refused
// with one line (a cost budget, a file that is not what it should be) or runs within bounds.
auto objectsCase(const std::string& file, const std::string& object, int copies) {
  std::string list;
  for (int i = 0; i < copies; ++i) {
    std::string o = object;
    // Only the first # is replaced, and there must be one: without it find returns npos and
    // replace throws while the table is still being built.
    o.replace(o.find("#"), 1, std::to_string(i));
    // The numbers let the message name the object that crosses a budget. A 1025 by 1025 grid has
    // 1050625 cells, so three colliders make 3151875 and the fourth, T3, would pass 4200000. A
    // hundred systems of 10000 particles make exactly 1000000, which is allowed, so P100, the
    // 101st, is refused.
    list += (i ? "," : "") + o;
  }
  return madeSceneCase(file, list);
}
auto battleCase(std::vector<std::string> extra) {
  return [extra](const TempDir& dir) {
    std::vector<std::string> a{"--scene", "2", "--frames", "300", "--input", reproScript("pause_battle.json")};
    // Taken by value because the copy is edited: {dir} stands for the temporary folder, which is
    // not known when the table is built. The 5 below is the length of that marker.
    for (std::string e : extra) {
      if (size_t at = e.find("{dir}"); at != std::string::npos) e.replace(at, 5, dir.path().string());
      a.push_back(e);
    }
    return simRun(a);
  };
}

// Same layout as kReproducers. The rows with status 0 are those where the game carries on without
// the thing it could not use and says so in the report's log.
const Reproducer kCostAndFileReproducers[] = {
    {"300 terrain colliders of the largest grid",
     objectsCase("colliders.json",
                 R"({"name":"T#","components":[{"type":"TerrainCollider","gridX":1025,"gridZ":1025}]})", 300),
     2, "object 'T3': the scene's terrain collider cells would pass 4200000"},
    {"100 terrains of the largest size",
     objectsCase("terrains.json", R"({"name":"T#","components":[{"type":"Terrain","resolution":1025,"octaves":16}]})",
                 100),
     2, "object 'T2': the scene's terrain samples would pass 40000000"},
    {"5000 particle systems of the most particles",
     objectsCase("particles.json", R"({"name":"P#","components":[{"type":"ParticleSystem","maxParticles":10000}]})",
                 5000),
     2, "object 'P100': the scene's particles would pass 1000000"},
    {"one cloud layer of the most clouds and puffs", sceneCase("one_cloud_layer.json"), 2,
     "object 'C': the scene's cloud puffs would pass 20000"},
    {"a text of a million characters",
     madeSceneCase("text.json",
                   R"({"name":"T","components":[{"type":"Text","text":")" + std::string(1000000, 'W') + R"("}]})"),
     2, "object 'T': the scene's text characters would pass 100000"},
    {"a jet that copies itself", sceneCase("self_copying_jet.json"), 0,
     "more than 200 live copies made from copies of copies"},
    {"a wreck that copies itself", sceneCase("self_copying_wreck.json"), 0,
     "more than 200 live copies made from copies of copies"},
    {"a slider calling the web links every frame", sceneCase("links_every_frame.json"), 0,
     "device: a web page was asked for with no press in that frame"},
    {"a pipe where the store goes",
     [](const TempDir& dir) {
       // The folder must exist before mkfifo can put a pipe where the store's file would be.
       fs::create_directories(dir / "save");
       mkfifo((dir / "save" / "prefs.sqlite3").c_str(), 0600);
       return simRun({"--scene", "0", "--frames", "3", "--save-dir", (dir / "save").string()});
     },
     0, "prefs.sqlite3 (not a regular file); it is left alone; using an in-memory store for this run"},
    {"a pipe as the analytics file",
     [](const TempDir& dir) {
       // The expected "No such device or address" is what a non-blocking open for writing gives on
       // a pipe that nobody reads; a blocking open would hang instead.
       mkfifo((dir / "a.jsonl").c_str(), 0600);  // a second call finds it there
       return battleCase({"--analytics", "{dir}/a.jsonl"})(dir);
     },
     0, "a.jsonl (No such device or address); events are kept in memory only"},
    {"a link planted as the analytics file",
     [](const TempDir& dir) {
       // create_symlink throws when the link already exists, so the files are made only once.
       if (!fs::exists(dir / "victim")) {
         writeFile(dir / "victim", "keep\n");
         fs::create_symlink(dir / "victim", dir / "a.jsonl");
       }
       return battleCase({"--analytics", "{dir}/a.jsonl"})(dir);
     },
     0, "a.jsonl (it is a symbolic link); events are kept in memory only"},
    {"a full device as the analytics file", battleCase({"--analytics", "/dev/full"}), 0,
     "cannot write /dev/full (not a regular file); events are kept in memory only"},
    {"scene files linked in a loop",
     [](const TempDir& dir) {
       // This case is refused, so its arguments are asked for twice; copying over the existing
       // folder or making the links again would throw.
       if (!fs::exists(dir / "data")) {
         fs::copy(kGameData, dir / "data", fs::copy_options::recursive);
         // Each link names the other, so opening either one never reaches a file. The rest of the
         // folder is a full copy of the game's data, which leaves the loop as the only thing wrong
         // with it.
         fs::create_symlink(dir / "data/scenes/6_b.json", dir / "data/scenes/6_a.json");
         fs::create_symlink(dir / "data/scenes/6_a.json", dir / "data/scenes/6_b.json");
       }
       return simRun({"--scene", "0", "--frames", "3"}, (dir / "data").string());
     },
     2, "6_a.json: cannot be read (Too many levels of symbolic links)"},
    {"a coin total at the top of the range, then a win",
     [](const TempDir&) {
       // The preference starts at 2147483647, the largest 32-bit int, so coins added by the win
       // would wrap below zero if nothing held them. The check of the report's prefs in
       // expectEndsWithOneLineOrRuns catches that.
       const fs::path mission = fs::path(WINGFIRE_TEST_DATA_DIR) / "mission";
       return simRun({"--scene-file", (mission / "short_battle.json").string(), "--input",
                      (mission / "win_input.json").string(), "--seconds", "16", "--pref", "lnxGkvcg659=2147483647"});
     },
     0, ""},
    {"a thousand watches over an hour",
     [](const TempDir&) {
       // 3600 seconds at 60 frames a second are 216000 frames; 1000 watches make 216 million
       // samples against the 5 million allowed. The same path is repeated, so repeats must count
       // too.
       std::vector<std::string> a{"--scene", "3", "--seconds", "3600"};
       for (int i = 0; i < 1000; ++i) {
         a.push_back("--watch");
         a.push_back("tag:Player[0].FlightSystem.extraSpeed");
       }
       return simRun(a);
     },
     2, "--watch: 1000 path(s) over 216000 frames are more than the 5000000 samples a report holds"},
};

// Declared here because the first test using it stands above its definition.
void expectEndsWithOneLineOrRuns(const Reproducer& c, double timeLimit, long memoryLimitMb);

TEST(Reproducers, CostsAndOddFilesEndQuicklyWithOneLineOrRun) {
  // A failed ASSERT inside the helper returns only from the helper, so the remaining cases still
  // run.
  for (const Reproducer& c : kCostAndFileReproducers) expectEndsWithOneLineOrRuns(c, kTimeLimit, kMemoryLimitMb);
}

// A file-size limit below what the store writes when it opens: the write fails with
// EFBIG (no SIGXFSZ kill), the store falls back to memory with one line, and the notice
// on screen says progress is not being saved.
TEST(Reproducers, AFileSizeLimitIsAFailedSaveTheScreenShows) {
  TempDir dir;
  const fs::path save = dir / "save";
  // This first run has no limit and leaves a store behind, so the limited run opens an existing
  // file.
  ASSERT_EQ(runBounded(simRun({"--scene", "0", "--frames", "1", "--save-dir", save.string(), "--pref", "Old=1"}),
                       dir.path(), kTimeLimit)
                .status,
            0);
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit low = old;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  low.rlim_cur = 8 * 1024;
  struct sigaction ignore {
  }, previous{};
  // An ignored signal stays ignored in a child and across exec, while a handler would be reset to
  // the default, which kills. It is set before the limit, because this process lives under the
  // limit too.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  setrlimit(RLIMIT_FSIZE, &low);
  // The child inherits the limit, and its report is a file as well, so the report has to stay
  // under 8 KB; two frames of GUI trace keep it small.
  BoundedRun r = runBounded(simRun({"--scene", "0", "--frames", "2", "--save-dir", save.string(), "--pref", "Probe=7",
                                    "--gui-trace", "--report", (dir / "report.json").string()}),
                            dir.path(), kTimeLimit);
  // Restored before the first ASSERT below, which could leave the test early and pass the low
  // limit on to every later test.
  setrlimit(RLIMIT_FSIZE, &old);
  sigaction(SIGXFSZ, &previous, nullptr);
  ASSERT_EQ(r.status, 0) << r.err;
  json report = json::parse(readFile(dir / "report.json"));
  // Exactly one entry: the failed store is reported once, not again for each write or frame.
  ASSERT_EQ(report["log"].size(), 1u) << report["log"];
  EXPECT_NE(report["log"][0].get<std::string>().find("File too large"), std::string::npos) << report["log"];
  EXPECT_NE(report["guiTrace"][0].dump().find("Progress is not being saved"), std::string::npos);
}

// The GUI trace is written as the run goes: a minute of the skirmish traced holds about
// what it holds untraced (all its frames in memory took some 95 MB more). Under the
// sanitizers freed memory is held back in quarantine, which would hide the difference, so
// the runs keep none.
TEST(Reproducers, ATracedRunHoldsOneFrameOfItsTraceAtATime) {
  TempDir dir;
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The options are added to those already set, so a developer's own settings still apply to both
  // runs.
  setenv("ASAN_OPTIONS",
         (std::string(asan ? asan : "") + ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0").c_str(), 1);
  // Returns one run's peak memory. It uses EXPECT because an ASSERT returns without a value and
  // cannot stand in a lambda that returns one.
  auto peak = [&](std::vector<std::string> extra) {
    std::vector<std::string> a{"--scene", "3", "--seconds", "60", "--report", "/dev/null"};
    a.insert(a.end(), extra.begin(), extra.end());
    BoundedRun r = runBounded(simRun(a), dir.path(), kTimeLimit);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.peakMb;
  };
  // The two runs differ only in --gui-trace, so the gap between their peaks is what tracing costs.
  const long plain = peak({}), traced = peak({"--gui-trace"});
  if (asan) setenv("ASAN_OPTIONS", asan, 1);
  // The 40 MB leave room for noise between runs yet stay well below the 95 MB or so that a trace
  // kept in memory would add. Both values are signed, so a traced run that happens to peak lower
  // passes as well.
  EXPECT_LT(traced - plain, 40) << plain << " MB untraced, " << traced << " MB traced";
}

// A damaged store is set aside at start, and the screen says so once, naming the copy.
TEST(Reproducers, ADamagedStoreSetAsideIsAnnouncedOnScreen) {
  TempDir dir;
  // The file does not begin with SQLite's header, so it cannot be opened as a database.
  writeFile(dir / "save" / "prefs.sqlite3", "not a database at all, but long enough to be read as one");
  ASSERT_EQ(runBounded(simRun({"--scene", "0", "--frames", "2", "--save-dir", (dir / "save").string(), "--gui-trace",
                               "--report", (dir / "report.json").string()}),
                       dir.path(), kTimeLimit)
                .status,
            0);
  json report = json::parse(readFile(dir / "report.json"));
  // The first traced frame is searched as text, so the notice has to be up from the very start.
  const std::string frame = report["guiTrace"][0].dump();
  EXPECT_NE(frame.find("Saved progress was damaged and set aside"), std::string::npos) << frame.substr(0, 500);
  EXPECT_NE(frame.find("prefs.sqlite3.corrupt-1"), std::string::npos);
}

TEST(Reproducers, EachEndsQuicklyWithOneLineOrRuns) {
  for (const Reproducer& c : kReproducers) expectEndsWithOneLineOrRuns(c, kTimeLimit, kMemoryLimitMb);
}

// Runs one case in a fresh folder and checks time, memory and exit status first. A run that should
// succeed is then judged by its report, a refused one by its single line on standard error.
void expectEndsWithOneLineOrRuns(const Reproducer& c, double timeLimit, long memoryLimitMb) {
  SCOPED_TRACE(c.name);
  TempDir dir;
  BoundedRun r = runBounded(c.args(dir), dir.path(), timeLimit);
  // Checked first and fatal: the status of a run that was cut off says nothing about the case.
  ASSERT_FALSE(r.timedOut) << "still running after " << timeLimit << " s";
  EXPECT_LT(r.peakMb, memoryLimitMb);
  ASSERT_EQ(r.status, c.status) << r.err.substr(0, 2000);
  if (c.status == 0) {
    // Even when the game had something to complain about, a run that succeeds keeps standard error
    // empty; the message goes to the report's log.
    EXPECT_TRUE(r.err.empty()) << r.err;
    if (r.out.empty()) return;  // the report went to a file
    // With exceptions turned off, bad JSON gives a discarded value, which is no object, so the
    // next line fails this case without throwing.
    json report = json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object());
    if (!c.says.empty()) {
      // The log is searched in its dumped form, so quotes and backslashes in the expected text
      // would have to appear escaped.
      EXPECT_NE(report["log"].dump().find(c.says), std::string::npos) << report["log"].dump();
    }
    // Nothing the game adds to stays below zero or wraps (coins saturate).
    for (auto& [key, value] : report["prefs"].items()) EXPECT_GE(value.get<int64_t>(), 0) << key;
    return;
  }
  ASSERT_EQ(r.errLines().size(), 1u) << r.err;
  // rfind with position 0 can match only at the start, which makes this a test for the prefix.
  EXPECT_EQ(r.err.rfind("wingfire: ", 0), 0u) << r.err;
  // A refused file is named first, then the place in it.
  std::vector<std::string> args = c.args(dir);
  // Only readable input files below the 16 MB cap must be named first. Devices and pipes are no
  // regular files and the padded file is too large, so those are held only to the expected text
  // below. The bound i + 1 keeps the option's value within the list.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if ((args[i] == "--scene-file" || args[i] == "--input") && fs::is_regular_file(args[i + 1]) && c.status == 2 &&
        fs::file_size(args[i + 1]) < (16u << 20)) {
      EXPECT_EQ(r.err.rfind("wingfire: " + args[i + 1] + ": ", 0), 0u) << r.err;
    }
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  // Holds for every refusal, so a message that quoted a huge value in full would fail here.
  EXPECT_LT(r.err.size(), 1100u);
}

}  // namespace
}  // namespace wf::test
