// The engine's own costs, each alone: one frame hook over 10,000 components against a
// plain virtual loop in the same binary, copying and destroying a template, finding by
// name among 1,000 roots, by tag among 10,000 objects, a named message, and destroying one object among 100 or
// 10,000 live components (the cost should not grow with them).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/scene/world.hpp"
#include "support/alloc_counter.hpp"

namespace wf {
namespace {

const MessageKey<int> kPoke{"Poke"};

class Ticker : public Component {
 public:
  static inline int64_t ticks = 0;
  int step = 1;
  template <class B>
  static void describe(B& t) {
    t.name("Ticker");
    t.field("step", &Ticker::step);
    t.message(kPoke, &Ticker::Poke);
  }
  void update() override { ticks += step; }
  void Poke(const int& n) { ticks += n; }
};

class Quiet : public Component {
 public:
  int value = 0;
  template <class B>
  static void describe(B& t) {
    t.name("Quiet");
    t.field("value", &Quiet::value);
  }
};

}  // namespace

/// The yardstick for dispatch: the same work through a plain virtual call (two kinds,
/// so the compiler cannot turn the call into a direct one).
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void update() = 0;
};
struct PlainTicker : PlainBase {
  int step = 1;
  void update() override;
};
struct PlainTocker : PlainBase {
  int step = 1;
  void update() override;
};

namespace {

void BM_HookDispatch(benchmark::State& state) {
  Engine engine;
  World& w = engine.world();
  for (int i = 0; i < 10000; ++i) w.createObject("T")->addComponent<Ticker>();
  w.runStarts();
  for (auto _ : state) w.runUpdate();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_HookDispatch);

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> owned;
  std::vector<PlainBase*> list;
  for (int i = 0; i < 10000; ++i) {
    // Each beside an object of its own size, as components sit beside their objects.
    owned.push_back(i < 5000 ? std::unique_ptr<PlainBase>(std::make_unique<PlainTicker>())
                             : std::unique_ptr<PlainBase>(std::make_unique<PlainTocker>()));
    list.push_back(owned.back().get());
  }
  for (auto _ : state)
    for (PlainBase* p : list) p->update();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PlainVirtualLoop);

/// A round-like template: a root with two components and a child with one.
std::unique_ptr<Object> roundTemplate() {
  auto t = std::make_unique<Object>("Round");
  t->setTag("Bullet");
  t->addComponent<Ticker>();
  t->addComponent<Quiet>();
  auto child = std::make_unique<Object>("Glow");
  child->addComponent<Quiet>();
  t->addDetachedChild(std::move(child));
  return t;
}

void BM_CopyAndDestroy(benchmark::State& state) {
  Engine engine;
  World& w = engine.world();
  auto tmpl = roundTemplate();
  for (int i = 0; i < 1000; ++i) w.instantiate(*tmpl, {}, Quat{});  // a populated world
  for (auto _ : state) {
    Object* o = w.instantiate(*tmpl, {1, 2, 3}, Quat{});
    w.destroy(o);
    w.flushDestroyed(0);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyAndDestroy);

/// Finding by name among 1,000 roots (as a scene's start or a button's target does): the
/// last root made, a path to its child, and a name no root has.
void BM_FindByName(benchmark::State& state) {
  Engine engine;
  World& w = engine.world();
  for (int i = 0; i < 1000; ++i) w.createObject("Object" + std::to_string(i));
  Object* target = w.createObject("Target");
  w.createObject("Child", target);
  for (auto _ : state) {
    benchmark::DoNotOptimize(w.find("Target"));
    benchmark::DoNotOptimize(w.find("Target/Child"));
    benchmark::DoNotOptimize(w.find("Nobody"));
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_FindByName);

void BM_TagLookup(benchmark::State& state) {
  Engine engine;
  World& w = engine.world();
  const char* tags[] = {"Enemy", "Bullet", "Particle", "Untagged"};
  for (int i = 0; i < 10000; ++i) {
    Object* o = w.createObject("O");
    // 100 enemies among 10,000 objects.
    o->setTag(i % 100 == 0 ? tags[0] : tags[1 + i % 3]);
  }
  TagId enemy = internTag("Enemy");
  for (auto _ : state) {
    int n = 0;
    w.forEachWithTag(enemy, [&](Object&) { ++n; });
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_TagLookup);

void BM_NamedMessage(benchmark::State& state) {
  Engine engine;
  Object* o = engine.world().createObject("Target");
  o->addComponent<Quiet>();
  o->addComponent<Ticker>();
  o->addComponent<Quiet>();
  o->addComponent<Ticker>();
  for (auto _ : state) o->sendMessage(kPoke, 1);
}
BENCHMARK(BM_NamedMessage);

/// Destroying one object (three components) while `range(0)` components live beside it.
void BM_DestroyOneAmong(benchmark::State& state) {
  Engine engine;
  World& w = engine.world();
  auto tmpl = roundTemplate();
  for (int64_t i = 0; i < state.range(0) / 3; ++i) w.instantiate(*tmpl, {}, Quat{});
  for (auto _ : state) {
    state.PauseTiming();
    Object* o = w.instantiate(*tmpl, {}, Quat{});
    state.ResumeTiming();
    w.destroy(o);
    w.flushDestroyed(0);
  }
}
BENCHMARK(BM_DestroyOneAmong)->Arg(100)->Arg(10000);

/// The same without pausing the clock: copy and destroy one, among 100 or 10,000.
void BM_CopyAndDestroyAmong(benchmark::State& state) {
  Engine engine;
  World& w = engine.world();
  auto tmpl = roundTemplate();
  for (int64_t i = 0; i < state.range(0) / 3; ++i) w.instantiate(*tmpl, {}, Quat{});
  long long before = bench::allocationCount();
  bench::AllocationTrace trace;
  for (auto _ : state) {
    w.destroy(w.instantiate(*tmpl, {}, Quat{}));
    w.flushDestroyed(0);
  }
  state.counters["allocs"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CopyAndDestroyAmong)->Arg(100)->Arg(10000);

}  // namespace

void PlainTicker::update() { Ticker::ticks += step; }
void PlainTocker::update() { Ticker::ticks += step; }

}  // namespace wf
