// Impact damage and hit points: direct hits and area explosions, ignored contacts, fuses,
// debris, then the hit points, the death sequence, wrecks, crash damage and healing.
#include "combat/crash_and_heal.hpp"
#include "combat/effects.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/combat/fixture.hpp"
#include "mission/death_handlers.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_controller.hpp"
#include "mission/player_manager.hpp"

namespace wf::test {
namespace {

// Flies projectile copies into targets, or calls `ApplyDamage` directly, and checks the messages,
// counters, effects and wrecks that follow. The constructor registers the templates before each
// test; `fire` copies one, `probe` records the damage and death messages an object receives, and
// `battle` supplies the counters that deaths lower. Time moves only when a test runs a frame of
// 0.02 s, and a component's start runs in the frame after it is made, which is why many tests run
// one before acting. Objects that may be destroyed are watched through a `Ref`.
class Impacts : public CombatTest {
 protected:
  Impacts() {
    // Round and Rocket fly straight at a constant 50 units a second, one unit per frame. They
    // differ in tag and in the Rocket's explosion of radius 20. Neither sets a damage amount, so
    // the 20 per hit expected below is the component's default.
    templates(json::parse(R"([
      {"name": "Spark", "tag": "Effect"},
      {"name": "Wreck", "tag": "Wreck", "components": [{"type": "Rigidbody", "useGravity": false}]},
      {"name": "Round", "tag": "Bullet", "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.5},
        {"type": "MoverBullet", "lifetime": 10, "speed": 50, "maxSpeed": 50},
        {"type": "Damage", "effectTemplate": {"template": "Spark"}}]},
      {"name": "Rocket", "tag": "Missile", "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.5},
        {"type": "MoverBullet", "lifetime": 10, "speed": 50, "maxSpeed": 50},
        {"type": "Damage", "explosive": true, "radius": 20, "effectTemplate": {"template": "Spark"}}]}
    ])"));
  }
  /// A projectile copy flying along +z from `position`, fired by `owner`.
  Damage* fire(const std::string& name, Vec3 position, Object* owner = nullptr) {
    Object* p = engine().world().instantiate(*templ(name), position, Quat::identity());
    auto* d = p->getComponent<Damage>();
    // No frame runs in here, so a test can still change the fuse or contact settings before the
    // copy's start.
    d->owner = Ref<Object>(owner);
    return d;
  }
  DamageProbe* probe(Object* o) { return o->addComponent<DamageProbe>(); }
  // Both counters begin equal, and an enemy's death must lower the two together. They sit on one
  // object, so tests reach the controller through the returned manager.
  GameManager* battle(int enemies) {
    Object* o = object("Battle");
    auto* gm = o->addComponent<GameManager>();
    gm->enemiesLeft = enemies;
    o->addComponent<LevelController>()->spawnedEnemies = enemies;
    return gm;
  }
};

TEST_F(Impacts, ADirectHitSendsOneMessageWithTheOwnerThenLeavesTheEffect) {
  Object* player = target("Player", {0, 0, -30}, "Player", 0);
  Object* enemy = target("Enemy", {0, 0, 10}, "Enemy", 0);
  DamageProbe* got = probe(enemy);
  Damage* d = fire("Round", {0, 0, 0}, player);
  // The round is destroyed on impact, so `d` must not be used after the loop. Ten units at one per
  // frame take about ten frames; 30 is only a cap in case it misses.
  Ref<Object> round(&d->object());
  for (int i = 0; i < 30 && round.live(); ++i) frame();
  EXPECT_FALSE(round.live());
  ASSERT_EQ(got->hits.size(), 1u);
  EXPECT_EQ(got->hits[0].damage, 20);
  EXPECT_EQ(got->hits[0].owner.get(), player);
  EXPECT_EQ(count("Effect"), 1);
}

TEST_F(Impacts, AnAreaExplosionHitsEveryColliderInTheRadiusTheShooterIncluded) {
  Object* shooter = target("Shooter", {0, 0, -8}, "Player", 0);
  Object* enemy = target("Enemy", {0, 0, 10}, "Enemy", 0);
  object("Wing", {0, 0, 0}, enemy)->addComponent<SphereCollider>()->radius = 0.5f;  // a second collider
  Object* far = target("Far", {0, 0, 60}, "Enemy", 0);
  DamageProbe* shooterHits = probe(shooter);
  DamageProbe* enemyHits = probe(enemy);
  DamageProbe* farHits = probe(far);
  // The rocket goes off before it passes z 10, so the shooter at -8 is less than 18 away and
  // inside the radius of 20, while Far at 60 is at least 50 away.
  Damage* d = fire("Rocket", {0, 0, 2}, shooter);
  Ref<Object> rocket(&d->object());
  for (int i = 0; i < 30 && rocket.live(); ++i) frame();
  ASSERT_FALSE(rocket.live());
  EXPECT_EQ(shooterHits->hits.size(), 1u) << "no friend or foe in the blast";
  EXPECT_EQ(enemyHits->hits.size(), 1u) << "no direct hit; the wing's message goes to the wing's object";
  EXPECT_TRUE(farHits->hits.empty());
  for (auto& h : enemyHits->hits) EXPECT_EQ(h.damage, 20) << "no falloff";
  frame();
  EXPECT_GT(enemy->getComponent<Rigidbody>()->velocity().z, 0.0f) << "pushed away from the blast";
}

TEST_F(Impacts, ThreeCollidersOfOneEnemyInTheBlastCountOneDeath) {
  GameManager* gm = battle(3);
  Object* enemy = target("Enemy", {0, 0, 0}, "Enemy", 20);
  for (Vec3 at : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}}) enemy->addComponent<BoxCollider>()->setCenter(at);
  enemy->addComponent<EnemyDead>();
  int hits = 0, deaths = 0;
  DamageProbe* got = probe(enemy);
  // The counts live outside the probe because the probe goes with the enemy before they are read.
  got->hitCount = &hits;
  got->deathCount = &deaths;
  frame();
  Damage* d = fire("Rocket", {0, 10, 0});
  // A fuse shorter than one frame, with contact off, sets off the blast 10 units above the enemy,
  // inside the radius of 20. The target's own collider and the two boxes bring 20 damage each; the
  // first message already kills, so the other two must not lower the counters again.
  d->fuseTime = 0.01f;
  d->detonateOnContact = false;
  frame();
  frame();
  EXPECT_EQ(hits, 3) << "one message per collider";
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(gm->enemiesLeft, 2);
  EXPECT_EQ(gm->getComponent<LevelController>()->spawnedEnemies, 2);
  EXPECT_EQ(engine().log().lines().back(), "Total Enemies currentlllly2");
}

TEST_F(Impacts, ParticlesAndProjectilesOfTheSameTagDoNotDetonateIt) {
  struct Case {
    const char* tag;
    bool detonates;
  };
  // The thing stands 5 units ahead and 20 frames carry the round about 20, well past it. Its
  // lifetime is 10 s, so within these 0.4 s only a hit can end it.
  for (Case c : {Case{"Particle", false}, Case{"Bullet", false}, Case{"Untagged", true}}) {
    SCOPED_TRACE(c.tag);
    Object* thing = target("Thing", {0, 0, 5}, c.tag, 0);
    Damage* d = fire("Round", {0, 0, 0});
    Ref<Object> round(&d->object());
    frames(20);
    EXPECT_EQ(round.live(), !c.detonates);
    if (round.live()) engine().world().destroy(round.get());
    engine().world().destroy(thing);
    frame();
  }
}

TEST_F(Impacts, FusesDetonateByThemselvesAndARandomFuseFallsBetweenHalfAndAll) {
  Object* wall = target("Wall", {0, 0, 3}, "Untagged", 0);
  DamageProbe* wallHits = probe(wall);
  frame();
  Damage* d = fire("Round", {0, 0, 0});
  d->detonateOnContact = false;
  d->fuseTime = 2;
  Ref<Object> round(&d->object());
  const float start = now() + 0.02f;  // its start runs in the next frame
  while (round.live()) frame();
  // The round reaches the wall at z 3 long before this, and the mover's lifetime of 10 s is still
  // far off, so the end at 2 s comes from the fuse. The tolerance is one frame plus a little for
  // rounding.
  EXPECT_NEAR(now() - start, 2.0f, 0.021f);
  EXPECT_TRUE(wallHits->hits.empty()) << "no contact detonated it";
  EXPECT_EQ(count("Effect"), 1);

  float lowest = 10, highest = 0;
  for (int i = 0; i < 40; ++i) {
    Damage* r = fire("Round", {100, 0, 0});
    r->randomFuse = true;
    r->fuseTime = 4;
    frame();
    // The start replaces `fuseTime` with the value it drew, so it can be read after one frame.
    lowest = std::min(lowest, r->fuseTime);
    highest = std::max(highest, r->fuseTime);
    engine().world().destroy(&r->object());
  }
  EXPECT_GE(lowest, 2.0f);
  EXPECT_LE(highest, 4.0f);
  // These two need draws near both ends. With an even spread from 2 to 4, the chance that all 40
  // miss the lowest quarter is 0.75 to the power of 40, about 1 in 100000.
  EXPECT_LT(lowest, 2.5f);
  EXPECT_GT(highest, 3.5f);
}

TEST_F(Impacts, DetonationReleasesTheTrailWhichStopsEmittingAndLivesOn) {
  templates(json::parse(R"([{"name": "Smoky", "tag": "Missile", "components": [
      {"type": "Damage", "trail": "Smoke", "trailLifetime": 1}],
      "children": [{"name": "Smoke", "components": [{"type": "ParticleSystem", "emissionRate": 50}]}]}])"));
  Object* m = engine().world().instantiate(*templ("Smoky"), {0, 5, 0}, Quat::identity());
  Ref<Object> smoke(m->find("Smoke"));
  frame();
  m->getComponent<Damage>()->Active();
  // The trail has to leave its parent to outlive it, and must keep its world position when it
  // does, or the smoke would jump.
  EXPECT_EQ(smoke->parent(), nullptr);
  expectNear(smoke->position(), {0, 5, 0}, 1e-4f);
  EXPECT_EQ(smoke->getComponent<ParticleSystem>()->emissionRate, 0.0f);
  frame();
  EXPECT_TRUE(smoke.live());
  frames(50);
  EXPECT_FALSE(smoke.live());
}

TEST_F(Impacts, ExplosionObjectThrowsScaledDebrisThatGoesAfterItsLifetime) {
  templates(json::parse(R"([
    {"name": "Piece", "tag": "Debris", "components": [{"type": "Rigidbody", "useGravity": false}]},
    {"name": "Blast", "components": [{"type": "ExplosionObject", "debrisTemplate": {"template": "Piece"},
      "debrisCount": 5, "debrisScale": 20, "randomScale": true, "force": [100, 100, 100], "sounds": ["explosion"]}]}])"));
  engine().world().instantiate(*templ("Blast"), {0, 50, 0}, Quat::identity());
  frame();
  auto pieces = engine().world().findWithTag("Debris");
  ASSERT_EQ(pieces.size(), 5u);
  for (Object* p : pieces) {
    const float s = p->localScale().x;
    // A random scale is a whole number from 1 to one less than `debrisScale`, here 19.
    EXPECT_EQ(s, std::floor(s));
    EXPECT_GE(s, 1);
    EXPECT_LE(s, 19);
    const Vec3 off = p->position() - Vec3{0, 50, 0};
    EXPECT_LE(std::abs(off.x), 1.0f);
    EXPECT_GE(off.y, -1.0f);
    EXPECT_LE(off.y, 2.0f);
  }
  EXPECT_EQ(plays("explosion"), 1);
  // 99 frames bring the clock to 0.02 + 1.98 = 2.00 s, when the pieces are 1.98 s old; one more
  // frame completes their 2 seconds.
  frames(99);  // made at 0.02 s
  EXPECT_EQ(count("Debris"), 5);
  frame();
  EXPECT_EQ(count("Debris"), 0) << "destroyed after 2 seconds";
}

TEST_F(Impacts, AnExplosionPushesTheBodiesInItsRadiusPlaysASoundAndDealsNoDamage) {
  templates(json::parse(R"([{"name": "Boom", "components": [
      {"type": "Explosion", "force": 400, "radius": 20, "sounds": ["explosion"]},
      {"type": "DeadTime", "lifetime": 0.5}]}])"));
  Object* nearBy = target("Near", {0, 0, 10}, "Enemy", 100);
  Object* farOff = target("Far", {0, 0, 30}, "Enemy", 100);
  frame();
  Ref<Object> boom(engine().world().instantiate(*templ("Boom"), {}, Quat::identity()));
  frame();
  EXPECT_EQ(plays("explosion"), 1);
  frame();
  EXPECT_GT(nearBy->getComponent<Rigidbody>()->velocity().z, 0.0f) << "pushed away from the centre";
  EXPECT_EQ(farOff->getComponent<Rigidbody>()->velocity(), Vec3::zero()) << "outside the radius";
  EXPECT_EQ(nearBy->getComponent<DamageManager>()->hitPoints, 100);
  // DeadTime removes the effect after its lifetime (made at 0.04 s).
  while (now() < 0.5f) frame();
  EXPECT_TRUE(boom.live());
  // Made at 0.04 s with 0.5 s to live, the effect is due at 0.54 s, two frames past 0.5.
  frames(2);
  EXPECT_FALSE(boom.live());
}

// ---- hit points and death ------------------------------------------------------------------

TEST_F(Impacts, FivePlayerBulletsKillAnEnemyOnceWithAWreckTheCountersAndTheReward) {
  GameManager* gm = battle(4);
  Object* player = target("Player", {0, 0, -50}, "Player", 0);
  player->addComponent<PlayerManager>();
  Object* enemy = target("Enemy", {0, 0, 0}, "Enemy", 100);
  enemy->getComponent<DamageManager>()->deathEffectTemplate = templ("Wreck");
  enemy->addComponent<EnemyDead>();
  DamageProbe* got = probe(enemy);
  frame();
  auto* hp = enemy->getComponent<DamageManager>();
  for (int i = 1; i <= 4; ++i) {
    hp->ApplyDamage({20, Ref<Object>(player)});
    EXPECT_EQ(hp->hitPoints, 100 - 20 * i);
  }
  EXPECT_TRUE(got->deaths.empty());
  hp->ApplyDamage({20, Ref<Object>(player)});
  // The dead enemy stays in the world until the next frame, so further damage can still reach it
  // and must not pay, count or leave a wreck a second time.
  hp->ApplyDamage({20, Ref<Object>(player)});  // dead already: ignored
  EXPECT_EQ(hp->hitPoints, 0);
  ASSERT_EQ(got->deaths.size(), 1u);
  EXPECT_EQ(got->deaths[0].get(), player);
  EXPECT_EQ(count("Wreck"), 1);
  EXPECT_EQ(gm->enemiesLeft, 3);
  EXPECT_EQ(gm->getComponent<LevelController>()->spawnedEnemies, 3);
  EXPECT_EQ(gm->battleCoins, 100);
  EXPECT_EQ(gm->enemiesDestroyed, 1);
  EXPECT_EQ(engine().log().lines().back(), "Total Enemies currentlllly3");
  Ref<Object> gone(enemy);
  frame();
  EXPECT_FALSE(gone.live());
}

TEST_F(Impacts, KillsByEnemiesCrashesOrNobodyLowerTheCountersWithoutReward) {
  GameManager* gm = battle(3);
  Object* otherEnemy = target("Other", {0, 0, 50}, "Enemy", 0);
  Object* ground = target("Ground", {0, -50, 0}, "Scene", 0);
  int left = 3;
  // The cast gives the null the same type as the other two, which the braced list needs. It stands
  // for damage without an owner.
  for (Object* killer : {otherEnemy, ground, static_cast<Object*>(nullptr)}) {
    Object* enemy = target("Enemy", {0, 0, 0}, "Enemy", 10);
    enemy->addComponent<EnemyDead>();
    frame();
    enemy->getComponent<DamageManager>()->ApplyDamage({10, Ref<Object>(killer)});
    EXPECT_EQ(gm->enemiesLeft, --left);
    EXPECT_EQ(gm->battleCoins, 0);
    EXPECT_EQ(gm->enemiesDestroyed, 0);
    frame();
  }
}

TEST_F(Impacts, DamageSmokeStartsBelowHalfTheStartingHitPoints) {
  struct Case {
    int damage;
    bool smoking;
  };
  // The limit is strict: 50 of 100 left is not yet below half, 49 is.
  for (Case c : {Case{49, false}, Case{50, false}, Case{51, true}}) {
    SCOPED_TRACE(c.damage);
    Object* jet = target("Jet", {}, "Enemy", 100);
    auto* smoke = object("Smoke", {}, jet)->addComponent<ParticleSystem>();
    auto* hp = jet->getComponent<DamageManager>();
    hp->damageEffect = Ref<ParticleSystem>(smoke);
    frame();
    EXPECT_FALSE(smoke->isPlaying()) << "stopped at start";
    hp->ApplyDamage({c.damage, {}});
    EXPECT_EQ(smoke->isPlaying(), c.smoking) << "at " << hp->hitPoints;
    engine().world().destroy(jet);
    frame();
  }
}

TEST_F(Impacts, TheWreckKeepsTheDyingJetsVelocityAndTumbles) {
  Object* jet = target("Jet", {0, 100, 0}, "Enemy", 10);
  jet->getComponent<DamageManager>()->deathEffectTemplate = templ("Wreck");
  auto* body = jet->getComponent<Rigidbody>();
  frame();
  body->setVelocity({0, 0, 80});
  frame();
  jet->getComponent<DamageManager>()->ApplyDamage({10, {}});
  // Found without running a frame, so the wreck has to be made within the damage call itself.
  Object* wreck = engine().world().findWithTag("Wreck").at(0);
  expectNear(wreck->position(), jet->position(), 1e-4f);
  frame();
  auto* wreckBody = wreck->getComponent<Rigidbody>();
  expectNear(wreckBody->velocity(), {0, 0, 80}, 1e-2f);
  EXPECT_GT(wreckBody->angularVelocity().length(), 0.1f);
}

TEST_F(Impacts, ThePlayersDeathLosesTheBattleAndLeavesAWreck) {
  battle(2);
  Object* jet = target("Player", {0, 100, 0}, "Player", 30);
  jet->getComponent<DamageManager>()->deathEffectTemplate = templ("Wreck");
  jet->addComponent<PlayerDead>();
  Ref<Object> ref(jet);
  frame();
  // 40 damage against 30 hit points: overshooting zero must still give one ordinary death.
  jet->getComponent<DamageManager>()->ApplyDamage({40, {}});
  EXPECT_EQ(count("Wreck"), 1);
  EXPECT_EQ(engine().world().findObjectOfType<GameManager>()->enemiesLeft, 2) << "only enemies are counted";
  frame();
  EXPECT_FALSE(ref.live());
}

TEST_F(Impacts, CrashesCostDamageOnlyOnCrashTagsAndTheAirportIsAlwaysSafe) {
  struct Case {
    const char* otherTag;
    std::vector<std::string> crashTags;
    int damageTaken;
  };
  // The third row lists Airport among the crash tags and still expects 0, so the exemption wins
  // over the list.
  const Case cases[] = {
      {"Scene", {"Scene"}, 100},
      {"Airport", {"Scene"}, 0},
      {"Airport", {"Scene", "Airport"}, 0},
      {"Enemy", {"Scene"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherTag);
    Object* ground = target("Ground", {0, 0, 0}, c.otherTag, 0, 5);
    ground->getComponent<Rigidbody>()->setKinematic(true);
    Object* jet = target("Jet", {0, 5.5f, 0}, "Player", 0);
    auto* crash = jet->addComponent<FlightOnHit>();
    crash->crashTags = c.crashTags;
    DamageProbe* got = probe(jet);
    frames(3);
    int taken = 0;
    // Adds up the messages of all three frames, so a crash charged again on each frame of contact
    // would exceed 100.
    for (auto& h : got->hits) {
      taken += h.damage;
      EXPECT_EQ(h.owner.get(), ground) << "credited to what it crashed into";
    }
    EXPECT_EQ(taken, c.damageTaken);
    engine().world().destroy(ground);
    engine().world().destroy(jet);
    frame();
  }
}

TEST_F(Impacts, EnteringAHealTriggerTwiceFromThirtyLeaves230) {
  Object* pad = object("Pad", {0, 0, 0});
  auto* trigger = pad->addComponent<SphereCollider>();
  trigger->radius = 2;
  trigger->setTrigger(true);
  pad->addComponent<HealActive>();
  Object* jet = target("Jet", {0, 0, 10}, "Player", 30);
  auto* hp = jet->getComponent<DamageManager>();
  for (int pass = 0; pass < 2; ++pass) {
    jet->setPosition({0, 0, 0});
    // Two frames inside must heal only once, so it is entering that counts, and moving out to z
    // 10, beyond the radius of 2, makes the next pass a new entry. 30 + 100 + 100 = 230 also shows
    // that the starting 30 is no upper limit.
    frames(2);
    jet->setPosition({0, 0, 10});
    frames(2);
  }
  EXPECT_EQ(hp->hitPoints, 230);
}

}  // namespace
}  // namespace wf::test
