// The game in its window, end to end: the real binary on a virtual X display with
// software OpenGL, driven by an input script, checked through its screenshots and the
// sound it mixes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "window_test_support.hpp"

namespace wf::test {
namespace {

// A finger put down on the left half of the screen that keeps sliding right: the
// steering pad reads it as a hard turn to the right.
void writeTurnScript(const std::filesystem::path& file) {
  nlohmann::json events = nlohmann::json::array();
  events.push_back({{"time", 0.2}, {"touch", {{"id", 0}, {"phase", "began"}, {"position", {300, 360}}}}});
  float x = 300;
  for (double t = 0.25; t < 2.0; t += 0.05) {
    x += 10;
    events.push_back({{"time", t}, {"touch", {{"id", 0}, {"phase", "moved"}, {"position", {x, 360}}}}});
  }
  std::ofstream(file) << nlohmann::json{{"events", events}}.dump();
}

/// The --stats plate in the top-left corner: a dark box with light text in it.
struct Plate {
  int dark = 0, light = 0, pixels = 0;
};
Plate statsPlate(const Image& img) {
  Plate p;
  for (int y = 12; y < 30; ++y)
    for (int x = 12; x < 150; ++x) {
      int l = img.at(x, y).luminance();
      p.dark += l < 90;
      p.light += l > 180;
      ++p.pixels;
    }
  return p;
}

// The free flight over the airfield: the world, the jet and its sound, nothing to fight.
const std::string kFreeFlight =
    "--scene-file " + shellQuote(std::string(WINGFIRE_DATA_DIR) + "/scenes/free_flight.json");

class WindowEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh installs it)";
  }
  ScratchDir dir{"e2e"};
};

TEST_F(WindowEndToEnd, FlightSceneShowsTheWorldTurnsWithTheJetAndDrawsGuiText) {
  const auto still = dir / "still.png", turned = dir / "turned.png", script = dir / "turn.json";
  writeTurnScript(script);
  // Each frame a fixed step of game time, so the scripted turn covers the same flight
  // however loaded the machine is.
  const std::string common =
      kFreeFlight + " --seed 1 --fixed-fps 60 --save-dir " + shellQuote(dir.path.string()) + " --after 2 ";
  CommandResult a = runCommand(underXvfb(common + "--stats --screenshot " + shellQuote(still.string())));
  ASSERT_EQ(a.status, 0) << a.output;
  CommandResult b = runCommand(
      underXvfb(common + "--input " + shellQuote(script.string()) + " --screenshot " + shellQuote(turned.string())));
  ASSERT_EQ(b.status, 0) << b.output;

  Image s = Image::load(still), t = Image::load(turned);
  ASSERT_FALSE(s.empty()) << "no readable screenshot at " << still;
  ASSERT_FALSE(t.empty()) << "no readable screenshot at " << turned;
  EXPECT_EQ(s.width, 1280);
  EXPECT_EQ(s.height, 720);

  // Not blank: sky above, the ground below, and plenty of shading in between.
  EXPECT_GT(s.distinctColours(), 60);
  Rgb sky = s.mean(200, 60, 880, 60), ground = s.mean(0, 620, 1280, 100);
  EXPECT_GT(sky.b, sky.r + 30) << "the top of the picture should be blue sky";
  EXPECT_GT(std::abs(sky.r - ground.r) + std::abs(sky.g - ground.g) + std::abs(sky.b - ground.b), 60)
      << "the bottom of the picture should be terrain or sea, not more sky";
  // The jet sits ahead of the chase camera, near the middle of the picture.
  Rgb middle = s.mean(600, 330, 80, 60);
  EXPECT_GT(std::abs(middle.r - ground.r) + std::abs(middle.g - ground.g) + std::abs(middle.b - ground.b), 40)
      << "the middle of the picture should show the jet";

  // Turning puts the horizon and the jet somewhere else.
  EXPECT_GT(changedShare(s, t, 60), 0.15) << "the picture hardly changes when the jet turns";

  // The --stats read-out is drawn by the GUI in a real font: a dark plate with light
  // glyphs where the run without it shows sky.
  Plate with = statsPlate(s), without = statsPlate(t);
  EXPECT_GT(with.dark, with.pixels / 3) << "no dark plate behind the frame-rate text";
  EXPECT_GT(with.light, 40) << "no text on the plate";
  EXPECT_LT(without.dark, without.pixels / 20) << "the corner should be sky without --stats";
}

// The world reads from any attitude: with the camera rolled upside down over the island
// the sky fills the bottom of the picture and the ground the top, at noon and in the
// darkest look, and the horizon between them stays a line (the far sea under it is not
// the haze over it).
TEST_F(WindowEndToEnd, UpsideDownTheSkyIsBelowAndTheHorizonStaysALine) {
  for (const char* look : {"look_noon", "look_night"}) {
    SCOPED_TRACE(look);
    const auto scene = dir / "upside_down.json", shot = dir / "upside_down.png";
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Island"}, {"template", "Island"}, {"overrides", {{"Terrain", {{"material", look}}}}}});
    // Level with the horizon (the view's middle row), far out over the sea, rolled over.
    objects.push_back({{"name", "Camera"},
                       {"position", {0, 120, -2600}},
                       {"rotation", {0, 180, 180}},
                       {"components", {{{"type", "Camera"}, {"fieldOfView", 60}}}}});
    std::ofstream(scene) << nlohmann::json{{"objects", objects}}.dump();
    CommandResult r =
        runCommand(underXvfb("--scene-file " + shellQuote(scene.string()) + " --fixed-fps 60 --after 1 --save-dir " +
                             shellQuote(dir.path.string()) + " --screenshot " + shellQuote(shot.string())));
    ASSERT_EQ(r.status, 0) << r.output;
    Image img = Image::load(shot);
    ASSERT_FALSE(img.empty());
    Rgb top = img.mean(0, 0, 1280, 120), bottom = img.mean(0, 600, 1280, 120);
    auto apart = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    EXPECT_GT(apart(top, bottom), 40) << "up and down look alike";
    EXPECT_GT(bottom.b, bottom.r + 15) << "the sky should be at the bottom";
    // Just above and just below the horizon row (the picture is upside down, so the
    // sea lies above it).
    Rgb sea = img.mean(0, 330, 1280, 20), haze = img.mean(0, 370, 1280, 20);
    EXPECT_GT(apart(sea, haze), 20) << "the sea melts into the haze at the horizon";
  }
}

// The shaders are written to compile as GLSL ES 3.00 too: an ES context draws the
// same world.
TEST_F(WindowEndToEnd, OpenGlEsContextDrawsTheScene) {
  const auto shot = dir / "es.png";
  CommandResult r = runCommand(underXvfb("--gles --stats " + kFreeFlight + " --fixed-fps 60 --after 1 --save-dir " +
                                         shellQuote(dir.path.string()) + " --screenshot " + shellQuote(shot.string())));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("OpenGL ES"), std::string::npos) << r.output;
  Image img = Image::load(shot);
  ASSERT_FALSE(img.empty());
  Rgb sky = img.mean(200, 60, 880, 60), ground = img.mean(0, 620, 1280, 100);
  EXPECT_GT(sky.b, sky.r + 30);
  EXPECT_GT(std::abs(sky.r - ground.r) + std::abs(sky.g - ground.g) + std::abs(sky.b - ground.b), 60);
}

// The low graphics quality lights the meshes, the sea and the sky's gradient per vertex:
// the same world, band by band (sky, horizon, island and sea), with few pixels far apart.
TEST_F(WindowEndToEnd, TheLowGraphicsQualityDrawsTheSameWorld) {
  Image shots[2];
  for (int quality : {1, 0}) {
    const auto save = dir / ("quality" + std::to_string(quality)),
               shot = dir / ("quality" + std::to_string(quality) + ".png");
    {
      Log quiet;
      PrefStore::open(save, quiet)->setInts({{"Settings.GraphicsQuality", quality}});
    }
    CommandResult r = runCommand(underXvfb(kFreeFlight + " --seed 1 --fixed-fps 60 --after 1 --save-dir " +
                                           shellQuote(save.string()) + " --screenshot " + shellQuote(shot.string())));
    ASSERT_EQ(r.status, 0) << r.output;
    shots[quality] = Image::load(shot);
    ASSERT_FALSE(shots[quality].empty());
  }
  for (int band = 0; band < 720; band += 80) {
    SCOPED_TRACE(testing::Message() << "rows " << band << " to " << band + 80);
    Rgb high = shots[1].mean(0, band, 1280, 80), low = shots[0].mean(0, band, 1280, 80);
    EXPECT_LT(std::abs(high.r - low.r) + std::abs(high.g - low.g) + std::abs(high.b - low.b), 24);
  }
  EXPECT_LT(changedShare(shots[1], shots[0], 60), 0.05);
}

// --stats tells what the frames asked of the GPU, on desktop GL and GL ES alike: every
// drawn triangle through a draw call, the pixels shaded (about a screen or more: the sky
// and ground fill it), and GPU time per pass where the driver has timer queries (desktop
// GL always; software GL ES has none).
TEST_F(WindowEndToEnd, StatsSayWhatTheFramesAskedOfTheGpu) {
  for (const char* context : {"", "--gles "}) {
    SCOPED_TRACE(*context ? "GL ES" : "desktop GL");
    CommandResult r =
        runCommand(underXvfb(std::string(context) + "--stats " + kFreeFlight +
                             " --fixed-fps 60 --quit-after 1 --save-dir " + shellQuote(dir.path.string())));
    ASSERT_EQ(r.status, 0) << r.output;
    int meshes = 0, meshTriangles = 0;
    const size_t summary = r.output.find(" enemy jets; ");
    ASSERT_NE(summary, std::string::npos) << r.output;
    ASSERT_EQ(std::sscanf(r.output.c_str() + summary, " enemy jets; %d meshes, %d triangles", &meshes, &meshTriangles),
              2);
    const size_t at = r.output.find("drawn per frame: ");
    ASSERT_NE(at, std::string::npos) << r.output;
    double calls = 0, triangles = 0, changes = 0, binds = 0, millions = 0, screens = 0;
    ASSERT_EQ(std::sscanf(r.output.c_str() + at,
                          "drawn per frame: %lf draw calls, %lf triangles, %lf state changes, %lf texture binds, "
                          "about %lf million pixels shaded (%lf screens)",
                          &calls, &triangles, &changes, &binds, &millions, &screens),
              6)
        << r.output.substr(at);
    EXPECT_GT(calls, meshes);  // the meshes, then the sky, the sea and the GUI's runs
    EXPECT_GT(triangles, meshTriangles);
    EXPECT_GT(changes, 3);
    EXPECT_GE(binds, 1);  // the GUI's font
    EXPECT_GT(screens, 1.0);
    EXPECT_NEAR(millions * 1e6 / (1280.0 * 720.0), screens, 0.02);
    const bool timed = r.output.find("GPU ms a frame: opaque ", at) != std::string::npos;
    if (!*context) {
      EXPECT_TRUE(timed) << r.output.substr(at);
    }
  }
}

// The preference store opens while the engine is made, before the window exists; what it
// says (here: a damaged file set aside) still reaches the terminal, once.
TEST_F(WindowEndToEnd, TheStoresMessagesReachTheTerminal) {
  std::ofstream(dir / "prefs.sqlite3") << std::string(5000, 'x');
  CommandResult r = runCommand(underXvfb("--scene 0 --quit-after 0.5 --save-dir " + shellQuote(dir.path.string())));
  ASSERT_EQ(r.status, 0) << r.output;
  size_t first = r.output.find("prefs: store " + (dir / "prefs.sqlite3").string() + " is unreadable");
  ASSERT_NE(first, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("prefs: store", first + 1), std::string::npos) << "said once: " << r.output;
  EXPECT_NE(r.output.find("moved aside to " + (dir / "prefs.sqlite3.corrupt-1").string()), std::string::npos)
      << r.output;
}

// OpenAL Soft's wave driver writes the real mix to a file: the jet's engine drone has
// to be in it.
TEST_F(WindowEndToEnd, EngineDroneReachesTheMix) {
  const auto wav = dir / "mix.wav", conf = dir / "alsoft.conf";
  writeWaveConfig(conf, wav);
  CommandResult r = runCommand(underXvfb(kFreeFlight + " --quit-after 1.5 --save-dir " + shellQuote(dir.path.string()),
                                         "ALSOFT_DRIVERS=wave ALSOFT_CONF=" + shellQuote(conf.string())));
  ASSERT_EQ(r.status, 0) << r.output;

  const std::vector<int16_t> samples = wavSamples(wav);
  ASSERT_FALSE(samples.empty()) << "OpenAL wrote no samples to " << wav << "\n" << r.output;
  int peak = 0;
  long loud = 0;
  for (int16_t v : samples) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    loud += std::abs(static_cast<int>(v)) > 300;
  }
  EXPECT_GT(peak, 1000) << "the mix is silent";
  EXPECT_GT(loud, 4000) << "only a click, not a drone";
}

// Without a sound card the sound library's search for one stays off the terminal: the
// player reads our one line (nothing at all on a machine that has a card).
TEST_F(WindowEndToEnd, WithoutASoundCardThePlayerReadsOneLineOfOurs) {
  CommandResult r = runCommand(
      underXvfb("--scene 0 --quit-after 0.5 --save-dir " + shellQuote(dir.path.string()), "ALSOFT_DRIVERS=alsa"));
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream lines(r.output);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_EQ(line.rfind("audio: no sound device", 0), 0u) << "a line not of ours: " << line;
  EXPECT_LE(count, 1) << r.output;
}

// No usable home (HOME empty, the XDG folders relative): the game says so in one line,
// runs on a store in memory and writes nothing under the folder it was started in.
TEST_F(WindowEndToEnd, WithoutAHomeTheGameSaysSoAndWritesNothingHere) {
  std::filesystem::create_directories(dir / "here");
  CommandResult r = runCommand("cd " + shellQuote((dir / "here").string()) + " && " +
                               underXvfb(kFreeFlight + " --fixed-fps 60 --quit-after 0.5",
                                         "HOME= XDG_DATA_HOME=relative XDG_STATE_HOME=relative"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("wingfire: no home folder"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("progress is not being saved"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::is_empty(dir / "here")) << "wrote under the current folder";
}

// The display settings from the store open the window (its size, the frame rate shown),
// and F11 and Alt+Enter switch fullscreen and keep the choice for the next start.
TEST_F(WindowEndToEnd, TheWindowOpensAsTheSettingsSayAndF11OrAltEnterSwitchFullscreen) {
  const auto save = dir / "save";
  {
    Log quiet;
    auto store = PrefStore::open(save, quiet);
    store->setInts({{"Settings.WindowWidth", 800}, {"Settings.WindowHeight", 600}, {"Settings.ShowFrameRate", 1}});
  }
  const auto shot = dir / "sized.png";
  CommandResult r = runCommand(underXvfb(kFreeFlight + " --fixed-fps 60 --after 1 --save-dir " +
                                         shellQuote(save.string()) + " --screenshot " + shellQuote(shot.string())));
  ASSERT_EQ(r.status, 0) << r.output;
  Image img = Image::load(shot);
  EXPECT_EQ(img.width, 800);
  EXPECT_EQ(img.height, 600);
  const Plate p = statsPlate(img);
  EXPECT_GT(p.dark, p.pixels / 3) << "the frame rate's plate";

  if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xdotool is not installed (scripts/deps.sh installs it)";
  auto pressed = [&](const std::string& keys) {
    const std::string game = wingfire() + " " + kFreeFlight + " --quit-after 4 --save-dir " + shellQuote(save.string());
    const std::string script =
        game + " & xdotool search --sync --name Wingfire >/dev/null && sleep 1 && xdotool key " + keys + "; wait $!";
    CommandResult k = runCommand(
        "env LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 timeout 120 xvfb-run -a -n " +
        std::to_string(100 + getpid() % 500) + " -s '-screen 0 1280x720x24' sh -c " + shellQuote(script));
    EXPECT_EQ(k.status, 0) << keys << ": " << k.output;
    Log quiet;
    return PrefStore::open(save, quiet)->getInt("Settings.Fullscreen", -1);
  };
  EXPECT_EQ(pressed("F11"), 1);
  EXPECT_EQ(pressed("alt+Return"), 0) << "started fullscreen as kept, back to a window";
}

// Attract mode: the battle opens with the autopilot at the stick, and a player's saved
// progress and analytics file (the defaults under $XDG_DATA_HOME, $XDG_STATE_HOME) are
// left untouched.
TEST_F(WindowEndToEnd, DemoPlaysTheBattleWithoutTouchingTheSave) {
  CommandResult r =
      runCommand(underXvfb("--demo --quit-after 3", "XDG_DATA_HOME=" + shellQuote((dir / "data").string()) +
                                                        " XDG_STATE_HOME=" + shellQuote((dir / "state").string())));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Autopilot: level 1 started"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "the demo wrote a save";
  EXPECT_FALSE(std::filesystem::exists(dir / "state")) << "the demo wrote analytics";
}

}  // namespace
}  // namespace wf::test
