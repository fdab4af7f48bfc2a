// Flares: a release spends a flare, waits out its cooldown, drops its decoys, and turns
// a missile homing on the jet to a decoy at the table's chance for the missile's angle
// (1,000 seeded releases an angle). A missile homing on someone else is never turned.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/mover_missile.hpp"
#include "core/mathf.hpp"
#include "game/frontend/fixture.hpp"
#include "threats/countermeasures.hpp"

namespace wf::test {
namespace {

class Flares : public GameDataTest {
 protected:
  void SetUp() override {
    openObjects(nlohmann::json::array({
        {{"name", "Decoy"}, {"active", false}, {"components", {{{"type", "FlareDecoy"}}}}},
        {{"name", "Jet"},
         {"position", {0, 500, 600}},
         {"components", {{{"type", "Countermeasures"}, {"decoyTemplate", "Decoy"}, {"burst", 1}}}}},
        {{"name", "Other"}, {"position", {0, 500, -600}}},
        {{"name", "Missile"},
         {"tag", "EnemyMissile"},
         {"position", {0, 500, 0}},
         {"components", {{{"type", "MoverMissile"}}}}},
    }));
    frame();
  }
  Countermeasures& flares() { return get<Countermeasures>("Jet"); }
  MoverMissile& missile() { return get<MoverMissile>("Missile"); }
  /// Points the missile `degrees` off the line to the jet.
  void aimMissile(float degrees) {
    const float r = degrees * kDegToRad;
    find("Missile")->setRotation(Quat::lookRotation({std::sin(r), 0, std::cos(r)}));
  }
};

TEST_F(Flares, AReleaseSpendsAFlareWaitsOutTheCooldownAndStopsWhenNoneIsLeft) {
  flares().flares = 2;
  flares().cooldown = 1;
  EXPECT_TRUE(flares().Release());
  EXPECT_EQ(flares().flaresLeft(), 1);
  EXPECT_FALSE(flares().Release());  // cooling down
  seconds(1.1);
  EXPECT_TRUE(flares().Release());
  seconds(1.1);
  EXPECT_FALSE(flares().Release());  // none left
  EXPECT_EQ(flares().flaresLeft(), 0);
}

TEST_F(Flares, AMissileIsDecoyedAtTheTablesChanceForItsAngle) {
  flares().cooldown = 0;
  flares().flares = 100000;
  Object* jet = find("Jet");
  for (float degrees : {0.0f, 30.0f, 45.0f, 90.0f, 150.0f}) {
    int decoyed = 0;
    const int trials = 1000;
    for (int i = 0; i < trials; ++i) {
      aimMissile(degrees);  // a frame turns it toward its target
      missile().target = jet->ref();
      ASSERT_TRUE(flares().Release());
      if (missile().target.get() != jet) ++decoyed;
      if (i % 50 == 49) frame();  // let the decoys go
    }
    const float want = flares().DecoyChance(degrees);
    EXPECT_NEAR(static_cast<float>(decoyed) / trials, want, 0.03f) << degrees << " degrees";
  }
  EXPECT_NEAR(flares().DecoyChance(30), 0.3f + (0.55f - 0.3f) * 10 / 25, 1e-5f);  // between the table's points
}

TEST_F(Flares, AMissileHomingOnAnotherIsLeftAlone) {
  flares().cooldown = 0;
  flares().flares = 1000;
  missile().target = find("Other")->ref();
  aimMissile(150);
  for (int i = 0; i < 100; ++i) flares().Release();
  EXPECT_EQ(missile().target.get(), find("Other"));
  EXPECT_EQ(flares().missilesDecoyed(), 0);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

// The hangar shows each jet's flares, from its battle template.
TEST_F(GameDataTest, TheHangarShowsTheShownJetsFlares) {
  open(1);
  frame();
  seconds(1.5);
  press("Canvas/Main/Side/Play");
  seconds(2);
  press("Canvas/LevelSelect/Level0");
  seconds(2);
  EXPECT_EQ(textOf("Canvas/Hangar/Stats/Flares"), "FLARES 6");  // the Falcon
  press("Canvas/Hangar/Right");
  frame();
  EXPECT_EQ(textOf("Canvas/Hangar/Stats/Flares"), "FLARES 4");  // the Striker
  press("Canvas/Hangar/Right");
  frame();
  EXPECT_EQ(textOf("Canvas/Hangar/Stats/Flares"), "FLARES 8");  // the Guardian
}

}  // namespace
}  // namespace wf::test
