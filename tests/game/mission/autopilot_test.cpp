// The autopilot: its stick turns a real jet onto a direction and holds it there; in the
// battle it flies through the checkpoints and wins through the controls alone, presses
// Next after a win and Restart after a loss, and the sim reports how each battle went.
#include "mission/autopilot.hpp"
#include "enemies/ai_controller.hpp"
#include "enemies/ai_look.hpp"
#include "engine/data/loader.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "flight/flight_system.hpp"
#include "game/mission/fixture.hpp"
#include "mission/autopilot_steering.hpp"

namespace wf::test {
namespace {

class AutopilotTest : public BattleTest {};

TEST_F(AutopilotTest, TheStickTurnsTheNoseOntoADirectionAndHoldsItThere) {
  struct Case {
    const char* name;
    Vec3 direction;
    float within;  // seconds
  } cases[] = {
      {"a little right of the nose", {0.1f, 0, 1}, 1.5f},
      {"to the right", {1, 0, 0}, 3},
      {"behind", {0, 0, -1}, 4},
      {"straight up", {0, 1, 0.05f}, 3},
      {"below ahead", {0, -1, 1}, 3},
      {"behind, low and left", {-0.5f, -0.4f, -1}, 4},
  };
  for (const std::string jetName : {"Falcon", "Guardian"}) {
    for (bool level : {true, false}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(jetName + ": " + c.name + (level ? "" : " (gun run)"));
        restart();
        World& world = engine().world();
        Object* jet = world.instantiate(*engine().templates().find(jetName), {0, 2000, 0}, Quat::identity());
        auto* flight = jet->getComponent<FlightSystem>();
        auto* controls = jet->getComponent<PlayerController>();
        controls->joystickControl = true;
        StickSteering stick;
        const double fps = 60;
        // On it: within 3 degrees (0.5 on a gun run), and no farther than that once there.
        const float near = level ? 3.0f : 0.5f;
        double reached = -1, worstAfter = 0;
        for (int f = 0; f < static_cast<int>((c.within + 2) * fps); ++f) {
          const Vec2 axes =
              stick.toward(*flight, c.direction, controls->sensitivity, engine().time().fixedDeltaTime(), level);
          engine().input().setAxis("Horizontal", axes.x);
          engine().input().setAxis("Vertical", axes.y);
          engine().runFrame(1 / fps);
          const float off = angleBetween(jet->forward(), c.direction);
          const double t = (f + 1) / fps;
          if (reached < 0 && off < near) reached = t;
          if (reached >= 0 && t > reached + 0.3) worstAfter = std::max(worstAfter, static_cast<double>(off));
        }
        EXPECT_GE(reached, 0) << "never on the direction";
        EXPECT_LE(reached, c.within + (level ? 0 : 1));
        EXPECT_LT(worstAfter, near * 1.5) << "does not hold it";
      }
    }
  }
}

// A jet flying straight across the autopilot's way, its pilot switched off: the gun run
// leads it and brings it down within a pass or two; met head on, it is locked and a
// missile goes first.
TEST_F(AutopilotTest, TheGunRunLeadsACrossingJetAndShootsItDown) {
  struct Case {
    const char* name;
    Vec3 at;
    float heading;
  } cases[] = {{"crossing left", {300, 1000, 500}, -90},
               {"crossing right, above", {-300, 1060, 450}, 90},
               {"head on", {40, 1000, 900}, 180},
               {"going away", {30, 1010, 250}, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    World& world = engine().world();
    world.instantiate(*engine().templates().find("Falcon"), {0, 1000, 0}, Quat::identity());
    Object* enemy = world.instantiate(*engine().templates().find("EnemyFighter"), c.at, Quat::euler(0, c.heading, 0));
    enemy->getComponent<AIController>()->setEnabled(false);
    const Ref<Object> target = enemy->ref();
    const Autopilot* pilot = Autopilot::attach(world);
    double down = -1;
    for (int f = 0; f < 60 * 12 && down < 0; ++f) {
      engine().runFrame(1 / 60.0);
      if (!target.live()) down = f / 60.0;
    }
    EXPECT_GE(down, 0) << "still flying after 12 s";
    if (std::string(c.name) == "head on") {
      EXPECT_GE(pilot->missilesFired(), 1);
    }
  }
}

// Diving again and again on a ground gun by the runway (one too tough to fall soon), it
// hits it on the way down and pulls out above the ground every time; then an enemy jet
// closes in from behind and the autopilot turns into it.
TEST_F(AutopilotTest, ItPullsOutOfDivesOnAGroundGunAndTurnsIntoAnEnemyOnItsTail) {
  World& world = engine().world();
  world.instantiate(*engine().templates().find("Island"), {}, Quat::identity());
  Object* jet = world.instantiate(*engine().templates().find("Falcon"), {0, 120, -700}, Quat::euler(5, 0, 0));
  Object* turret = world.instantiate(*engine().templates().find("EnemyTurret"), {0, 7.5f, 0}, Quat::identity());
  turret->getComponent<AILook>()->setEnabled(false);
  auto* gunHitPoints = turret->getComponent<DamageManager>();
  gunHitPoints->hitPoints = 100000;
  const Ref<Object> ours = jet->ref();
  Autopilot::attach(world);
  float lowest = 1e9f;
  for (int f = 0; f < 60 * 25; ++f) {
    engine().runFrame(1 / 60.0);
    ASSERT_TRUE(ours.live()) << "crashed";
    lowest = std::min(lowest, jet->position().y);
  }
  EXPECT_LT(gunHitPoints->hitPoints, 100000 - 200) << "the gun runs missed";
  EXPECT_GT(lowest, 20) << "too low";
  EXPECT_LT(lowest, 90) << "no dive";

  // Level at 600 m, an enemy 200 behind, pointing at the jet: within three seconds it is
  // in front.
  restart();
  World& sky = engine().world();
  jet = sky.instantiate(*engine().templates().find("Falcon"), {0, 600, 0}, Quat::identity());
  Autopilot::attach(sky);
  const Vec3 behind = jet->position() - jet->forward() * 200;
  Object* chaser = sky.instantiate(*engine().templates().find("EnemyFighter"), behind, jet->rotation());
  chaser->getComponent<AIController>()->setEnabled(false);
  float offNose = 180;
  for (int f = 0; f < 60 * 3; ++f) {
    engine().runFrame(1 / 60.0);
    offNose = std::min(offNose, angleBetween(jet->forward(), chaser->position() - jet->position()));
  }
  EXPECT_LT(offNose, 60);
}

// In a battle: on the completion screen it waits for the freeze and a moment more, then
// presses Next; on the failure screen Restart; a pause someone else pressed stays. Each
// battle's end is recorded.
TEST_F(AutopilotTest, ItPressesNextAfterAWinAndRestartAfterALossAndRecordsEachBattle) {
  LevelSpec plan;
  plan.total = 2;
  plan.placed = 2;
  open({plan});
  const Autopilot* pilot = Autopilot::attach(engine().world());
  frame();
  EXPECT_EQ(player()->getComponent<PlayerController>()->joystickControl, true) << "the stick's scheme";
  for (Object* drone : drones()) kill(drone, player());
  frames(10);
  ASSERT_EQ(pilot->battles().size(), 1u);
  const AutopilotBattle& won = pilot->battles()[0];
  EXPECT_TRUE(won.won);
  EXPECT_EQ(won.level, 0);
  EXPECT_EQ(won.kills, 2);
  EXPECT_EQ(won.hitPoints, 100);
  EXPECT_EQ(logged(won.describe()), 1);
  const auto pressed = [&](const std::string& p) { return events(p); };
  runFor(5);  // to the freeze
  EXPECT_EQ(scale(), 0);
  frames(90);  // 1.8 s of the 2 s on the screen
  EXPECT_EQ(pressed("NextClicked"), 0);
  frames(15);
  EXPECT_EQ(pressed("NextClicked"), 1);

  // A loss: the failure screen, then Restart.
  restart();
  open({plan});
  const Autopilot* second = Autopilot::attach(engine().world());
  frame();
  kill(player());
  runFor(5);
  frames(110);
  EXPECT_EQ(events("RestartClicked"), 1);
  ASSERT_EQ(second->battles().size(), 1u);
  EXPECT_FALSE(second->battles()[0].won);
  EXPECT_EQ(second->battles()[0].hitPoints, 0);

  // A kill's slow motion that ends after the completion's freeze sets the time running
  // again: the screen is pressed all the same, 4 s after it came up.
  restart();
  open({plan});
  Autopilot::attach(engine().world());
  frame();
  for (Object* drone : drones()) kill(drone, player());
  runFor(5);
  ASSERT_EQ(scale(), 0) << "frozen";
  engine().time().setTimeScale(1);  // as the feedback's end would
  frames(150);
  EXPECT_EQ(events("NextClicked"), 0);
  frames(30);
  EXPECT_EQ(events("NextClicked"), 1);

  // Paused by someone else: the autopilot leaves the pause screen alone.
  restart();
  open({plan});
  Autopilot::attach(engine().world());
  frame();
  screens().PauseGame();
  frames(200);
  EXPECT_TRUE(shown("Pause"));
  EXPECT_EQ(scale(), 0);
}

// Through the built binary: the autopilot wins the short battle and the report says how;
// the run ends with that battle. --battles needs --autopilot.
TEST(AutopilotSim, TheSimReportsEachBattleAndEndsAfterTheOnesAskedFor) {
  TempDir dir;
  const fs::path battle = fs::path(WINGFIRE_TEST_DATA_DIR) / "mission/short_battle.json";
  const RunResult run = runWingfire({"sim", "--scene-file", battle.string(), "--autopilot", "--battles", "1",
                                     "--seconds", "120", "--report", (dir / "report.json").string()},
                                    dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const json r = json::parse(readFile(dir / "report.json"));
  ASSERT_EQ(r["autopilot"].size(), 1u);
  EXPECT_EQ(r["autopilot"][0]["won"], true);
  EXPECT_EQ(r["autopilot"][0]["kills"], 2);
  EXPECT_LT(r["gameTime"].get<double>(), 60) << "the run goes on after the battle";
  EXPECT_EQ(runWingfire({"sim", "--scene", "2", "--battles", "1"}, dir.path()).status, 2);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

// The novice flies the autopilot's battle by the steering keys alone: the jet is in the
// keyboard scheme from its first press on (the stick never reaches it), and nothing is
// pressed before the reaction time has passed.
TEST(NoviceSim, FliesByTheKeysAloneAndLate) {
  TempDir dir;
  const RunResult run = runWingfire(
      {"sim", "--scene", "2", "--novice", "--seconds", "8", "--seed", "2", "--watch", "Autopilot.NovicePlayer.presses",
       "--watch", "tag:Player[0].PlayerController.keyboardControl", "--watch",
       "tag:Player[0].PlayerController.joystickControl", "--report", (dir / "report.json").string()},
      dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const json r = json::parse(readFile(dir / "report.json"));
  const json& presses = r["watch"]["Autopilot.NovicePlayer.presses"];
  const json& keyboard = r["watch"]["tag:Player[0].PlayerController.keyboardControl"];
  size_t first = 0;
  while (first < presses.size() && presses[first] == 0) ++first;
  ASSERT_LT(first, presses.size()) << "no key was ever pressed";
  EXPECT_GE(first, 18u) << "a press before 0.3 s at 60 frames a second";
  EXPECT_GT(presses.back().get<int>(), 5);
  for (size_t f = first + 3; f < keyboard.size(); ++f)
    if (!keyboard[f].is_null()) {
      ASSERT_EQ(keyboard[f], true) << "frame " << f << ": something took the keyboard scheme";
    }
}

}  // namespace
}  // namespace wf::test
