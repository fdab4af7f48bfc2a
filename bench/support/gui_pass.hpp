#pragma once
// The HUD benches' measured loop: one GUI pass over the world, as the engine's frame runs
// it (every onGui, the state reset before each), with nothing else of the frame.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/scene/world.hpp"

namespace wf::bench {

inline void measureGuiPasses(benchmark::State& state, Engine& engine) {
  Gui& gui = engine.gui();
  for (auto _ : state) {
    gui.beginFrame(1);
    gui.beginPass(0);
    engine.world().runGui([](void* g) { static_cast<Gui*>(g)->resetState(); }, &gui);
    gui.endPass();
    benchmark::DoNotOptimize(gui.drawList().quads.data());
  }
  state.counters["quads"] = static_cast<double>(gui.drawList().quads.size());
}

}  // namespace wf::bench
