// The jet's head-up display through the sim's GUI trace: which objects get a marker and
// where, the crosshair of each view, and the glass cockpit's horizon, ladder and speed.
#include <algorithm>
#include <cmath>

#include "game/hud/sim_support.hpp"

namespace wf::test {
namespace {

json tagged(const std::string& name, const std::string& tag, json position) {
  return object(name, json::array(), {{"tag", tag}, {"position", std::move(position)}});
}

TEST(IndicatorMarkers, RangeIsExclusiveAndTheViewCameraMustSeeTheTarget) {
  HudRun run;
  run.scene = {
      {"scene", "Markers"},
      {"objects",
       {
           object("Eye", {{{"type", "Camera"}}}, {{"tag", "MainCamera"}, {"position", {0, 0, -10}}}),
           object("Jet", {{{"type", "Indicator"}, {"targetTags", {"Enemy"}}, {"markerTextures", {"marker"}}}}),
           tagged("AtRange", "Enemy", {0, 0, 800}),
           tagged("InRange", "Enemy", {0, 40, 798.9}),  // 799.9 from the jet
           tagged("Abeam", "Enemy", {100, 0, 50}),      // in view, but 63 degrees off the nose
           // A jet turned toward the camera: both bandits lie dead ahead of its nose, one
           // behind the camera, one between the camera and the jet.
           object("Turned", {{{"type", "Indicator"}, {"targetTags", {"Bandit"}}, {"markerTextures", {"target_box"}}}},
                  {{"position", {0, 0, 5}}, {"rotation", {0, 180, 0}}}),
           tagged("Astern", "Bandit", {0, 0, -60}),
           tagged("Between", "Bandit", {0, 0, -5}),
       }}};
  const json report = run.report();
  ASSERT_FALSE(report.is_null());
  const json& items = drawn(report, 2);

  // Only the target at 799.9 is marked, centred on where the camera sees it.
  const auto markers = textures(items, "marker");
  ASSERT_EQ(markers.size(), 1u) << items.dump();
  const float y = 360 + 360 * 40 / (808.9f * std::tan(30 * 3.14159265f / 180));  // 40 up, 808.9 from the eye
  expectRect(markers[0], {640 - 32, 720 - y - 32, 64, 64}, 0.05f);
  EXPECT_EQ(markers[0]["color"], json({1, 1, 1, 0.7}));

  // Ahead of the turned jet but behind the camera: no mark; inside the camera's cone: marked.
  const auto boxes = textures(items, "target_box");
  ASSERT_EQ(boxes.size(), 1u) << items.dump();
  expectRect(boxes[0], {640 - 24, 360 - 24, 48, 48});
}

/// The jet of `jetTemplate` held still at 250 units with a chase camera behind it; the
/// "Camera" key goes down in frame 10 and the stick rolls right from frame 20.
HudRun cockpitSwitch(const std::string& jetTemplate) {
  HudRun run;
  run.scene = {{"scene", "Switch"},
               {"objects",
                {
                    {{"name", "Player"},
                     {"template", jetTemplate},
                     {"position", {0, 250, 0}},
                     {"overrides", {{"FlightSystem", {{"baseSpeed", 0}, {"boostSpeed", 0}}}}}},
                    object("ChaseCamera", {{{"type", "Camera"}}, {{"type", "FlightView"}, {"target", "Player"}}},
                           {{"position", {0, 255, -10}}}),
                }}};
  run.events = {{{"frame", 10}, {"key", "Camera"}, {"down", true}},
                {{"frame", 12}, {"key", "Camera"}, {"down", false}},
                {{"frame", 20}, {"axis", "Horizontal"}, {"value", 1}}};
  run.frames = 40;
  run.watches = {"Player.transform.rotation", "Player.Rigidbody.velocity"};
  return run;
}

TEST(IndicatorViews, TheCrosshairFollowsTheCameraThatIsOn) {
  const json report = cockpitSwitch("PlayerJet").report();
  ASSERT_FALSE(report.is_null());
  for (int f : {1, 9}) {
    SCOPED_TRACE(f);
    ASSERT_EQ(textures(drawn(report, f), "boresight").size(), 1u);
    expectRect(textures(drawn(report, f), "boresight")[0], {640 - 32, 360 - 16, 64, 32});
    EXPECT_TRUE(textures(drawn(report, f), "crosshair_cockpit").empty());
  }
  // Once the cockpit camera is on, its crosshair replaces the chase view's.
  for (int f : {11, 40}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(textures(drawn(report, f), "boresight").empty());
    ASSERT_EQ(textures(drawn(report, f), "crosshair_cockpit").size(), 1u);
    expectRect(textures(drawn(report, f), "crosshair_cockpit")[0], {640 - 64, 360 - 64, 128, 128});
  }
}

// The player's HUD scale grows the sight about its place.
TEST(IndicatorViews, TheHudScaleSettingSizesTheSightAboutTheCentre) {
  HudRun run = cockpitSwitch("PlayerJet");
  run.frames = 2;
  run.prefs = {{"Settings.HudScale", 150}};
  const json report = run.report();
  ASSERT_FALSE(report.is_null());
  ASSERT_EQ(textures(drawn(report, 2), "boresight").size(), 1u);
  expectRect(textures(drawn(report, 2), "boresight")[0], {640 - 48, 360 - 24, 96, 48});
}

// The HUD canvas follows the same setting: a counter anchored top left grows from there.
TEST(IndicatorViews, TheHudScaleSettingSizesTheHudCanvasFromItsEdges) {
  for (int scale : {100, 150}) {
    SCOPED_TRACE(scale);
    HudRun run;
    run.scene = {{"scene", "Hud"},
                 {"objects",
                  {{{"name", "HUD"},
                    {"components", {{{"type", "Canvas"}}, {{"type", "HudScaler"}}}},
                    {"children",
                     {object("Counter", {{{"type", "RectTransform"},
                                          {"anchors", {0, 0}},
                                          {"pivot", {0, 0}},
                                          {"offset", {10, 10}},
                                          {"size", {200, 40}}},
                                         {{"type", "Image"}}})}}}}}};
    run.prefs = {{"Settings.HudScale", scale}};
    run.uiTrace = true;
    run.frames = 2;
    const json report = run.report();
    ASSERT_FALSE(report.is_null());
    const json& elements = report["uiTrace"][1]["elements"];
    ASSERT_EQ(elements.size(), 1u) << elements.dump();
    const float k = static_cast<float>(scale) / 100.0f;
    EXPECT_EQ(elements[0]["rect"].get<std::vector<float>>(), (std::vector<float>{10 * k, 10 * k, 200 * k, 40 * k}));
  }
}

TEST(IndicatorViews, TheGlassCockpitDrawsOnlyInTheCockpitWithLadderHorizonAndSpeed) {
  const json report = cockpitSwitch("PlayerJetCockpit").report();
  ASSERT_FALSE(report.is_null());
  for (const char* own : {"crosshair_cockpit", "horizon", "pitch_ladder"})
    EXPECT_TRUE(textures(drawn(report, 9), own).empty()) << own << " drawn in the chase view";

  // Level at 250: the ladder's bottom edge shows v = 2.5, five steps over 400 pixels.
  const json& level = drawn(report, 15);
  ASSERT_EQ(textures(level, "pitch_ladder").size(), 1u) << level.dump();
  const json ladder = textures(level, "pitch_ladder")[0];
  expectRect(ladder, {640 - 128, 360 - 200, 256, 400});
  EXPECT_EQ(ladder["uv"], json({0, 2.5, 1, 5}));
  EXPECT_EQ(ladder["color"], json({0, 1, 0, 1}));
  ASSERT_EQ(textures(level, "horizon").size(), 1u);
  expectRect(textures(level, "horizon")[0], {640 - 256, 360 - 32, 512, 64});
  const json* speed = nullptr;
  for (const auto& i : level)
    if (i["kind"] == "label") speed = &i;
  ASSERT_NE(speed, nullptr) << level.dump();
  expectRect(*speed, {640 - 170, 360 - 150, 400, 30});
  EXPECT_EQ((*speed)["alignment"], "upperLeft");
  const auto v = report["watch"]["Player.Rigidbody.velocity"][14].get<std::vector<double>>();
  EXPECT_NEAR(std::stod((*speed)["text"].get<std::string>()), std::hypot(v[0], v[1], v[2]), 1e-4);

  // Banked: the horizon and the ladder turn about the screen's centre by the bank angle.
  const double bank = report["watch"]["Player.transform.rotation"][39][2].get<double>();
  ASSERT_GT(std::min(bank, 360 - bank), 5) << "the jet should have banked";
  for (const char* turned : {"horizon", "pitch_ladder"}) {
    const json t = textures(drawn(report, 40), turned).at(0);
    EXPECT_NEAR(t.value("rotation", 0.0), bank, 0.01) << turned;
    EXPECT_NEAR(t["pivot"][0].get<double>(), 640, 0.01) << turned;
    EXPECT_NEAR(t["pivot"][1].get<double>(), 360, 0.01) << turned;
  }
}

}  // namespace
}  // namespace wf::test
