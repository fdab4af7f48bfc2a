// The autopilot: its stick turns a real jet onto a direction and holds it there; in the
// battle it flies through the checkpoints and wins through the controls alone, presses
// Next after a win and Restart after a loss, and the sim reports how each battle went.
#include "engine/data/loader.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "flight/flight_system.hpp"
#include "mission/autopilot.hpp"
#include "mission/autopilot_steering.hpp"
#include "enemies/ai_controller.hpp"
#include "mission/fixture.hpp"

namespace wf::test {
namespace {

class AutopilotTest : public BattleTest {};

TEST_F(AutopilotTest, TheStickTurnsTheNoseOntoADirectionAndHoldsItThere) {
  struct Case {
    const char* name;
    Vec3 direction;
    float within;  // seconds
  } cases[] = {
      {"a little right of the nose", {0.1f, 0, 1}, 1.5f}, {"to the right", {1, 0, 0}, 3},
      {"behind", {0, 0, -1}, 4},                            {"straight up", {0, 1, 0.05f}, 3},
      {"below ahead", {0, -1, 1}, 3},                        {"behind, low and left", {-0.5f, -0.4f, -1}, 4},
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
        const Vec2 axes = stick.toward(*flight, c.direction, controls->sensitivity, engine().time().fixedDeltaTime(), level);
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

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

// A jet flying straight across the autopilot's way, its pilot switched off: the gun run
// leads it and brings it down.
TEST_F(AutopilotTest, TheGunRunLeadsACrossingJetAndShootsItDown) {
  struct Case {
    const char* name;
    Vec3 at;
    float heading;
  } cases[] = {{"crossing left", {300, 1000, 500}, -90}, {"crossing right, above", {-300, 1060, 450}, 90},
               {"head on", {40, 1000, 900}, 180}, {"going away", {30, 1010, 250}, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    World& world = engine().world();
    world.instantiate(*engine().templates().find("Falcon"), {0, 1000, 0}, Quat::identity());
    Object* enemy = world.instantiate(*engine().templates().find("EnemyFighter"), c.at, Quat::euler(0, c.heading, 0));
    enemy->getComponent<AIController>()->setEnabled(false);
    const Ref<Object> target = enemy->ref();
    Autopilot::attach(world);
    double down = -1;
    for (int f = 0; f < 60 * 30 && down < 0; ++f) {
      engine().runFrame(1 / 60.0);
      if (!target.live()) down = f / 60.0;
      if (getenv("TRACE") && f % 15 == 0 && !world.findWithTag("Enemy").empty()) {
        Object* e = world.findWithTag("Enemy").front();
        Object* p = world.findWithTag("Player").front();
        auto* rack = p->getComponent<FlightSystem>()->weaponController.get();
        printf("%s %.2f d %.0f off %.1f hp %d fire %d w %d ammo %d bullets %zu\n", c.name, f / 60.0, distance(e->position(), p->position()),
               angleBetween(p->forward(), e->position() - p->position()), e->getComponent<DamageManager>()->hitPoints,
               p->getComponent<PlayerController>()->isFiring(), rack->currentWeapon, rack->launchers[0]->ammo, world.findWithTag("Bullet").size());
      }
    }
    EXPECT_GE(down, 0) << "still flying";
  }
}

}  // namespace
}  // namespace wf::test
