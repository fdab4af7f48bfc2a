// The radar through the sim's GUI trace on a 1920x1080 screen: placement, blips east and
// north, range, the inscribed circle, blips under the face, and the two ways of turning.
#include "game/hud/sim_support.hpp"

namespace wf::test {
namespace {

json radar(json fields) {
  json r = {{"type", "RadarSystem"},
            {"blipTextures", {"radar_contact"}},
            {"playerIcon", "radar_player"},
            {"radarBackground", "radar_face"}};
  r.update(fields);
  return r;
}

json at(const std::string& name, const std::string& tag, json position) {
  return object(name, json::array(), {{"tag", tag}, {"position", std::move(position)}});
}

class Radar : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HudRun run;
    run.width = 1920;
    run.height = 1080;
    run.scene = {
        {"scene", "Radar"},
        {"objects",
         {
             // The player heads east (yaw 90). Radar A: north up, bottom right, a scale of -2
             // in the data. Radar B: heading up, middle top, a longer range.
             object(
                 "Player",
                 {radar({{"alignment", "RightBot"}, {"radarScale", -2}, {"radarTags", {"Enemy"}}}),
                  radar(
                      {{"alignment", "MiddleTop"}, {"headingUp", true}, {"radarRange", 300}, {"radarTags", {"Edge"}}})},
                 {{"rotation", {0, 90, 0}}}),
             at("East", "Enemy", {80, 0, 0}), at("North", "Enemy", {0, 0, 80}),
             at("Far", "Enemy", {150, 0, 0}),     // out of range 100
             at("Inside", "Edge", {179, 0, 0}),   // 179 + 20 < 200: wholly inside the circle
             at("OnEdge", "Edge", {0, 0, -180}),  // 180 + 20 = 200: not
         }}};
    run.frames = 2;
    run.watches = {"Player.RadarSystem.radarScale"};
    report = new json(run.report());
  }
  static void TearDownTestSuite() { delete report; }

  /// The items radar A (the first 4) and radar B (the rest) drew in frame 2.
  static std::vector<json> items() { return drawn(*report, 2).get<std::vector<json>>(); }
  static json* report;
};
json* Radar::report = nullptr;

TEST_F(Radar, PlacesAndScalesWithBlipsEastRightAndNorthUp) {
  ASSERT_FALSE(report->is_null());
  EXPECT_EQ((*report)["watch"]["Player.RadarSystem.radarScale"][0], 1);  // -2 became 1 on the first frame
  const auto all = items();
  ASSERT_EQ(all.size(), 7u) << drawn(*report, 2).dump();
  // A: the two blips (the far one is out of range), then the face over them, then the icon.
  // RightBot puts the corner at (1520, 680), so the centre is (1720, 880).
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(all[i]["texture"], "radar_contact");
  expectRect(all[0], {1720 + 80 - 20, 880 - 20, 40, 40});  // 80 east: 80 pixels right
  expectRect(all[1], {1720 - 20, 880 - 80 - 20, 40, 40});  // 80 north: 80 pixels up
  EXPECT_EQ(all[2]["texture"], "radar_face");
  expectRect(all[2], {1520, 680, 400, 400});
  EXPECT_EQ(all[3]["texture"], "radar_player");
  expectRect(all[3], {1720 - 16, 880 - 16, 32, 32});
  EXPECT_EQ(all[0]["color"], json({1, 1, 1, 0.5}));
  // B: MiddleTop sits one radar height down, at (760, 400); only the blip wholly inside
  // the circle is drawn.
  EXPECT_EQ(all[4]["texture"], "radar_contact");
  expectRect(all[4], {960 + 179 - 20, 600 - 20, 40, 40});
  expectRect(all[5], {760, 400, 400, 400});
}

TEST_F(Radar, NorthUpTurnsTheIconHeadingUpTurnsTheMapTheOtherWay) {
  ASSERT_FALSE(report->is_null());
  const auto all = items();
  ASSERT_EQ(all.size(), 7u);
  auto rotation = [](const json& i) { return i.value("rotation", 0.0); };
  auto expectPivot = [](const json& i, float x, float y) {
    ASSERT_TRUE(i.contains("pivot")) << i.dump();
    EXPECT_NEAR(i["pivot"][0].get<double>(), x, 0.01);
    EXPECT_NEAR(i["pivot"][1].get<double>(), y, 0.01);
  };
  // North up, heading east: the map stands still, the icon turns 90 clockwise.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rotation(all[i]), 0) << all[i].dump();
  EXPECT_NEAR(rotation(all[3]), 90, 1e-3);
  expectPivot(all[3], 1720, 880);
  // Heading up: blips and face turn 90 the other way about the centre; the icon stays.
  for (size_t i = 4; i < 6; ++i) {
    EXPECT_NEAR(rotation(all[i]), 270, 1e-3) << all[i].dump();
    expectPivot(all[i], 960, 600);
  }
  EXPECT_EQ(rotation(all[6]), 0) << all[6].dump();
}

// The player's radar setting: where the jet has it, a corner, or off; the HUD scale grows
// it from the corner it keeps to.
TEST(RadarSettings, ACornerOffOrScaledFromItsCorner) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int32_t>> prefs;
    bool drawn;
    std::vector<float> face;    // its rectangle as passed (before the GUI matrix)
    std::vector<float> matrix;  // the GUI matrix, empty for none
  };
  const Case cases[] = {
      {"as the jet has it (bottom right)", {}, true, {1520, 680, 400, 400}, {}},
      {"top left", {{"Settings.Radar", 1}}, true, {0, 0, 400, 400}, {}},
      {"top right", {{"Settings.Radar", 2}}, true, {1520, 0, 400, 400}, {}},
      {"off", {{"Settings.Radar", 5}}, false, {}, {}},
      {"half size, still in its corner",
       {{"Settings.HudScale", 50}},
       true,
       {1520, 680, 400, 400},
       {0.5f, 0, 0, 0.5f, 960, 540}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HudRun run;
    run.width = 1920;
    run.height = 1080;
    run.scene = {{"scene", "Radar"}, {"objects", {object("Player", {radar({{"alignment", "RightBot"}})})}}};
    run.frames = 2;
    run.prefs = c.prefs;
    const json report = run.report();
    ASSERT_FALSE(report.is_null());
    const auto faces = textures(drawn(report, 2), "radar_face");
    ASSERT_EQ(faces.size(), c.drawn ? 1u : 0u) << drawn(report, 2).dump();
    if (!c.drawn) continue;
    expectRect(faces[0], c.face);
    if (c.matrix.empty()) {
      EXPECT_FALSE(faces[0].contains("matrix")) << faces[0].dump();
    } else {
      ASSERT_TRUE(faces[0].contains("matrix")) << faces[0].dump();
      EXPECT_EQ(faces[0]["matrix"].get<std::vector<float>>(), c.matrix);
    }
  }
}

}  // namespace
}  // namespace wf::test
