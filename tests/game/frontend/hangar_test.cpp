// The hangar's display: the turntable's spin and zoom, and the jets' bars and looks,
// which come from the battle's own jet templates.
#include <cmath>

#include "combat/damage.hpp"
#include "combat/damage_manager.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "fixture.hpp"
#include "flight/flight_system.hpp"
#include "frontend/jet_stats.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/main_menu_manager.hpp"
#include "frontend/plane_details.hpp"
#include "mission/game_manager.hpp"

namespace wf::test {
namespace {

class Hangar : public GameDataTest {
 protected:
  void openHangar() {
    open(1);
    frame();
    seconds(1.5);
    press("Canvas/Main/Side/Play");
    seconds(2);
    press("Canvas/LevelSelect/Level0");
    seconds(2);
    ASSERT_TRUE(shown("Canvas/Hangar"));
  }
  float yaw() { return at("Display").eulerAngles().y; }
  /// Degrees the display turned in one frame.
  float turnOfOneFrame() {
    const float before = yaw();
    frame();
    float d = yaw() - before;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
  }
  float fov() { return Camera::main(engine.world())->fieldOfView; }
};

// Untouched, the display drifts at spinScale × 0.02 = 0.1 degree a frame, at any frame
// rate; a sideways drag spins it up to 10 degrees a frame and zooms in to 50 degrees,
// and letting go eases both back.
TEST_F(Hangar, TheTurntableDriftsSpinsUnderADragAndZoomsWithIt) {
  openHangar();
  seconds(5);
  EXPECT_NEAR(turnOfOneFrame(), 0.1f, 0.002f);
  EXPECT_NEAR(fov(), 60, 0.1);

  engine.input().touchDown(0, {640, 300});
  frame();
  float x = 640;
  for (int i = 0; i < 240; ++i) {
    x += 6;  // more than the 2 pixels a frame that count
    engine.input().touchMove(0, {x, 300});
    frame();
  }
  engine.input().touchMove(0, {x + 6, 300});
  EXPECT_NEAR(turnOfOneFrame(), 10, 0.05);
  EXPECT_NEAR(fov(), 50, 0.5);
  engine.input().touchUp(0, {x, 300});
  seconds(5);
  EXPECT_NEAR(turnOfOneFrame(), 0.1f, 0.01f);
  EXPECT_NEAR(fov(), 60, 0.5);
}

TEST_F(Hangar, TheSpinIsPerFrameNotPerSecond) {
  openHangar();
  for (int64_t frameUs : {33333, 8333}) {
    for (int i = 0; i < 600; ++i) engine.runFrameMicros(frameUs);
    const float before = yaw();
    engine.runFrameMicros(frameUs);
    EXPECT_NEAR(yaw() - before, 0.1f, 0.002f) << frameUs << " us a frame";
  }
}

// A drag counts only while the hangar panel is up.
TEST_F(Hangar, DragsOutsideTheHangarDoNotSpin) {
  open(1);
  frame();
  seconds(6);
  engine.input().touchDown(0, {640, 300});
  frame();
  for (int i = 1; i <= 60; ++i) {
    engine.input().touchMove(0, {640.0f + 6 * static_cast<float>(i), 300});
    frame();
  }
  EXPECT_NEAR(turnOfOneFrame(), 0.1f, 0.002f);
  EXPECT_NEAR(fov(), 60, 0.1);
}

// Each display jet looks like its battle template and its bars are that template's
// figures; the first purchase comes within two won levels (1500 coins each).
TEST_F(Hangar, TheDisplayJetsAreTheBattleJets) {
  openHangar();
  const auto& jets = get<MainMenuManager>("Menu").jets;
  ASSERT_GE(jets.size(), 5u);
  std::vector<std::pair<const Mesh*, const Material*>> looks;
  int cheapest = 1 << 30, dearest = 0;
  for (size_t i = 0; i < jets.size(); ++i) {
    SCOPED_TRACE(i);
    if (i > 0) press("Canvas/Hangar/Right");
    Object& shown = *jets[i].get();
    const PlaneDetails& d = *shown.getComponent<PlaneDetails>();
    const Object* battle = d.battleJet.get();
    ASSERT_NE(battle, nullptr) << "every display jet names its battle template";
    const JetBars bars = jetBarsOf(jetStatsOf(*battle));
    EXPECT_EQ(d.speed, bars.speed);
    EXPECT_EQ(d.stat2, bars.stat2);
    EXPECT_EQ(d.stat3, bars.stat3);
    EXPECT_EQ(d.stat4, bars.stat4);
    EXPECT_EQ(get<Image>("Canvas/Hangar/Stats/Speed/Bar/Fill").fillAmount(), bars.speed);
    EXPECT_EQ(get<Image>("Canvas/Hangar/Stats/Firepower/Bar/Fill").fillAmount(), bars.stat4);
    for (float f : {bars.speed, bars.stat2, bars.stat3, bars.stat4}) {
      EXPECT_GT(f, 0.05f);
      EXPECT_LT(f, 1.0f) << "a full bar leaves no room for a better jet";
    }
    const auto* seen = shown.getComponent<MeshRenderer>();
    const auto* flown = battle->getComponent<MeshRenderer>();
    ASSERT_TRUE(seen && flown);
    EXPECT_EQ(seen->mesh, flown->mesh);
    EXPECT_EQ(seen->material, flown->material);
    for (const auto& l : looks)
      EXPECT_FALSE(l.first == seen->mesh && l.second == seen->material) << "two jets look alike";
    looks.emplace_back(seen->mesh, seen->material);
    EXPECT_EQ(d.price == 0, i == 0) << "only the first jet is free";
    if (i > 0) cheapest = std::min(cheapest, d.price);
    dearest = std::max(dearest, d.price);
  }
  // A win saves 1500 coins; a purchase needs more coins than the price.
  EXPECT_LT(cheapest, 3 * 1500) << "the first three won levels buy the second jet";
  EXPECT_GT(cheapest, 2 * 1500) << "two do not yet";
  EXPECT_LT(dearest, 10 * 1500) << "the ten levels buy the best jet";
  EXPECT_GT(dearest, 9 * 1500) << "nine do not yet";
}

// "CurrentPlane" indexes both lists: the battle's jets are the hangar's, in its order.
TEST_F(Hangar, TheBattleFliesTheHangarsJetsInTheHangarsOrder) {
  open(1);
  frame();
  std::vector<const Object*> hangar;
  for (const auto& jet : get<MainMenuManager>("Menu").jets)
    hangar.push_back(jet.get()->getComponent<PlaneDetails>()->battleJet.get());
  open(2);
  frame();
  std::vector<const Object*> battle;
  for (const auto& jet : engine.world().findObjectOfType<GameManager>()->jets) battle.push_back(jet.get());
  EXPECT_EQ(battle, hangar);
}

// The figures: top speed, full-stick pitch rate, hit points and sustained damage.
TEST(JetStats, FiguresComeFromTheTuning) {
  Object round("Round");
  auto* hit = round.addComponent<Damage>();
  hit->damage = 10;
  Object jet("Jet");
  auto* f = jet.addComponent<FlightSystem>();
  f->baseSpeed = 40;
  f->boostSpeed = 70;
  f->pitchRate = 2;
  f->inputLimit = {2, 0.5f};
  jet.addComponent<DamageManager>()->hitPoints = 120;
  Object* gun = new Object("Gun");
  jet.addDetachedChild(std::unique_ptr<Object>(gun));
  auto* w = gun->addComponent<WeaponLauncher>();
  w->projectileTemplate = Ref<Object>(&round);
  w->fireInterval = 0.1f;
  w->projectilesPerShot = 2;
  w->clipSize = 10;
  w->reloadTime = 1;

  JetStats s = jetStatsOf(jet);
  EXPECT_FLOAT_EQ(s.speed, 110);
  EXPECT_FLOAT_EQ(s.turnRate, 50);
  EXPECT_FLOAT_EQ(s.hitPoints, 120);
  EXPECT_FLOAT_EQ(s.firepower, 10.0f * 2 * 10 / (10 * 0.1f + 1));
  w->infiniteAmmo = true;
  EXPECT_FLOAT_EQ(jetStatsOf(jet).firepower, 10.0f * 2 / 0.1f);
  f->boostSpeed = 20;  // boosting below the cruise: the cruise is the top
  EXPECT_FLOAT_EQ(jetStatsOf(jet).speed, 80);
  EXPECT_EQ(jetStatsOf(Object("Nothing")).firepower, 0);
}

}  // namespace
}  // namespace wf::test
