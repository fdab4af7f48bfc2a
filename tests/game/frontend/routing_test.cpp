// The splash and the scene routing: the splash gives way to the menu after 4 seconds of
// game time; MenuController's buttons load their scene and change nothing else.
#include "fixture.hpp"
#include "frontend/scene_routing.hpp"

namespace wf::test {
namespace {

class Routing : public GameDataTest {};

// Scaled game time: 4 real seconds at a time scale of 1, 8 at 0.5.
TEST_F(Routing, TheSplashLastsFourSecondsOfGameTime) {
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    open(0);
    engine.time().setTimeScale(scale);
    frame();  // the splash starts
    const int frames4s = static_cast<int>(std::lround(4 / scale * 60));
    frames(frames4s - 1);
    EXPECT_EQ(engine.currentScene(), 0);
    frame();
    EXPECT_EQ(engine.currentScene(), 1);
    EXPECT_TRUE(reports().empty());
  }
}

TEST_F(Routing, MenuControllerLoadsItsSceneAndNothingElse) {
  struct Case {
    void (MenuController::*load)();
    int scene;
  };
  for (Case c : {Case{&MenuController::LoadCampaign, 1}, Case{&MenuController::LoadWar, 2},
                 Case{&MenuController::LoadAlienWar, 3}}) {
    openObjects(nlohmann::json::parse(R"([{"name": "Router", "components": [{"type": "MenuController"}]}])"));
    frame();  // what the last case loaded has started
    engine.time().setTimeScale(0.25f);
    (get<MenuController>("Router").*c.load)();
    frame();
    EXPECT_EQ(engine.currentScene(), c.scene);
    EXPECT_EQ(engine.time().timeScale(), 0.25f) << "the routing leaves the time scale alone";
    EXPECT_TRUE(engine.device().requests().empty());
  }
}

}  // namespace
}  // namespace wf::test
