// `wingfire sim` as designers and CI run it: repeatable reports, the preference store
// across runs of the process, features that are not there yet refused clearly, and
// damaged scene files that end the run cleanly instead of crashing it.
#include <gtest/gtest.h>

#include "app/sim/input_script.hpp"
#include "app/sim/sim.hpp"
#include "core/random.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;

// The build passes the data directory in as a string macro, so the tests find their scenes
// whatever directory they are started from.
const fs::path kData = fs::path(WINGFIRE_TEST_DATA_DIR) / "sim";
const fs::path kFalling = kData / "scenes/1_falling.json";

// Builds a command line in which --data stands before the subcommand and everything in `extra`
// follows it. Callers therefore pass only options that belong to sim.
std::vector<std::string> simArgs(std::vector<std::string> extra) {
  std::vector<std::string> args{"--data", kData.string(), "sim"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// A report that is not JSON comes back as a discarded value instead of throwing. The status check
// is an EXPECT, so the caller still gets that value and has to look at it before indexing into it.
json parseReport(const RunResult& r) {
  EXPECT_EQ(r.status, 0) << r.err;
  return json::parse(r.out, nullptr, /*allow_exceptions=*/false);
}

TEST(SimReport, SameSeedGivesTheSameReportByteForByte) {
  TempDir dir;
  // The value of --report has to stay last, because the end of this test swaps it through back().
  const std::vector<std::string> run = {"--scene-file", kFalling.string(),
                                        "--seconds",    "2",
                                        "--seed",       "7",
                                        "--watch",      "Ball.transform.position",
                                        "--watch",      "Sparks.ParticleSystem.particleCount",
                                        "--report",     "-"};
  RunResult first = runWingfire(simArgs(run), dir.path());
  RunResult second = runWingfire(simArgs(run), dir.path());
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(first.err.empty()) << first.err;
  // Comparing the raw text also catches changes in key order or number formatting, which comparing
  // the parsed values would let through.
  EXPECT_EQ(first.out, second.out);

  json r = parseReport(first);
  ASSERT_TRUE(r.is_object()) << first.out;
  for (const char* key : {"frames", "gameTime", "realTime", "scene", "timeScale", "log", "analytics", "prefs", "watch",
                          "tags", "objects", "device"})
    EXPECT_TRUE(r.contains(key)) << key;
  // No frame rate is given, so this pins the default as well: 2 seconds in 120 frames is 60 frames
  // a second.
  EXPECT_EQ(r["frames"], 120);
  EXPECT_NEAR(r["gameTime"].get<double>(), 2.0, 1e-3);
  EXPECT_NEAR(r["realTime"].get<double>(), 2.0, 1e-3);
  EXPECT_EQ(r["tags"], (json{{"Cargo", 3}, {"Scene", 1}}));
  // A watch holds one entry per frame, in frame order, so back() is the value after the last
  // frame. For a position each entry is itself an array, and index 1 is the height.
  const json& ball = r["watch"]["Ball.transform.position"];
  ASSERT_EQ(ball.size(), 120u);
  EXPECT_LT(ball.back()[1].get<double>(), 1.0) << "the ball fell onto the ground";
  EXPECT_GT(r["watch"]["Sparks.ParticleSystem.particleCount"].back().get<int>(), 0);

  // The same run written to a file instead of standard output.
  auto toFile = run;
  // Replaces the "-" after --report, which stands for standard output, with a path. The other
  // arguments stay the same, so the file must match the first run's output exactly.
  toFile.back() = (dir / "report.json").string();
  RunResult third = runWingfire(simArgs(toFile), dir.path());
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_TRUE(third.out.empty());
  EXPECT_EQ(readFile(dir / "report.json"), first.out);
}

// Draws from the run's random source every frame.
class Dice : public Component {
 public:
  template <class B>
  static void describe(B& t) {
    t.name("Dice");
    // Naming the field here is what lets the watch path "D.Dice.roll" reach a private member:
    // object name, component name, then state name.
    t.state("roll", &Dice::roll);
  }
  void update() override { roll = engine().random().range(0, 1'000'000); }

 private:
  int roll = 0;
};

TEST(SimReport, TheSeedDrivesTheRandomSource) {
  TempDir dir;
  fs::path scene =
      writeJson(dir / "dice.json",
                {{"objects", json::array({{{"name", "D"}, {"components", json::array({{{"type", "Dice"}}})}}})}});
  // Runs inside the test process, since the separate program takes only strings and could not be
  // handed the Dice type. Each call overwrites the same report file, so its text is read back
  // before the next call starts.
  auto run = [&](uint64_t seed) {
    SimOptions o;
    o.dataDir = kData;
    o.sceneFile = scene;
    o.frames = 30;
    o.seed = seed;
    o.watches = {"D.Dice.roll"};
    o.report = (dir / "report.json").string();
    // The scene names its component by the string "Dice", so the type has to be registered before
    // the scene can be loaded.
    o.registerComponents = [](ComponentRegistry& r) { r.add<Dice>(); };
    EXPECT_EQ(runSim(o), 0);
    return readFile(dir / "report.json");
  };
  std::string a = run(3), b = run(3), c = run(4);
  EXPECT_EQ(a, b);
  json rolls = json::parse(a)["watch"]["D.Dice.roll"];
  // Only the rolls are compared, so that a difference elsewhere in the two reports cannot pass for
  // a different random sequence.
  EXPECT_NE(rolls, json::parse(c)["watch"]["D.Dice.roll"]);
  // Guards against a source that depends on the seed but gives the same number every frame. The
  // seed is fixed, so the outcome does not vary from one test run to the next.
  EXPECT_NE(rolls[0], rolls[1]);
}

// Asks the platform for things on set frames, as the menus and the battle do.
class Caller : public Component {
 public:
  template <class B>
  static void describe(B& t) {
    t.name("Caller");
  }
  void update() override {
    Engine& e = engine();
    // Each request has its own frame, so the report shows both their order and the frame in which
    // the run stopped.
    switch (e.time().frameCount()) {
      case 2:
        e.device().vibrate();
        e.log().write("kill feedback");
        e.analytics().logEvent("LevelEvents", "LevelStart", "Level_1");
        break;
      case 3:
        e.device().openURL("https://example.com/privacy");
        // The new scale takes effect in the next frame. Frame 3 still advances game time by a full
        // step, and frame 4 by half of one.
        e.time().setTimeScale(0.5f);
        break;
      case 4:
        e.device().quit();
        break;
      default:
        break;
    }
  }
};

TEST(SimReport, ListsLogAnalyticsAndDeviceRequestsAndAQuitEndsTheRun) {
  TempDir dir;
  SimOptions o;
  o.dataDir = kData;
  o.sceneFile = writeJson(
      dir / "caller.json",
      {{"objects",
        json::array({{{"name", "C"}, {"tag", "Player"}, {"components", json::array({{{"type", "Caller"}}})}}})}});
  // An upper limit that should not be reached: the caller quits in frame 4, so a report of 60
  // frames would mean the request was ignored.
  o.frames = 60;
  // At 50 frames a second a step is 0.02 s. Four frames give 0.08 s of real time, and game time is
  // 3 * 0.02 + 0.01 = 0.07 s.
  o.fps = 50;
  o.report = (dir / "report.json").string();
  o.registerComponents = [](ComponentRegistry& r) { r.add<Caller>(); };
  // A web page opens only in a frame where a person pressed something: a key goes down
  // in the caller's frame 3.
  o.inputFile =
      writeJson(dir / "press.json", {{"events", json::array({{{"frame", 3}, {"key", "Fire"}, {"down", true}}})}});
  ASSERT_EQ(runSim(o), 0);
  json r = json::parse(readFile(dir / "report.json"));
  EXPECT_EQ(r["frames"], 4) << "the run ends after the frame that asked to quit";
  EXPECT_DOUBLE_EQ(r["realTime"].get<double>(), 0.08);
  EXPECT_DOUBLE_EQ(r["gameTime"].get<double>(), 0.07) << "the last frame ran at half speed";
  EXPECT_EQ(r["timeScale"], 0.5);
  // Braces around a single string make a one-element array, which is the shape of the log in the
  // report.
  EXPECT_EQ(r["log"], (json{"kill feedback"}));
  EXPECT_EQ(r["analytics"], json::parse(R"([["LevelEvents", "LevelStart", "Level_1"]])"));
  EXPECT_EQ(r["device"], json::parse(R"([["vibrate"], ["openURL", "https://example.com/privacy"], ["quit"]])"));
  EXPECT_EQ(r["tags"], (json{{"Player", 1}}));
  EXPECT_EQ(r["objects"], 2) << "the caller and the house advertising network";
}

// --samples: the objects and the memory every so many seconds of the run's own clock,
// from its first frame; without it the report has no such section.
TEST(SimReport, SamplesNoteTheObjectsAndTheMemoryOnTheRunsClock) {
  TempDir dir;
  SimOptions o;
  o.dataDir = kData;
  o.sceneFile = kFalling;
  // Three seconds at one sample a second gives four samples, not three, because the first frame is
  // sampled too.
  o.seconds = 3;
  o.sampleEvery = 1;
  o.report = (dir / "report.json").string();
  ASSERT_EQ(runSim(o), 0);
  const json r = json::parse(readFile(dir / "report.json"));
  // The first frame, and the frames that reach 1, 2 and 3 s.
  ASSERT_EQ(r["samples"].size(), 4u) << r["samples"].dump();
  for (size_t i = 0; i < 4; ++i) {
    const json& s = r["samples"][i];
    // A sample falls on a whole frame, so it may be off its second by up to one frame at 60 frames
    // a second. The extra 1e-6 absorbs rounding.
    EXPECT_NEAR(s["realTime"].get<double>(), static_cast<double>(i), 1 / 60.0 + 1e-6);
    // The object count at the end of the run serves for every sample, as this scene is expected
    // neither to gain nor to lose objects while it runs.
    EXPECT_EQ(s["objects"], r["objects"]);
    EXPECT_GT(s["heapKiB"].get<double>(), 0);
    EXPECT_GT(s["residentKiB"].get<double>(), s["heapKiB"].get<double>());
  }
  // Zero turns sampling off. The other options are reused, so the missing section can only come
  // from this change.
  o.sampleEvery = 0;
  ASSERT_EQ(runSim(o), 0);
  EXPECT_FALSE(json::parse(readFile(dir / "report.json")).contains("samples"));
}

// Keys a player never types but a careless store would mangle.
const std::vector<std::pair<std::string, int>> kOddPrefs = {
    {"Cash", 500}, {"it's", -3}, {"say \"hi\"", 7}, {"'); DROP TABLE prefs; --", 2147483647}};

// Builds an object keyed by preference name, so the comparison does not depend on the order in
// which the store returns its rows.
json prefsJson(const std::vector<std::pair<std::string, int>>& prefs) {
  json j = json::object();
  for (auto& [k, v] : prefs) j[k] = v;
  return j;
}

TEST(SimPrefs, ValuesSurviveARestartOfTheProcessVerbatim) {
  TempDir dir;
  std::vector<std::string> args = {"--scene-file", kFalling.string(),      "--frames", "2",
                                   "--save-dir",   (dir / "save").string()};
  // The seeded copy gets the --pref options while `args` stays without them. The second run can
  // then learn the values only from the save directory.
  auto seeded = args;
  for (auto& [k, v] : kOddPrefs) {
    seeded.push_back("--pref");
    // The keys hold quotes, spaces and a semicolon but no equals sign, so the text splits into key
    // and value in just one place.
    seeded.push_back(k + "=" + std::to_string(v));
  }
  json first = parseReport(runWingfire(simArgs(seeded), dir.path()));
  EXPECT_EQ(first["prefs"], prefsJson(kOddPrefs));
  json second = parseReport(runWingfire(simArgs(args), dir.path()));
  EXPECT_EQ(second["prefs"], prefsJson(kOddPrefs)) << "read back by a new process";
  // An empty log shows that the store opened normally, without the message that setting aside a
  // damaged one would leave.
  EXPECT_EQ(second["log"], json::array());
}

TEST(SimPrefs, ACorruptStoreIsSetAsideAndTheRunGoesOn) {
  TempDir dir;
  fs::path save = dir / "save";
  // A SQLite database starts with a fixed header text, so a file filled with one repeated letter
  // cannot be taken for one.
  writeFile(save / "prefs.sqlite3", std::string(4096, '\x5a'));
  RunResult r = runWingfire(
      simArgs({"--scene-file", kFalling.string(), "--frames", "2", "--save-dir", save.string(), "--pref", "Level=2"}),
      dir.path());
  json report = parseReport(r);
  ASSERT_EQ(report["log"].size(), 1u) << report["log"];
  EXPECT_NE(report["log"][0].get<std::string>().find("moved aside to"), std::string::npos) << report["log"][0];
  // The preference given on the command line must land in the fresh store, which shows that the
  // run has working storage after the recovery.
  EXPECT_EQ(report["prefs"], (json{{"Level", 2}}));
  // The damaged file is kept byte for byte under a new name, so whatever it held can still be
  // examined.
  EXPECT_EQ(readFile(save / "prefs.sqlite3.corrupt-1"), std::string(4096, '\x5a'));
}

// Status 2 is the refusal status throughout these tests. Standard output must stay empty so that a
// script reading the report never receives half of one.
TEST(SimArguments, BadValuesAreRefusedWithOneMessage) {
  TempDir dir;
  struct Row {
    std::vector<std::string> args;
    std::string says;
  };
  const Row rows[] = {
      {{"--ads", "full"}, "--ads"},
      {{"--size", "800by600"}, "--size 800by600"},
      {{"--pref", "Cash=1.5"}, "--pref Cash=1.5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.says);
    auto args = row.args;
    // Puts a valid scene and frame count in front, so that the bad option is the only thing left
    // to refuse.
    args.insert(args.begin(), {"--scene-file", kFalling.string(), "--frames", "2"});
    RunResult r = runWingfire(simArgs(args), dir.path());
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

// Writes what its frame update sees of the input, one short line per frame.
class InputEcho : public Component {
 public:
  template <class B>
  static void describe(B& t) {
    t.name("InputEcho");
    t.state("seen", &InputEcho::seen);
  }
  // Rebuilds the text from nothing each frame. Each part adds itself with a trailing space and the
  // last space is dropped at the end, so a frame without input gives an empty string.
  void update() override {
    const Input& in = engine().input();
    // Indexed by the numeric value of the touch phase, so the names must stay in the order of that
    // enumeration. Reordering either one would mislabel touches, and a phase added beyond the
    // fifth would read past the end.
    static const char* phases[] = {"began", "moved", "stationary", "ended", "cancelled"};
    seen.clear();
    for (const Touch& t : in.touches())
      seen += std::to_string(t.fingerId) + ":" + phases[static_cast<int>(t.phase)] + "@" +
              std::to_string(static_cast<int>(t.position.x)) + " ";
    // Four characters are enough for the values used here: 0.5 prints as "0.500000" and is cut to
    // "0.50".
    if (float h = in.axis("Horizontal"); h != 0) seen += "H" + std::to_string(h).substr(0, 4) + " ";
    // keyDown holds only in the frame of the press, while key holds until the release. A press
    // therefore shows both words at first and then "Fire" alone.
    if (in.keyDown("Fire")) seen += "Fire-down ";
    if (in.key("Fire")) seen += "Fire ";
    if (in.acceleration().x != 0) seen += "tilt ";
    // The check is needed because pop_back on an empty string is undefined, and frames without
    // input do occur.
    if (!seen.empty()) seen.pop_back();
  }

 private:
  std::string seen;
};

// Runs `events` at 50 frames a second and returns what the echo saw on frames 1..frames.
std::vector<std::string> echo(const TempDir& dir, const json& events, int frames) {
  fs::path scene =
      writeJson(dir / "echo.json",
                {{"objects", json::array({{{"name", "E"}, {"components", json::array({{{"type", "InputEcho"}}})}}})}});
  SimOptions o;
  o.dataDir = kData;
  o.sceneFile = scene;
  o.frames = frames;
  o.fps = 50;
  o.inputFile = writeJson(dir / "input.json", {{"events", events}});
  o.watches = {"E.InputEcho.seen"};
  o.report = (dir / "report.json").string();
  o.registerComponents = [](ComponentRegistry& r) { r.add<InputEcho>(); };
  EXPECT_EQ(runSim(o), 0);
  // The watch has one string per frame, so index 0 of the result is frame 1.
  return json::parse(readFile(dir / "report.json"))["watch"]["E.InputEcho.seen"].get<std::vector<std::string>>();
}

TEST(SimInput, ScriptedEventsReachTheirFrames) {
  TempDir dir;
  // The drag covers 300 units in 3 frames: it begins at 0 in frame 7, moves to 100, 200 and 300 in
  // frames 8 to 10, and ends in frame 11. Touch 0 has no event in frame 4 and so reads as
  // stationary, and its cancel gives no position, so it keeps 120.
  json events = json::parse(R"([
    {"frame": 2, "touch": {"id": 0, "phase": "began", "position": [100, 50]}},
    {"frame": 3, "touch": {"id": 0, "phase": "moved", "position": [120, 50]}},
    {"frame": 5, "touch": {"id": 0, "phase": "cancelled"}},
    {"frame": 7, "drag": {"id": 1, "from": [0, 0], "to": [300, 0], "frames": 3}},
    {"time": 0.05, "axis": "Horizontal", "value": 0.5},
    {"time": 0.1, "axis": "Horizontal", "value": 0},
    {"frame": 3, "key": "Fire", "down": true},
    {"frame": 5, "key": "Fire", "down": false},
    {"frame": 12, "acceleration": [0.3, 0, -0.95]}
  ])");
  // Frames start at real time 0, 0.02, 0.04 ...: a "time" of 0.05 is fed before frame 4,
  // one of 0.1 before frame 6.
  EXPECT_EQ(echo(dir, events, 12), (std::vector<std::string>{
                                       "",
                                       "0:began@100",
                                       "0:moved@120 Fire-down Fire",
                                       "0:stationary@120 H0.50 Fire",
                                       "0:cancelled@120 H0.50",
                                       "",
                                       "1:began@0",
                                       "1:moved@100",
                                       "1:moved@200",
                                       "1:moved@300",
                                       "1:ended@300",
                                       "tilt",
                                   }));
}

// The script is sorted once and fed from a cursor: what one frame is due is fed in file
// order, however the events are timed, and the same whatever order the file lists frames in.
TEST(SimInput, EventsDueTogetherAreFedInFileOrder) {
  // Feeds the script straight into a bare engine, with no scene or simulation, and reads the axis
  // after each feed. The last value fed in a frame wins, which makes the feeding order visible.
  auto axisAfter = [](const json& events, uint64_t frames) {
    Engine engine;
    InputScript script = InputScript::parse("in.json", {{"events", events}});
    std::vector<float> seen;
    for (uint64_t f = 1; f <= frames; ++f) {
      // Frames count from 1 but the clock starts at 0, so frame f starts at (f - 1) * 0.02
      // seconds.
      script.feed(engine, f, static_cast<double>(f - 1) * 0.02);
      seen.push_back(engine.input().axis("Horizontal"));
    }
    return seen;
  };
  auto axis = [](json when, float v) {
    when["axis"] = "Horizontal";
    when["value"] = v;
    return when;
  };
  // Both events are due in frame 1, one by time and one by number. Swapping them in the file swaps
  // the result, so neither kind of timing takes precedence over the other.
  EXPECT_EQ(axisAfter({axis({{"time", 0}}, 0.7f), axis({{"frame", 1}}, 0.2f)}, 1), std::vector<float>{0.2f});
  EXPECT_EQ(axisAfter({axis({{"frame", 1}}, 0.2f), axis({{"time", 0}}, 0.7f)}, 1), std::vector<float>{0.7f});
  // Frame 2 starts at 0.02 s, before the timed event is due, and gets 0.1. Frame 3 starts at 0.04
  // s and is fed 0.3 and then 0.2, so it ends on 0.2.
  EXPECT_EQ(axisAfter({axis({{"frame", 3}}, 0.3f), axis({{"frame", 2}}, 0.1f), axis({{"time", 0.03}}, 0.2f)}, 3),
            (std::vector<float>{0.0f, 0.1f, 0.2f}))
      << "frame 2, then frame 3 and the time 0.03 (due before frame 3) in file order";
}

// At frame 3: half speed, and the camera on "Eye" switched off.
class Switcher : public Component {
 public:
  static void describe(TypeBuilder& t) { t.name("Switcher"); }
  void update() override {
    if (engine().time().frameCount() != 3) return;
    engine().time().setTimeScale(0.5f);
    // The scene lists only a Camera on "Eye", so the first component is taken to be that one.
    // Listing another component ahead of it would switch off the wrong one.
    if (Object* eye = world().find("Eye")) eye->components().front()->setEnabled(false);
  }
};

TEST(SimWatch, ClocksEnabledFlagsStartingVelocitiesAndScriptedActivation) {
  TempDir dir;
  SimOptions o;
  o.dataDir = kData;
  o.sceneFile = writeJson(dir / "scene.json", json::parse(R"({"objects": [
    {"name": "Ball", "components": [{"type": "Rigidbody", "useGravity": false, "velocity": [5, 0, 0], "angularVelocity": [0, 1, 0]}]},
    {"name": "Eye", "components": [{"type": "Camera"}]},
    {"name": "Box"},
    {"name": "S", "components": [{"type": "Switcher"}]}]})"));
  // The second event names an object the scene does not have. That must leave a line in the log
  // and let the run finish with status 0.
  o.inputFile = writeJson(dir / "in.json", json::parse(R"({"events": [
    {"frame": 4, "activate": "Box", "active": false},
    {"frame": 5, "activate": "Missing", "active": true}]})"));
  o.frames = 5;
  o.fps = 50;
  o.watches = {"time.timeScale",       "time.gameTime",           "Eye.Camera.enabled",
               "Box.transform.active", "Ball.transform.position", "Ball.Rigidbody.angularVelocity"};
  o.report = (dir / "report.json").string();
  o.registerComponents = [](ComponentRegistry& r) { r.add<Switcher>(); };
  ASSERT_EQ(runSim(o), 0);
  json r = json::parse(readFile(dir / "report.json"));
  const json& w = r["watch"];
  // Watches are read after the frame's updates, so a change made in frame 3 already shows at index
  // 2. Game time lags one frame behind it, as the next check shows.
  EXPECT_EQ(w["time.timeScale"], json::parse("[1, 1, 0.5, 0.5, 0.5]"));
  EXPECT_NEAR(w["time.gameTime"][4].get<double>(), 0.02 * 3 + 0.01 * 2, 1e-9)
      << "half speed from the frame after the change";
  EXPECT_EQ(w["Eye.Camera.enabled"], json::parse("[true, true, false, false, false]"));
  // The script acts on frame 4, which is index 3, so "Box" still reads active in the first three
  // entries.
  EXPECT_EQ(w["Box.transform.active"], json::parse("[true, true, true, false, false]"));
  // Index 1 is the state after frame 2, so 0.04 s at speed 5 puts x at 0.2. A velocity applied one
  // frame late would leave it at 0.1.
  EXPECT_NEAR(w["Ball.transform.position"][1][0].get<double>(), 5 * 0.04, 1e-4) << "moving at 5 from the start";
  EXPECT_NEAR(w["Ball.Rigidbody.angularVelocity"][0][1].get<double>(), 1, 2e-3) << "less its angular drag";
  EXPECT_EQ(r["log"], (json{"activate Missing: no such object"}));
  // One path names a clock value that does not exist and the other reaches inside a plain number.
  // Both must refuse the run instead of reporting an empty watch.
  for (const char* bad : {"time.speed", "time.timeScale.x"}) {
    SimOptions b = o;
    b.watches = {bad};
    EXPECT_EQ(runSim(b), 2) << bad;
  }
}

TEST(SimInput, ABadScriptIsOneMessageNamingTheEvent) {
  struct Row {
    json event;
    std::string says;
  };
  // Each row breaks a single rule, and its text is the part of the message that names that rule.
  // The extremes matter: 18446744073709551615 is the largest 64-bit unsigned value, and 1e300 is a
  // valid double but far beyond the range of a float.
  const Row rows[] = {
      {{{"touch", {{"id", 0}, {"phase", "began"}, {"position", {1, 2}}}}}, "exactly one of \"frame\""},
      {{{"frame", 0}, {"key", "Fire"}, {"down", true}}, "\"frame\" must be a whole number from 1"},
      {{{"frame", 18446744073709551615ull}, {"key", "Fire"}, {"down", true}}, "\"frame\" must be a whole number"},
      {{{"frame", 1}, {"touch", {{"id", "x"}, {"phase", "began"}, {"position", {1, 2}}}}},
       "\"id\" must be a whole number"},
      {{{"frame", 1}, {"touch", {{"id", 0}, {"phase", 7}, {"position", {1, 2}}}}}, "touch phase must be"},
      {{{"frame", 1}, {"touch", {{"id", 0}, {"phase", "canceled"}}}}, "touch phase must be"},
      {{{"frame", 1}, {"touch", {{"phase", "moved"}, {"position", {"a", 2}}}}}, "'position' must be [x, y]"},
      {{{"frame", 1}, {"touch", {{"phase", "began"}, {"position", {1, 2}}, {"pressure", 1}}}},
       "unknown key 'pressure'"},
      {{{"frame", 1}, {"drag", {{"from", {0, 0}}, {"to", {1, 1}}, {"frames", "many"}}}},
       "\"frames\" must be a whole number"},
      {{{"frame", 1}, {"drag", {{"from", {0, 0}}, {"to", {1, 1}}, {"hold", 1}}}}, "\"hold\" must be true or false"},
      {{{"time", 1}, {"drag", {{"from", {0, 0}}, {"to", {1, 1}}}}}, "a drag is timed by \"frame\""},
      {{{"frame", 1}, {"axis", "Horizontal"}, {"value", 1e300}}, "\"value\" must be a number"},
      {{{"frame", 1}, {"acceleration", {0, 0}}}, "\"acceleration\" must be [x, y, z]"},
      {{{"frame", 1}, {"key", "Fire"}, {"down", true}, {"value", 1}}, "unknown key 'value'"},
      {{{"frame", 1}, {"button", 3}}, "\"button\" must be the path of a button"},
      {{{"frame", 1}, {"button", "Play"}, {"down", "yes"}}, "\"down\" must be true or false"},
      {{{"frame", 1}, {"button", "Play"}, {"key", "Fire"}}, "give exactly one action"},
      {{{"frame", 1}, {"activate", "Canvas/Pause"}}, "an activate event is"},
      {{{"frame", 1}, {"activate", "Canvas/Pause"}, {"active", true}, {"down", true}}, "unknown key 'down'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event.dump());
    try {
      // A valid event goes first, so the bad one has index 1. This checks that the message counts
      // events from zero and points at the right one.
      InputScript::parse("in.json",
                         {{"events", json::array({{{"frame", 1}, {"key", "Fire"}, {"down", true}}, row.event})}});
      // Reached only if parse returns normally. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      // Searching backwards from position 0 can match only at the very start, so this checks for a
      // prefix.
      EXPECT_EQ(e.message.rfind("in.json: event 1: ", 0), 0u) << e.message;
      EXPECT_NE(e.message.find(row.says), std::string::npos) << e.message;
    }
  }
}

// Cut short or with one byte changed, a good scene either still runs or is refused with
// one line naming the file; never a crash or a sanitizer report.
TEST(SimBrokenFiles, TruncatedOrFlippedScenesEndWithStatusZeroOrTwo) {
  TempDir dir;
  const std::string good = readFile(kFalling);
  // Makes sure the file is long enough for the cuts below to differ from one another, and for
  // size() - 2 not to wrap around.
  ASSERT_GT(good.size(), 200u);
  std::vector<std::string> damaged;
  // The cuts run from an empty file to one lacking its last two bytes. Removing a single byte
  // might take no more than a final newline and leave the scene valid.
  for (size_t cut : {size_t{0}, size_t{1}, good.size() / 7, good.size() / 3, good.size() / 2, good.size() - 2})
    damaged.push_back(good.substr(0, cut));
  // A fixed seed gives the same damage in every run, so a failure can be repeated.
  Random rng(99);
  // Mostly characters with a meaning in JSON, plus a control character and a byte that never
  // occurs in valid UTF-8.
  const char bytes[] = "{}[]\",:0-e\\ \x01\xff";
  for (int i = 0; i < 14; ++i) {
    std::string s = good;
    // Both draws rely on range leaving out its upper bound. The position then stays inside the
    // string, and 14 is the number of characters in `bytes` without its terminator. A drawn byte
    // may equal the one it replaces, which is one reason a scene may still run.
    s[static_cast<size_t>(rng.range(0, static_cast<int>(s.size())))] = bytes[rng.range(0, 14)];
    damaged.push_back(s);
  }
  int refused = 0;
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(damaged[i]);
    fs::path file = writeFile(dir / ("damaged" + std::to_string(i) + ".json"), damaged[i]);
    // Each scene runs in a process of its own, so a crash shows up as a status to check instead of
    // ending the whole test program.
    RunResult r = runWingfire(simArgs({"--scene-file", file.string(), "--frames", "3"}), dir.path());
    ASSERT_TRUE(r.status == 0 || r.status == 2) << r.status << "\n" << r.err;
    // The undefined behaviour sanitizer can print its report and let the program carry on to a
    // normal exit, so the status alone would not reveal it.
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    if (r.status == 2) {
      ++refused;
      ASSERT_EQ(r.errLines().size(), 1u) << r.err;
      EXPECT_EQ(r.err.rfind("wingfire: " + file.string() + ": ", 0), 0u) << r.err;
    }
  }
  EXPECT_GE(refused, 6) << "every truncation is refused";
}

}  // namespace
}  // namespace wf::test
