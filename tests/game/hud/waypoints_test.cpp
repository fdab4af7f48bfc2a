// The on-screen waypoint markers: an icon and the distance beside what is on screen, an
// arrow at the edge toward what is not (also straight behind), nothing for inactive or
// distant targets; and the camera-change hook that re-binds them to the battle screens'
// active camera.
#include "hud/waypoints.hpp"
#include "app/boot/boot.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "flight/flight_view.hpp"
#include "game/hud/sim_support.hpp"
#include "mission/ui_manager.hpp"

namespace wf::test {
namespace {

json target(const std::string& name, json position, json fields = json::object(), json extra = json::object()) {
  json t = {{"type", "WaypointTarget"}, {"icon", "waypoint"}, {"arrow", "edge_arrow"}};
  t.update(fields);
  extra["position"] = std::move(position);
  return object(name, {t}, extra);
}

TEST(WaypointMarks, IconAndDistanceOnScreenArrowsAtTheEdgeOffIt) {
  HudRun run;
  run.scene = {{"scene", "Waypoints"},
               {"objects",
                {
                    object("Eye", {{{"type", "Camera"}}}, {{"tag", "MainCamera"}}),
                    object("Player", json::array(), {{"tag", "Player"}, {"position", {0, 0, -20}}}),
                    object("Marks", {{{"type", "WaypointIndicator"}}}),
                    target("Ahead", {0, 0, 100}, {{"iconOffset", {0, 10}}, {"color", {0, 1, 1}}}),
                    target("Right", {500, 0, 100}, {{"icon", "shape_square"}}),
                    target("Astern", {0, 0, -100}, {{"icon", "shape_circle"}, {"showDistance", false}}),
                    target("Asleep", {0, 0, 50}, json::object(), {{"active", false}}),
                    target("Remote", {0, 0, 900}, {{"range", 500}}),
                }}};
  const json report = run.report();
  ASSERT_FALSE(report.is_null());
  const json& items = drawn(report, 2);

  // On screen: the icon centred 10 pixels below the target, tinted, the distance from the
  // player (120) under it with a dark shadow.
  const auto icons = textures(items, "waypoint");
  ASSERT_EQ(icons.size(), 1u) << items.dump();  // Asleep and Remote are not marked
  expectRect(icons[0], {640 - 20, 370 - 20, 40, 40});
  EXPECT_EQ(icons[0]["color"], json({0, 1, 1, 0.9}));
  std::vector<json> labels;
  for (const auto& i : items)
    if (i["kind"] == "label") labels.push_back(i);
  ASSERT_EQ(labels.size(), 4u) << items.dump();  // two for Ahead, two for Right
  EXPECT_EQ(labels[1]["text"], "120 m");
  expectRect(labels[1], {640 - 40, 370 + 20 + 9 - 10, 80, 20});
  EXPECT_EQ(labels[0]["color"][0], 0);

  // Off screen to the right: the arrow at the right edge, pointing right, the icon and
  // the distance inward of it.
  const auto arrows = textures(items, "edge_arrow");
  ASSERT_EQ(arrows.size(), 2u);
  expectRect(arrows[0], {1240 - 24, 360 - 24, 48, 48});
  EXPECT_FALSE(arrows[0].contains("rotation"));
  expectRect(textures(items, "shape_square").at(0), {1240 - 40 - 12, 360 - 12, 24, 24});
  EXPECT_EQ(labels[3]["text"], "514 m");
  // Dead astern: the arrow at the bottom edge, turned to point down.
  expectRect(arrows[1], {640 - 24, 680 - 24, 48, 48});
  EXPECT_NEAR(arrows[1].value("rotation", 0.0), 90, 1e-3);
}

class WaypointHook : public ::testing::Test {
 protected:
  WaypointHook() { registerEveryComponent(engine); }
  Camera* camera(const std::string& name, bool on) {
    Camera* c = engine.world().createObject(name)->addComponent<Camera>();
    c->setEnabled(on);
    return c;
  }
  Engine engine;
};

TEST_F(WaypointHook, ReBindsToTheScreensActiveCameraAndOtherwiseKeepsItsOwn) {
  Camera* chase = camera("Chase", true);
  Camera* cockpit = camera("Cockpit", false);
  auto* marks = engine.world().createObject("Marks")->addComponent<WaypointIndicator>();
  engine.runFrame(0.02);
  EXPECT_EQ(marks->camera.get(), chase);  // the main camera to begin with
  marks->OnCameraChange();                // no battle screens in the scene: nothing changes
  EXPECT_EQ(marks->camera.get(), chase);

  auto* screens = engine.world().createObject("Screens")->addComponent<UIManager>();
  auto* view = chase->object().addComponent<FlightView>();
  view->AddCamera(&cockpit->object());
  view->AddCamera(engine.world().createObject("NoCamera"));
  engine.runFrame(0.02);
  marks->OnCameraChange();  // no active camera recorded yet
  EXPECT_EQ(marks->camera.get(), chase);
  view->SwitchCameras();  // the flight cameras record the cockpit as the active camera
  marks->OnCameraChange();
  EXPECT_EQ(marks->camera.get(), cockpit);
  view->SwitchCameras();  // onto an object without a camera
  ASSERT_EQ(screens->activeCamera.get(), engine.world().find("NoCamera"));
  marks->OnCameraChange();
  EXPECT_EQ(marks->camera.get(), cockpit);
  // While the camera it holds is off, the marks come from the camera that is drawing.
  engine.runFrame(0.02);  // the fallback turns the chase camera back on
  EXPECT_EQ(marks->drawingCamera(), chase);
}

}  // namespace
}  // namespace wf::test
