// One battle frame with 2,000 live projectiles (driven tracer rounds and homing
// missiles) and 100 damageable targets: movers, contacts, damage messages and physics.
// Projectiles that hit or expire are replaced, so the count stays at 2,000.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "app/boot/boot.hpp"
#include "combat/damage_manager.hpp"
#include "combat/mover_missile.hpp"
#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/world.hpp"

namespace wf {
namespace {

using json = nlohmann::json;

// CombatFrame looks these templates up by the names "Round" and "Homer", so a rename here has to
// be made there too.
const json kTemplates = json::parse(R"([
  {"name": "Round", "tag": "Bullet", "components": [
    {"type": "Rigidbody", "mass": 0.05, "useGravity": false},
    {"type": "SphereCollider", "radius": 0.3},
    {"type": "MoverBullet", "lifetime": 3, "speed": 200, "maxSpeed": 200},
    {"type": "Damage", "damage": 1}]},
  {"name": "Homer", "tag": "Missile", "components": [
    {"type": "Rigidbody", "mass": 0.2, "useGravity": false},
    {"type": "SphereCollider", "radius": 0.5},
    {"type": "MoverMissile", "speed": 4000, "maxSpeed": 4000, "noise": [1, 1, 1], "seeker": true, "lifetime": 3},
    {"type": "Damage", "damage": 1, "explosive": true, "radius": 8}]}
])");

// World setup, the first fill and ten frames run before the clock starts; each timed iteration is
// one refill plus one 0.02 s frame.
void CombatFrame(benchmark::State& state) {
  const int projectiles = static_cast<int>(state.range(0));
  const int targets = 100;
  Engine engine;
  registerEveryComponent(engine);
  // The templates name their components by type, so the registry must be filled before they load.
  engine.templates().loadDocuments({{"bench.json", {{"templates", kTemplates}}}}, engine.registry(), &engine.assets());
  World& w = engine.world();
  const Object* round = engine.templates().find("Round");
  const Object* homer = engine.templates().find("Homer");

  // Targets on a 10 × 10 wall ahead; their hit points never run out.
  for (int i = 0; i < targets; ++i) {
    Object* t = w.createObject("Target");
    t->setTag("Enemy");
    // Columns run from x = -90 to 90 and rows from y = 10 to 190: target 37 stands at (50, 70,
    // 300).
    t->setPosition({static_cast<float>(i % 10) * 20 - 90, static_cast<float>(i / 10) * 20 + 10, 300});
    // Kinematic bodies are not pushed by hits, so the wall keeps its shape through the run.
    t->addComponent<Rigidbody>()->setKinematic(true);
    t->addComponent<SphereCollider>()->radius = 3;
    t->addComponent<DamageManager>()->hitPoints = 1 << 30;
  }
  Random& r = engine.random();
  // Frames destroy projectiles, so the list holds Refs, which can be asked whether their object
  // still lives.
  std::vector<Ref<Object>> live;
  auto refill = [&] {
    std::erase_if(live, [](const Ref<Object>& o) { return !o.live(); });
    while (static_cast<int>(live.size()) < projectiles) {
      // The list's size at that moment decides, not what was lost: filling from 1,985 to 2,000
      // adds one missile, at 1,990.
      const bool missile = live.size() % 10 == 0;  // one in ten homes
      // Starts end at z = 250, at least 50 units short of the wall.
      Vec3 from{r.range(-100.0f, 100.0f), r.range(10.0f, 190.0f), r.range(0.0f, 250.0f)};
      Object* p = w.instantiate(missile ? *homer : *round, from, Quat::identity());
      live.emplace_back(p);
    }
  };
  refill();
  for (int i = 0; i < 10; ++i) engine.runFrame(0.02);

  for (auto _ : state) {
    // Replacements are copied on the clock, so their cost is part of the frame time.
    refill();
    engine.runFrame(0.02);
  }
  // Only refill trims the list, so projectiles lost in the last frame are still counted.
  state.counters["projectiles"] = static_cast<double>(live.size());
  state.counters["bodies"] = static_cast<double>(engine.physicsWorld().bodyCount());
}
BENCHMARK(CombatFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wf
