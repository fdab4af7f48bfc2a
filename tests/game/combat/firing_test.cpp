// Firing: the ammunition and rate gates, muzzle points and flashes, what each projectile
// is handed, cases, sounds, the barrel spin and the reload cycle.
#include "combat/mover_missile.hpp"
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

// Shots here are fired straight through Shoot or from a TestHook standing in for the trigger, and
// the effects are read from the launcher's counters, tagged copies in the world and the audio play
// log. Templates built once in the constructor supply the round, flash and case that a launcher
// copies. Two clocks shape the tests: the rate gate, measured from a last shot time that starts at
// 0, so frames must pass before the first shot, and the launcher's own frame step, which starts
// and ends reloads. Hook and launcher share a stage and run in creation order, so which is made
// first decides whether a shot precedes or follows that step.
class Firing : public CombatTest {
 protected:
  Firing() {
    // Round carries both MoverMissile and Damage because the handover test reads the owner and
    // tags from each. Flash and Case share the tag "Particle", so tests must tell them apart by
    // name.
    templates(json::parse(R"([
      {"name": "Round", "tag": "Bullet", "components": [
        {"type": "MoverMissile", "noise": [0, 0, 0]}, {"type": "Damage"}]},
      {"name": "Flash", "tag": "Particle"},
      {"name": "Case", "tag": "Particle", "components": [{"type": "Rigidbody", "useGravity": false}]}
    ])"));
  }
  /// A launcher whose shots can be counted as copies tagged "Bullet".
  WeaponLauncher* gun() {
    // Each call makes a separate launcher on its own object at the origin, so a test can hold two
    // with independent ammunition and shot clocks.
    WeaponLauncher* l = launcher();
    l->projectileTemplate = templ("Round");
    return l;
  }
};

// The hook is made after the launcher, so the tenth shot lands after that frame's launcher step
// and the reload can start only in the next frame. That is why the clip is empty while reloading
// is still false.
TEST_F(Firing, HoldingFireShootsMoreThanTwiceTheIntervalApartThenReloadsAfterTheTenthShot) {
  WeaponLauncher* l = gun();
  l->reloadEndSound = clip("reload_done");
  l->reloadStartSound = clip("reload");
  std::vector<float> shots;
  auto* hook = object("Trigger")->addComponent<TestHook>();
  hook->onUpdate = [&] {
    int before = l->ammo;
    l->Shoot();
    // A refused Shoot leaves ammo alone, so a drop in the count marks a real shot and its time.
    if (l->ammo < before) shots.push_back(now());
  };
  while (shots.size() < 10) frame(1.0 / 60);
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_GT(shots[i] - shots[i - 1], 0.2f) << i;
  // Each shot may wait up to one frame for the gate to be noticed, so nine gaps take at most 9 ×
  // 0.2 + 9 / 60 = 1.95 s.
  EXPECT_LT(shots[9] - shots[0], 9 * 0.2f + 9 / 60.0f + 1e-3f) << "one shot in each window the gates open";
  EXPECT_EQ(l->ammo, 0);
  EXPECT_FALSE(l->reloading);

  frame(1.0 / 60);  // the next frame step starts the reload
  EXPECT_TRUE(l->reloading);
  const float started = now();
  EXPECT_EQ(plays("reload"), 1);
  while (now() < started + 1.0f) {
    frame(1.0 / 60);
    // The frame that reaches the full second also ends the reload, so it is left out of these
    // checks and examined after the loop.
    if (now() < started + 1.0f) {
      ASSERT_EQ(l->ammo, 0) << "nothing fires during the reload";
      EXPECT_GT(l->reloadRemaining, 0.0f);
      EXPECT_LE(l->reloadRemaining, 1.0f);
    }
  }
  EXPECT_FALSE(l->reloading);
  EXPECT_EQ(plays("reload_done"), 1);
  EXPECT_LE(l->reloadRemaining, 0.0f);
  // The trigger runs after the launcher's frame step: the refilled gun fires at once.
  EXPECT_EQ(shots.size(), 11u);
  EXPECT_EQ(l->ammo, 9);
}

// The 15 frames before the first accepted shot give 0.3 s, clear of the 0.2 s gate. Later attempts
// are timed from that shot, and refused ones must not restart the clock: otherwise the attempt at
// 0.22 s would fail too.
TEST_F(Firing, AShotInsideTwiceTheIntervalFiresNothingAndKeepsTheAmmunition) {
  WeaponLauncher* l = gun();
  frame();
  l->Shoot();
  EXPECT_EQ(l->ammo, 10) << "the last shot time starts at 0, so nothing fires before 0.1 s";
  frames(14);
  const float first = now();
  l->Shoot();
  ASSERT_EQ(l->ammo, 9);
  struct Case {
    float after;
    int ammo;
  };
  // fireInterval 0.1: the gate opens only after 0.2 s.
  for (Case c : {Case{0.1f, 9}, Case{0.2f, 9}, Case{0.22f, 8}}) {
    while (now() + 1e-4f < first + c.after) frame(0.01);
    l->Shoot();
    EXPECT_EQ(l->ammo, c.ammo) << "after " << c.after;
  }
  EXPECT_EQ(count("Bullet"), 2);
}

// With infinite ammunition a shot leaves ammo at 0, so the launcher step that follows starts a
// reload, yet later shots still go out during it. The 250 frames cover 5 s: a shot about every
// 0.22 s gives some 22, and a 0.5 s reload plus the wait for the next shot gives about 8 cycles.
TEST_F(Firing, InfiniteAmmunitionIsNeverRefusedAndStillCyclesReloadsThatDropTheLock) {
  auto* hook = object("Trigger")->addComponent<TestHook>();  // runs before the launcher
  WeaponLauncher* l = gun();
  l->infiniteAmmo = true;
  l->clipSize = 7;
  l->reloadTime = 0.5f;
  l->seeker = true;
  target("T", {0, 0, 100});
  int fired = 0;
  hook->onUpdate = [&] {
    int before = count("Bullet");
    l->Shoot();
    // Bullets are counted just before and after the call, so rounds expiring elsewhere in the
    // frame cannot hide a shot.
    if (l->ammo == 0 && count("Bullet") > before) ++fired;
  };
  int reloadsStarted = 0, reloadsEnded = 0;
  bool wasReloading = false;
  for (int i = 0; i < 250; ++i) {
    frame();
    if (l->reloading && !wasReloading) ++reloadsStarted;
    if (!l->reloading && wasReloading) {
      ++reloadsEnded;
      // The hook ran earlier in this frame, so no shot can have touched the refilled clip before
      // it is read.
      EXPECT_EQ(l->ammo, 7) << "clipSize after each reload end";
    }
    wasReloading = l->reloading;
    EXPECT_EQ(l->lockedTargetRef().get(), nullptr) << "every reload start drops the lock and restarts the timer";
  }
  EXPECT_GE(fired, 20) << "one shot every 0.2 s or so, reloads or not";
  EXPECT_GE(reloadsStarted, 8);
  EXPECT_GE(reloadsEnded, 7);
}

// The muzzle index advances after the rounds leave but before the flash is parented and the case
// ejected. With two points the first shot leaves Left, hangs its flash on Right and ejects at
// EjectR; the third wraps round to the same set.
TEST_F(Firing, MuzzlePointsTakeTurnsAndEachFlashEndsUpOnTheNextPoint) {
  WeaponLauncher* l = gun();
  Object& self = l->object();
  Object* left = object("Left", {-2, 0, 1}, &self);
  Object* right = object("Right", {2, 0, 1}, &self);
  Object* ejectL = object("EjectL", {-2, 0, 0}, &self);
  Object* ejectR = object("EjectR", {2, 0, 0}, &self);
  l->muzzlePoints = {Ref<Object>(left), Ref<Object>(right)};
  l->shellPoints = {Ref<Object>(ejectL), Ref<Object>(ejectR)};
  l->muzzleFlashTemplate = templ("Flash");
  l->muzzleFlashLifetime = 0.05f;
  l->shellTemplate = templ("Case");
  l->fireSounds = {clip("gun")};
  l->projectilesPerShot = 3;
  frame();

  struct Shot {
    Object* muzzle;
    Object* flashParent;  // the point of the next shot
    Object* eject;        // indexed with the advanced muzzle index
  };
  const Shot shots[] = {{left, right, ejectR}, {right, left, ejectL}, {left, right, ejectR}};
  int shot = 0;
  for (const Shot& s : shots) {
    SCOPED_TRACE(shot++);
    frames(15);  // past the rate gate
    const int bulletsBefore = count("Bullet");
    const int gunPlays = plays("gun");
    l->Shoot();
    auto rounds = engine().world().findWithTag("Bullet");
    ASSERT_EQ(rounds.size(), static_cast<size_t>(bulletsBefore + 3)) << "three copies per shot";
    // The newest three copies are taken from the end of the list, since rounds of earlier shots
    // are still flying.
    for (size_t i = rounds.size() - 3; i < rounds.size(); ++i) {
      expectNear(rounds[i]->position(), s.muzzle->position(), 1e-4f);
      const Vec3 f = rounds[i]->forward();
      EXPECT_NEAR(f.z, 1.0f, 1e-3f) << "forward + deviations of at most 0.01 per axis";
      EXPECT_LE(std::abs(f.x), 0.0101f);
      EXPECT_LE(std::abs(f.y), 0.0101f);
    }
    EXPECT_NE(rounds[rounds.size() - 1]->forward(), rounds[rounds.size() - 2]->forward()) << "each its own deviation";
    auto flashes = engine().world().findWithTag("Particle");
    int flashCount = 0, caseCount = 0;
    for (Object* o : flashes) {
      if (o->name() == "Flash" && !o->destroyPending() && o->parent() == s.flashParent) {
        ++flashCount;
        expectNear(o->position(), s.muzzle->position(), 1e-4f);  // the flash keeps its world position
      }
      // The third shot ejects at the same point as the first, so a count of one also requires the
      // first case to have moved away or gone.
      if (o->name() == "Case") caseCount += distance(o->position(), s.eject->position()) < 1e-4f;
    }
    EXPECT_EQ(flashCount, 1);
    EXPECT_EQ(caseCount, 1);
    EXPECT_EQ(plays("gun") - gunPlays, 1) << "one sound per shot";
  }
}

TEST_F(Firing, ProjectilesGetTheOwnerTheTagsAndTheLockedTarget) {
  WeaponLauncher* l = gun();
  l->seeker = true;
  l->targetTags = {"Enemy", "Turret"};
  Object* jet = object("Jet");
  l->owner = Ref<Object>(jet);
  Object* t = target("T", {0, 0, 100});
  // 101 frames are 2.02 s, just past the two-second lock time.
  frames(101);
  ASSERT_EQ(l->lockedTargetRef().get(), t);
  l->Shoot();
  Object* round = engine().world().findWithTag("Bullet").back();
  auto* mover = round->getComponent<MoverMissile>();
  auto* damage = round->getComponent<Damage>();
  EXPECT_EQ(mover->owner.get(), jet);
  EXPECT_EQ(mover->target.get(), t);
  EXPECT_EQ(mover->targetTags, l->targetTags);
  EXPECT_EQ(damage->owner.get(), jet);
  EXPECT_EQ(damage->targetTags, l->targetTags);

  // A launcher without a lock hands over none.
  WeaponLauncher* plain = gun();
  plain->Shoot();
  // Had this launcher not fired, the last bullet would still be the first launcher's round with
  // its target set, so the null also proves the shot.
  EXPECT_EQ(engine().world().findWithTag("Bullet").back()->getComponent<MoverMissile>()->target.get(), nullptr);
}

// Zero spread sends the push straight along z, and the jet sits ten units behind so its collider
// is clear of the muzzle. The frame after Shoot is needed because the force only changes the
// velocity in a physics step.
TEST_F(Firing, APhysicsProjectileStartsAtTheOwnersVelocityPlusThePush) {
  templates(json::parse(R"([{"name": "Ball", "tag": "Shell", "components": [
      {"type": "Rigidbody", "mass": 2, "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]}])"));
  WeaponLauncher* l = launcher();
  l->projectileTemplate = templ("Ball");
  l->physicsProjectile = true;
  l->spread = 0;
  l->launchForce = 1000;
  Object* jet = target("Jet", {0, 0, -10}, "Player", 0);
  l->owner = Ref<Object>(jet);
  auto* jetBody = jet->getComponent<Rigidbody>();
  frames(10);  // past the first rate gate
  jetBody->setVelocity({5, 0, 50});
  l->Shoot();
  frame();
  // dv = F dt / m = 1000 × 0.02 / 2 along the nose.
  auto shells = engine().world().findWithTag("Shell");
  ASSERT_EQ(shells.size(), 1u);
  expectNear(shells[0]->getComponent<Rigidbody>()->velocity(), {5, 0, 60}, 1e-2f);
}

// Two seconds away exceed the one-second reload, yet nothing completes until the launcher steps
// again. Finishing in that single frame shows the reload is timed by the game clock, not by frames
// spent active.
TEST_F(Firing, AnInterruptedReloadCompletesInTheFirstFrameAfterTheWeaponIsCurrentAgain) {
  WeaponLauncher* l = gun();
  l->ammo = 0;
  frame();
  ASSERT_TRUE(l->reloading);
  l->active = false;
  frames(100);  // two seconds away
  EXPECT_TRUE(l->reloading);
  EXPECT_EQ(l->ammo, 0);
  l->active = true;
  frame();
  EXPECT_FALSE(l->reloading);
  EXPECT_EQ(l->ammo, 10);

  // An empty launcher that is not current does not start reloading.
  WeaponLauncher* idle = gun();
  idle->active = false;
  idle->ammo = 0;
  frames(5);
  EXPECT_FALSE(idle->reloading);
}

// The order of turning and decay matters: 1000 × 0.02 turns 20 degrees, the spin drops to 980, and
// the next frame adds 19.6. Decaying first would already give 19.6 in the first frame.
TEST_F(Firing, EachShotSpinsTheBarrelAndTheSpinDecaysByTheFrameTime) {
  WeaponLauncher* l = gun();
  Object* barrel = object("Barrel", {}, &l->object());
  l->spinningPart = Ref<Object>(barrel);
  l->barrelSpin = {0, 0, 1000};
  frames(10);  // past the first rate gate
  l->Shoot();
  frame(0.02);
  // The first frame step turns by 1000 × 0.02 degrees, then keeps 98% of the spin.
  EXPECT_NEAR(barrel->localEulerAngles().z, 20.0f, 1e-2f);
  frame(0.02);
  EXPECT_NEAR(barrel->localEulerAngles().z, 20.0f + 19.6f, 1e-2f);
}

}  // namespace
}  // namespace wf::test
