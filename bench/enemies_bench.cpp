// Time per frame of a battle with N enemy pilots (50 … 2,000), the player's jet, an
// EnemySpawner and a Spawner, everything under full physics. Every pilot in Patrol asks
// the tag index for "Player" each frame and the spawners count their tags each frame;
// the figure to watch is how the time per pilot changes as N doubles. The skirmish
// (scene 3) as the sim runs it gives the same figures for the game's own arena.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/boot/boot.hpp"
#include "enemies/ai_controller.hpp"
#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"
#include "flight/flight_system.hpp"
#include "support/alloc_counter.hpp"

namespace {

using namespace wf;

std::unique_ptr<Engine> battle(int pilots, int warmUpFrames = 120) {
  EngineConfig config;
  config.dataDir = WINGFIRE_DATA_DIR;
  auto engine = std::make_unique<Engine>(config);
  registerEveryComponent(*engine);
  engine->loadData();
  nlohmann::json objects = nlohmann::json::array();
  objects.push_back(
      {{"name", "BattleCenter"}, {"position", {0, 220, 0}}, {"components", {{{"type", "BattleCenter"}}}}});
  objects.push_back({{"name", "Player"}, {"template", "PlayerJet"}, {"position", {0, 220, -300}}});
  const char* types[] = {"EnemyFighter", "EnemyHeavy", "EnemyInterceptor"};
  for (int i = 0; i < pilots; ++i) {
    // A grid of jets spread over the battle area, all heading the same way.
    const float x = static_cast<float>((i % 20) * 60 - 570);
    const float z = static_cast<float>((i / 20) * 60 - 300);
    objects.push_back(
        {{"name", "Enemy" + std::to_string(i)}, {"template", types[i % 3]}, {"position", {x, 240 + (i % 7) * 10, z}}});
  }
  // Spawners at their cap, so they search every frame without adding objects.
  objects.push_back(
      {{"name", "Spawner"},
       {"position", {0, 300, 900}},
       {"components",
        {{{"type", "EnemySpawner"}, {"maxAlive", pilots}, {"enemyTemplates", {{{"template", "EnemyFighter"}}}}}}}});
  objects.push_back({{"name", "Clouds"},
                     {"position", {-900, 320, 0}},
                     {"components",
                      {{{"type", "Spawner"},
                        {"template", {{"template", "SkirmishCloud"}}},
                        {"maxCount", 8},
                        {"spawnRadius", 400}}}}});
  nlohmann::json scene = {{"scene", "Bench"}, {"objects", objects}};
  const auto file =
      std::filesystem::temp_directory_path() / ("wingfire-enemies-bench-" + std::to_string(pilots) + ".json");
  std::ofstream(file) << scene.dump();
  engine->openScene(file);
  std::filesystem::remove(file);
  for (int i = 0; i < warmUpFrames; ++i) engine->runFrame(1.0 / 60);  // past the starts, pilots engaged
  return engine;
}

void measureBattle(benchmark::State& state, int warmUpFrames) {
  const int pilots = static_cast<int>(state.range(0));
  auto engine = battle(pilots, warmUpFrames);
  long long allocations = 0, framesWithAllocations = 0;  // inside the frames (not the bench's own loop)
  bench::AllocationTrace trace;
  for (auto _ : state) {
    long long at = bench::allocationCount();
    engine->runFrame(1.0 / 60);
    allocations += bench::allocationCount() - at;
    framesWithAllocations += bench::allocationCount() != at;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations) / frames;
  state.counters["pilots"] = pilots;
  state.counters["us_per_pilot"] = benchmark::Counter(static_cast<double>(state.iterations()) * pilots,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["enemies"] = static_cast<double>(engine->world().countWithTag("Enemy"));
}

void BM_BattleFrame(benchmark::State& state) { measureBattle(state, 120); }
// A fixed number of frames, so every run (and every build) measures the same stretch of
// the battle: pilots are shot down as it goes on, and a longer run would fly fewer.
BENCHMARK(BM_BattleFrame)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The same battle once it has settled: 120 frames in, the formation is still breaking up
// and the rounds in flight still rising (the 400-pilot battle holds most objects at about
// frame 340), so lists are still reaching sizes they never had. From frame 1,020 the
// crowd only thins, and a frame should ask the heap for nothing.
void BM_SettledBattleFrame(benchmark::State& state) { measureBattle(state, 1020); }
BENCHMARK(BM_SettledBattleFrame)->Arg(400)->Iterations(300)->Unit(benchmark::kMillisecond);

// The skirmish with the sim's seed, past its first wave: rounds fired and spent, waves
// coming in. Counts every allocation of the measured frames, and the frames that made one.
void BM_SkirmishFrame(benchmark::State& state) {
  EngineConfig config;
  config.dataDir = WINGFIRE_DATA_DIR;
  config.seed = 1;
  Engine engine(config);
  registerEveryComponent(engine);
  engine.input().setScreenSize(1280, 720);
  engine.loadData();
  engine.openScene(engine.sceneFile(3), 3);
  for (int i = 0; i < 600; ++i) engine.runFrameMicros(16667);
  long long allocations = 0, framesWithAllocations = 0;  // inside the frames (not the bench's own loop)
  bench::AllocationTrace trace;
  for (auto _ : state) {
    long long at = bench::allocationCount();
    engine.runFrameMicros(16667);
    allocations += bench::allocationCount() - at;
    framesWithAllocations += bench::allocationCount() != at;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations) / frames;
  state.counters["objects"] = static_cast<double>(engine.world().objectCount());
}
BENCHMARK(BM_SkirmishFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);

// Copying one of the game's jets (its components, children, body and colliders) into a
// live world and destroying it again, among 100 others.
void BM_CopyGameJet(benchmark::State& state) {
  EngineConfig config;
  config.dataDir = WINGFIRE_DATA_DIR;
  Engine engine(config);
  registerEveryComponent(engine);
  engine.loadData();
  const Object* jet = engine.templates().find("EnemyFighter");
  World& w = engine.world();
  for (int i = 0; i < 100; ++i) w.instantiate(*jet, {i * 20.0f, 200, 0}, Quat{});
  engine.runFrame(1.0 / 60);
  for (auto _ : state) {
    w.destroy(w.instantiate(*jet, {0, 300, 0}, Quat{}));
    w.flushDestroyed(0);
  }
}
BENCHMARK(BM_CopyGameJet)->Unit(benchmark::kMicrosecond);

// The pilots alone: no bodies, so the frame is the pilots' own work (tag searches,
// aiming, steering) and the fixed costs of the frame.
void BM_PilotsOnly(benchmark::State& state) {
  const int pilots = static_cast<int>(state.range(0));
  Engine engine;
  registerEveryComponent(engine);
  Object* player = engine.world().createObject("Player");
  player->setTag("Player");
  player->setPosition({0, 220, 250});
  for (int i = 0; i < pilots; ++i) {
    Object* o = engine.world().createObject("Enemy");
    o->setTag("Enemy");
    o->setPosition({static_cast<float>((i % 20) * 60 - 570), 220, static_cast<float>((i / 20) * 60 - 300)});
    o->addComponent<FlightSystem>();
    o->addComponent<AIController>()->targetTags = {"Player"};
  }
  for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60);
  for (auto _ : state) engine.runFrame(1.0 / 60);
  state.counters["us_per_pilot"] = benchmark::Counter(static_cast<double>(state.iterations()) * pilots,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PilotsOnly)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
