// The weapon rack: which launchers it collects, cycling, firing by index (in and out of
// range) and the active flag it moves every frame.
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/combat/fixture.hpp"

namespace wf::test {
namespace {

class WeaponRack : public CombatTest {
 protected:
  /// A rack on "Jet" with one launcher on each of `n` children "W0".."Wn-1". The
  /// launchers can always fire (no interval, endless ammunition).
  WeaponController* rack(int n) {
    Object* jet = object("Jet");
    for (int i = 0; i < n; ++i) {
      auto* l = object("W" + std::to_string(i), {}, jet)->addComponent<WeaponLauncher>();
      l->fireInterval = -1;
      l->infiniteAmmo = true;
    }
    return jet->addComponent<WeaponController>();
  }
  static std::vector<bool> activeFlags(const WeaponController& r) {
    std::vector<bool> out;
    for (auto& l : r.launchers) out.push_back(l.live() && l->active);
    return out;
  }
  static int shotsOf(const WeaponController& r, int i) {
    return r.launchers[static_cast<size_t>(i)]->ammo == 0 ? 1 : 0;
  }
};

TEST_F(WeaponRack, SwitchWeaponCyclesAndAnEmptyRackStaysAtZero) {
  struct Case {
    int launchers;
    std::vector<int> afterEachSwitch;
  };
  for (const Case& c : {Case{3, {1, 2, 0, 1}}, Case{1, {0, 0}}, Case{0, {0, 0}}}) {
    SCOPED_TRACE(c.launchers);
    WeaponController* r = rack(c.launchers);
    ASSERT_EQ(r->launchers.size(), static_cast<size_t>(c.launchers));
    EXPECT_EQ(r->currentWeapon, 0);
    for (int expected : c.afterEachSwitch) {
      r->SwitchWeapon();
      EXPECT_EQ(r->currentWeapon, expected);
    }
    if (c.launchers == 0) {
      EXPECT_EQ(r->GetCurrentWeapon(), nullptr);
      r->LaunchWeapon();  // nothing to fire, nothing breaks
    }
    engine().world().destroy(&r->object());
    frame();
  }
}

TEST_F(WeaponRack, FiringByIndexOutOfRangeFiresNothingAndLeavesEveryLauncherInactive) {
  WeaponController* r = rack(3);
  frame();
  EXPECT_EQ(activeFlags(*r), (std::vector<bool>{true, false, false}));

  r->LaunchWeapon(5);
  EXPECT_EQ(r->currentWeapon, 5);
  EXPECT_EQ(r->GetCurrentWeapon(), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shotsOf(*r, i), 0) << i;
  frame();
  EXPECT_EQ(activeFlags(*r), (std::vector<bool>{false, false, false}));
  r->SwitchWeapon();
  EXPECT_EQ(r->currentWeapon, 0);

  // In range: the launcher fires at once, before the rack has marked it active.
  r->LaunchWeapon(2);
  EXPECT_EQ(shotsOf(*r, 2), 1);
  EXPECT_FALSE(r->launchers[2]->active);
  EXPECT_EQ(r->GetCurrentWeapon(), r->launchers[2].get());
  frame();
  EXPECT_EQ(activeFlags(*r), (std::vector<bool>{false, false, true}));
}

TEST_F(WeaponRack, ADestroyedLauncherStaysInTheListAndIsSkipped) {
  WeaponController* r = rack(2);
  frame();
  engine().world().destroy(&r->launchers[0]->object());
  frame();
  ASSERT_EQ(r->launchers.size(), 2u);
  EXPECT_EQ(r->GetCurrentWeapon(), nullptr);
  r->LaunchWeapon();
  r->SwitchWeapon();
  frame();
  EXPECT_EQ(activeFlags(*r), (std::vector<bool>{false, true}));
}

TEST_F(WeaponRack, CollectsTheActiveHierarchyInOrderTakingTheFirstLauncherOfEachObject) {
  // Jet (launcher A) > Pod (launchers B, C) > Tip (launcher D); Off (inactive, launcher E).
  Object* jet = object("Jet");
  jet->setActive(false);  // build the whole tree first, as a scene or a copy does
  auto* a = jet->addComponent<WeaponLauncher>();
  Object* pod = object("Pod", {}, jet);
  auto* b = pod->addComponent<WeaponLauncher>();
  pod->addComponent<WeaponLauncher>();
  auto* d = object("Tip", {}, pod)->addComponent<WeaponLauncher>();
  Object* off = object("Off", {}, jet);
  off->setActive(false);
  off->addComponent<WeaponLauncher>();
  auto* r = jet->addComponent<WeaponController>();
  r->targetTags = {"Enemy", "Turret"};
  r->showCrosshair = true;
  jet->setActive(true);

  std::vector<WeaponLauncher*> got;
  for (auto& l : r->launchers) got.push_back(l.get());
  EXPECT_EQ(got, (std::vector<WeaponLauncher*>{a, b, b, d})) << "the pod's first launcher counts twice";
  EXPECT_EQ(b->targetTags, r->targetTags);
  EXPECT_FALSE(b->showCrosshair) << "the crosshair flag is handed over at start";
  frame();
  EXPECT_TRUE(b->showCrosshair);
  EXPECT_TRUE(d->showCrosshair);

  off->setActive(true);
  frame();
  EXPECT_EQ(r->launchers.size(), 4u) << "a launcher activated later is not collected";
}

TEST_F(WeaponRack, ARackWithoutLaunchersKeepsItsAuthoredList) {
  auto* other = object("Elsewhere")->addComponent<WeaponLauncher>();
  Object* jet = object("Jet");
  jet->setActive(false);
  auto* r = jet->addComponent<WeaponController>();
  r->launchers = {Ref<WeaponLauncher>(other)};
  jet->setActive(true);
  ASSERT_EQ(r->launchers.size(), 1u);
  EXPECT_EQ(r->launchers[0].get(), other);
}

TEST_F(WeaponRack, TheActiveFlagMovesOnTheFrameAfterASwitch) {
  WeaponController* r = rack(3);
  frame();
  r->SwitchWeapon();
  EXPECT_EQ(activeFlags(*r), (std::vector<bool>{true, false, false})) << "not before the rack's next frame step";
  frame();
  EXPECT_EQ(activeFlags(*r), (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace wf::test
