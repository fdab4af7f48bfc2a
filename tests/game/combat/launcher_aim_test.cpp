// The launcher's aim ray, target search and lock, and what its GUI pass draws: target
// marks, the lock label and the smoothed crosshair.
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/gui_trace.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/combat/fixture.hpp"

namespace wf::test {
namespace {

class LauncherAim : public CombatTest {
 protected:
  /// A seeker with the default lock rules at the origin, nose along +z.
  WeaponLauncher* seeker() {
    if (!templ("Missile")) templates(json::parse(R"([{"name": "Missile", "tag": "Missile"}])"));
    WeaponLauncher* l = launcher();
    l->seeker = true;
    l->projectileTemplate = templ("Missile");  // the aim ray needs one
    return l;
  }
  /// Runs frames until game time passes `t`, returning the frame count run.
  int runUntil(float t) {
    int n = 0;
    while (now() <= t) {
      frame();
      ++n;
    }
    return n;
  }
};

TEST_F(LauncherAim, LocksAfterTheLockTimeOnlyInsideRangeAndConeUnlessUnderTheAimRay) {
  struct Case {
    const char* what;
    Vec3 position;
    float radius;
    bool locks;
  };
  const float rad40 = 40.0f * kDegToRad;
  const Case cases[] = {
      {"150 ahead", {0, 0, 150}, 1, true},
      {"250 ahead, beyond the lock range", {0, 0, 250}, 1, false},
      {"100 away at 40 degrees (cos 0.766)", {100 * std::sin(rad40), 0, 100 * std::cos(rad40)}, 1, false},
      // The search takes the object under the aim ray without a cone test, but the lock
      // check of the same frame step drops it again (keeping needs cos > 0.8).
      {"the same, so big that the aim ray meets it", {100 * std::sin(rad40), 0, 100 * std::cos(rad40)}, 70, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WeaponLauncher* l = seeker();
    Object* t = target("T", c.position, "Enemy", 100, c.radius);
    frame();
    l->Unlock();  // the lock clock of this case starts now
    const float from = now();
    // Until the lock time has passed nothing is locked, whatever qualifies.
    while (now() + 0.02f <= from + 2.0f) {
      frame();
      EXPECT_EQ(l->lockedTargetRef().get(), nullptr) << "at " << now();
    }
    frame();
    if (now() <= from + 2.0f) frame();  // the first frame with now > lockStartTime + 2
    EXPECT_EQ(l->lockedTargetRef().get(), c.locks ? t : nullptr) << "at " << now();
    frames(30);
    EXPECT_EQ(l->lockedTargetRef().get(), c.locks ? t : nullptr);
    if (c.radius > 1) {
      EXPECT_EQ(l->aimedObject.get(), t);
    }
    engine().world().destroy(&l->object());
    engine().world().destroy(t);
    frame();
  }
}

TEST_F(LauncherAim, ALockIsDroppedAtExactlyTheConeAndTheTimerThenWaitsTwoSeconds) {
  WeaponLauncher* l = seeker();
  Object* t = target("T", {0, 0, 150});
  runUntil(2.0f);
  ASSERT_EQ(l->lockedTargetRef().get(), t);

  // cos = 0.8 exactly: the search would take it (cos >= 0.8), keeping needs cos > 0.8.
  t->setPosition({60, 0, 80});
  ASSERT_EQ(dot(t->position().normalized(), Vec3::forward()), 0.8f);
  frame();
  const float dropped = now();
  EXPECT_EQ(l->lockedTargetRef().get(), nullptr);

  // Back on the nose: no new lock until two seconds after the drop.
  t->setPosition({0, 0, 150});
  while (now() + 0.02f <= dropped + 2.0f) {
    frame();
    ASSERT_EQ(l->lockedTargetRef().get(), nullptr) << "at " << now();
  }
  runUntil(dropped + 2.0f);
  EXPECT_EQ(l->lockedTargetRef().get(), t);

  // Leaving the lock range drops it too.
  t->setPosition({0, 0, 201});
  frame();
  EXPECT_EQ(l->lockedTargetRef().get(), nullptr);
}

TEST_F(LauncherAim, TheNearestQualifyingCandidateTakesTheLockAndANonSeekerNeverLocks) {
  WeaponLauncher* l = seeker();
  WeaponLauncher* plain = launcher({0, 0, 0});
  target("Far", {10, 0, 120});
  Object* nearer = target("Near", {-10, 0, 90});
  runUntil(2.0f);
  EXPECT_EQ(l->lockedTargetRef().get(), nearer);
  frames(10);
  EXPECT_EQ(plain->lockedTargetRef().get(), nullptr);
}

TEST_F(LauncherAim, TheObjectUnderTheAimRayBeatsANearerCandidateInTheCone) {
  WeaponLauncher* l = seeker();
  target("Near", {10, 0, 60});
  Object* aimed = target("Aimed", {0, 0, 150}, "Enemy", 100, 3);
  runUntil(2.0f);
  EXPECT_EQ(l->aimedObject.get(), aimed);
  EXPECT_EQ(l->lockedTargetRef().get(), aimed);
}

TEST_F(LauncherAim, TheAimRaySetsTheAimPointAndSkipsTheWeaponsOwnProjectiles) {
  templates(json::parse(R"([{"name": "Shell", "tag": "Bullet"}])"));
  WeaponLauncher* l = launcher();
  l->projectileTemplate = templ("Shell");
  l->showCrosshair = true;  // the crosshair reads the aim (a launcher nobody aims with casts no ray)
  frame();
  EXPECT_EQ(l->aimedObject.get(), nullptr);
  expectNear(l->aimPoint, {0, 0, 10000}, 1e-2f);

  Object* wall = target("Wall", {0, 0, 50}, "Untagged", 0, 2);
  frame();
  EXPECT_EQ(l->aimedObject.get(), wall);
  expectNear(l->aimPoint, {0, 0, 48}, 1e-2f);

  // One of the weapon's own projectiles in front: the aim stays as it was.
  Object* own = target("OwnBullet", {0, 0, 20}, "Bullet", 0, 1);
  wall->setPosition({0, 0, 70});
  frame();
  EXPECT_EQ(l->aimedObject.get(), wall);
  expectNear(l->aimPoint, {0, 0, 48}, 1e-2f);

  // Anything else in front takes the aim.
  own->setTag("Untagged");
  frame();
  EXPECT_EQ(l->aimedObject.get(), own);
  expectNear(l->aimPoint, {0, 0, 19}, 1e-2f);

  // An inactive launcher leaves its aim alone.
  l->active = false;
  engine().world().destroy(own);
  frames(2);
  expectNear(l->aimPoint, {0, 0, 19}, 1e-2f);

  // Active again but with neither a crosshair nor a seeker: nothing reads the aim, so
  // no ray is cast and it stays where it was, though the wall is still ahead.
  l->active = true;
  l->showCrosshair = false;
  frames(2);
  expectNear(l->aimPoint, {0, 0, 19}, 1e-2f);
  l->seeker = true;
  frame();
  EXPECT_EQ(l->aimedObject.get(), wall);
  expectNear(l->aimPoint, {0, 0, 68}, 1e-2f);
}

TEST_F(LauncherAim, TheCrosshairClosesAFifthOfTheGapPerGuiPass) {
  texture("cross", 32, 16);
  camera();
  WeaponLauncher* l = launcher();
  l->showCrosshair = true;
  l->crosshairTexture = engine().assets().find<Texture>("cross");
  frame();  // the aim point is 10000 ahead: the screen centre
  const Vec3 goal{640, 360, 0};
  float gap = distance(Vec3{l->crosshairPosition().x, l->crosshairPosition().y, 0}, goal);
  ASSERT_GT(gap, 100.0f);
  for (int passes : {1, 1, 3}) {
    frame(0.02, passes);
    const Vec3 p = l->crosshairPosition();
    const float next = distance(Vec3{p.x, p.y, 0}, goal);
    EXPECT_NEAR(next, gap * std::pow(0.8f, static_cast<float>(passes)), 1e-2f) << passes << " passes";
    gap = next;
  }
  // Drawn at its own size, centred, in GUI coordinates (y down).
  auto drawn = engine().gui().trace().textures("cross");
  ASSERT_EQ(drawn.size(), 1u);
  const Vec3 p = l->crosshairPosition();
  EXPECT_NEAR(drawn[0]->rect.x, p.x - 16, 1e-3f);
  EXPECT_NEAR(drawn[0]->rect.y, (720 - p.y) - 8, 1e-3f);
  EXPECT_EQ(drawn[0]->rect.width, 32);
  EXPECT_EQ(drawn[0]->rect.height, 16);
}

TEST_F(LauncherAim, MarksAndTheLockLabel) {
  texture("mark", 20, 20);
  texture("locked", 40, 30);
  camera();
  WeaponLauncher* l = seeker();
  l->targetMarkTexture = engine().assets().find<Texture>("mark");
  l->lockedMarkTexture = engine().assets().find<Texture>("locked");
  Object* t = target("Bandit", {0, 0, 153.7f});
  target("Wide", {100, 0, 100});  // outside the lock cone: no mark
  runUntil(2.0f);
  ASSERT_EQ(l->lockedTargetRef().get(), t);
  const GuiTrace& trace = engine().gui().trace();
  EXPECT_EQ(trace.textures("locked").size(), 1u);
  EXPECT_EQ(trace.textures("mark").size(), 1u) << "the locked target qualifies, so it gets both marks";
  const GuiTraceItem* label = trace.findText("Bandit 153m.");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->rect.x, 640 + 40, 1e-2f);
  EXPECT_NEAR(label->rect.y, 720 - 360, 1e-2f);
  EXPECT_EQ(label->rect.width, 200);
  EXPECT_EQ(label->rect.height, 30);
  const GuiTraceItem* mark = trace.textures("locked")[0];
  EXPECT_NEAR(mark->rect.x, 640 - 20, 1e-2f);
  EXPECT_NEAR(mark->rect.y, 360 - 15, 1e-2f);

  // The camera turned away by more than 60 degrees: nothing is marked, lock or not.
  Camera::main(engine().world())->object().setRotation(Quat::euler({0, 61, 0}));
  frame();
  EXPECT_EQ(l->lockedTargetRef().get(), t);
  EXPECT_TRUE(engine().gui().trace().textures("locked").empty());
  EXPECT_TRUE(engine().gui().trace().textures("mark").empty());
  EXPECT_EQ(engine().gui().trace().findTextContaining("Bandit"), nullptr);

  // An inactive launcher draws nothing.
  Camera::main(engine().world())->object().setRotation(Quat::identity());
  l->active = false;
  frame();
  EXPECT_TRUE(engine().gui().trace().empty());
}

TEST(LockLabel, NameSpaceWholeMetresAndMDot) {
  EXPECT_EQ(WeaponLauncher::LockLabel("Bandit", 153.7f), "Bandit 153m.");
  EXPECT_EQ(WeaponLauncher::LockLabel("X", 0.99f), "X 0m.");
  EXPECT_EQ(WeaponLauncher::LockLabel("X", 199.0f), "X 199m.");
}

}  // namespace
}  // namespace wf::test
