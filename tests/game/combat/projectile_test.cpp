// Projectiles: bullet lifetime and speed, missile end of life, homing, losing a target
// and the seeker's delayed search.
#include "combat/mover_bullet.hpp"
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

// Bullets and missiles are instantiated directly from templates, without a launcher, and stepped
// in 0.02 s frames while their velocity, nose, target and existence are read back. Tests override
// the mover's public fields right after instantiation, before the first frame uses them. Bullets
// cover lifetime and the speed ramp; missiles add jitter, turning, and the rules for dropping and
// finding targets. Since a destroyed object leaves at the end of its frame, tests watch it through
// a Ref instead of a raw pointer.
class Projectiles : public CombatTest {
 protected:
  Projectiles() {
    // The missile's noise is zeroed so its flight is exactly predictable; the jitter test turns it
    // on for itself.
    templates(json::parse(R"([
      {"name": "Bullet", "tag": "Bullet", "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "MoverBullet"}]},
      {"name": "Missile", "tag": "Missile", "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "MoverMissile", "noise": [0, 0, 0]},
        {"type": "Damage"}]}
    ])"));
  }
  MoverMissile* missile(Vec3 position = {}, Vec3 euler = {}) {
    Object* m = engine().world().instantiate(*templ("Missile"), position, Quat::euler(euler));
    return m->getComponent<MoverMissile>();
  }
};

// The bullet is made inside the frame update, so its creation and its removal can fall in one
// frame. The template sets no lifetime, so this is the mover's default.
TEST_F(Projectiles, ABulletWithLifetimeZeroIsGoneAtTheEndOfTheFrameItWasMadeIn) {
  frame();
  Ref<Object> made;
  inNextUpdate([&] { made = Ref<Object>(engine().world().instantiate(*templ("Bullet"), {}, Quat::identity())); });
  frame();
  EXPECT_FALSE(made.live());
  EXPECT_EQ(count("Bullet"), 0);
}

TEST_F(Projectiles, ADrivenBulletFliesAtItsSpeedAndGainsTowardMaxSpeed) {
  Object* b = engine().world().instantiate(*templ("Bullet"), {}, Quat::identity());
  auto* mover = b->getComponent<MoverBullet>();
  // The default lifetime would remove the bullet in its first frame; ten seconds outlasts the 201
  // frames flown here.
  mover->lifetime = 10;
  mover->speed = 80;
  mover->maxSpeed = 100;
  mover->acceleration = 10;
  frame();
  EXPECT_NEAR(b->getComponent<Rigidbody>()->velocity().z, 80, 1e-3f);
  frames(100);  // two seconds: +20
  EXPECT_NEAR(mover->speed, 100, 0.25f);
  frames(100);
  // One ramp step is 10 × 0.02 = 0.2, so the margin allows a single overshooting step but not a
  // ramp that continues, which would reach about 120.
  EXPECT_LT(mover->speed, 100.25f) << "the ramp stops at maxSpeed";

  // A ballistic bullet turns its nose along its velocity.
  Object* ball = engine().world().instantiate(*templ("Bullet"), {0, 0, 50}, Quat::identity());
  ball->getComponent<MoverBullet>()->physicsProjectile = true;
  ball->getComponent<MoverBullet>()->lifetime = 10;
  ball->getComponent<Rigidbody>()->setVelocity({10, 0, 0});
  frames(2);
  expectNear(ball->forward(), {1, 0, 0}, 1e-3f);
}

TEST_F(Projectiles, AMissileDetonatesHalfASecondBeforeItsLifetime) {
  frame();
  MoverMissile* m = missile();
  Ref<Object> ref(&m->object());
  const float launched = now();
  while (ref.live()) frame();
  // The expected 4.5 s is the default lifetime of 5 less the half second, and the tolerance is one
  // frame plus rounding.
  EXPECT_NEAR(now() - launched, 4.5f, 0.021f);
}

TEST_F(Projectiles, AMissileFliesAtSpeedTimesTheStepWithAJitterThatDoesNotAccumulate) {
  MoverMissile* m = missile({}, {0, 90, 0});  // nose along +x
  m->maxSpeed = 100;
  m->acceleration = 10;
  auto* body = m->getComponent<Rigidbody>();
  frame();
  // 80 × 0.02 along the nose, not 80; the ramp then adds 10 × 0.02 to the speed.
  expectNear(body->velocity(), {1.6f, 0, 0}, 1e-4f);
  EXPECT_NEAR(m->speed, 80.2f, 1e-4f);
  frame();
  // The velocity is set before the ramp, so the raised speed of 80.2 shows only in this second
  // step, as 1.604.
  expectNear(body->velocity(), {80.2f * 0.02f, 0, 0}, 1e-4f);

  // The jitter is drawn afresh every step, so it never grows past its bound.
  m->noise = {0, 5, 0};
  float largest = 0;
  for (int i = 0; i < 50; ++i) {
    frame();
    const Vec3 v = body->velocity();
    // By now the speed has been ramped once more than the velocity shows, a gap of 0.2 × 0.02 =
    // 0.004 that the tolerance absorbs.
    EXPECT_NEAR(v.x, m->speed * 0.02f, 0.25f);
    EXPECT_LE(std::abs(v.y), 5.0f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
    largest = std::max(largest, std::abs(v.y));
  }
  EXPECT_GT(largest, 2.5f) << "the jitter is there";
}

// With no turning the nose stays on +z, so moving the target alone decides the cone test. It keeps
// its distance of 100 and only the angle changes, to 61 degrees. Back in front at 50 it would suit
// a seeker, and 60 frames outlast the seeker's 42-frame delay, so staying null shows that no
// search runs.
TEST_F(Projectiles, ANonSeekerDropsATargetOutsideItsConeAndNeverTakesAnother) {
  Object* t = target("T", {0, 0, 100});
  MoverMissile* m = missile();
  m->target = Ref<Object>(t);
  m->turnRate = 0;  // no turning toward it
  frame();
  EXPECT_EQ(m->target.get(), t);
  const float rad61 = 61.0f * kDegToRad;
  t->setPosition({100 * std::sin(rad61), 0, 100 * std::cos(rad61)});
  frame();
  EXPECT_EQ(m->target.get(), nullptr);
  t->setPosition({0, 0, 50});
  frames(60);
  EXPECT_EQ(m->target.get(), nullptr);
}

TEST_F(Projectiles, AHomingMissileTurnsTowardItsTarget) {
  Object* t = target("T", {50, 0, 50});
  MoverMissile* m = missile();
  m->target = Ref<Object>(t);
  frame();
  // A larger dot product means a smaller angle to the target's bearing. The missile hardly moves
  // in these frames, so the bearing from the origin serves throughout.
  const float before = dot(m->object().forward(), Vec3{1, 0, 1}.normalized());
  frames(10);
  EXPECT_GT(dot(m->object().forward(), Vec3{1, 0, 1}.normalized()), before);
}

TEST_F(Projectiles, ASeekerTakesTheNearerCandidateInRangeFromItsFortySecondFrame) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, Vec3>> candidates;  // tag, position
    int expected;                                          // index of the candidate taken, -1 for none
  };
  // The two mixed-tag cases mirror each other: a search stopping at the first tag would fail one,
  // and a search letting the last tag win would fail the other. The final candidate is about 60.8
  // away but behind the nose.
  const Case cases[] = {
      {"80 away, beyond seekRange", {{"Enemy", {0, 0, 80}}}, -1},
      {"60 away", {{"Enemy", {0, 0, 60}}}, 0},
      {"nearer one of the second tag", {{"Enemy", {0, 0, 60}}, {"Turret", {5, 0, 40}}}, 1},
      {"nearer one of the first tag", {{"Enemy", {5, 0, 40}}, {"Turret", {0, 0, 60}}}, 0},
      {"outside the cone", {{"Enemy", {60, 0, -10}}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Object*> made;
    for (auto& [tag, pos] : c.candidates) made.push_back(target(tag, pos, tag, 0));
    MoverMissile* m = missile();
    m->seeker = true;
    // Starting at zero speed keeps the missile at the origin, so the distances in the table hold
    // while the delay runs.
    m->speed = 0;
    m->targetTags = {"Enemy", "Turret"};
    int takenAt = 0;
    // Frames count from 1, which leaves takenAt 0 free to mean that nothing was taken in 60
    // frames.
    for (int f = 1; f <= 60 && !takenAt; ++f) {
      frame();
      if (m->target.live()) takenAt = f;
    }
    if (c.expected < 0) {
      EXPECT_EQ(takenAt, 0);
    } else {
      EXPECT_EQ(takenAt, 42);
      EXPECT_EQ(m->target.get(), made[static_cast<size_t>(c.expected)]);
    }
    // The old missile and candidates must be gone before the next case, or its search could find
    // them.
    engine().world().destroy(&m->object());
    for (Object* o : made) engine().world().destroy(o);
    frame();
  }
}

// The 42-frame delay applies only to a missile's first search. After the death, one frame removes
// the target, the next clears hasTarget, and the third already takes Second.
TEST_F(Projectiles, ASeekerSearchesAgainWhenItsTargetDies) {
  Object* first = target("First", {0, 0, 30}, "Enemy", 0);
  MoverMissile* m = missile();
  m->seeker = true;
  m->speed = 0;
  frames(42);
  ASSERT_EQ(m->target.get(), first);
  Object* second = target("Second", {0, 0, 50}, "Enemy", 0);
  engine().world().destroy(first);
  frame();  // gone at the end of this frame
  frame();  // no live target: hasTarget is cleared, last thing in the frame
  EXPECT_EQ(m->target.get(), nullptr);
  frame();
  EXPECT_EQ(m->target.get(), second);
}

}  // namespace
}  // namespace wf::test
