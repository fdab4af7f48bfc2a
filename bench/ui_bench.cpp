// The retained-mode UI of a full menu: a canvas of 300 elements (50 cards, each a
// 9-sliced panel, a title, a filled bar and a button with its label), at 1280x720 with
// drawing on as in the window. Timed: the UI's own work of a frame (input, layout,
// button states, draw list and batching) when nothing changes, when bars and counters
// change every frame as on a HUD, and when the element list is rebuilt every frame (the
// worst case: something shown or hidden each frame); against the floor of appending as
// many plain quads; and whole engine frames with and without the canvas. Each case
// reports the heap allocations per frame once steady.
// The counting operator new below is the standard one plus a count; GCC cannot tell when
// it inlines the containers' allocations.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/register_engine.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace {
size_t gAllocations = 0;  // heap allocations so far (the benchmark runs on one thread)
}  // namespace

void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace wf {
namespace {

using json = nlohmann::json;

constexpr int kCards = 50;

json rect(json anchors, json offset, json size) {
  return {{"type", "RectTransform"}, {"anchors", anchors}, {"offset", offset}, {"size", size}};
}

/// 50 cards in a 10 x 5 grid, 6 elements each. Without UI the same objects carry nothing.
json menu(bool ui) {
  json cards = json::array();
  for (int i = 0; i < kCards; ++i) {
    float x = 10 + static_cast<float>(i % 10) * 126, y = 10 + static_cast<float>(i / 10) * 140;
    auto node = [&](const char* name, json comps, json children = json::array()) {
      return json{{"name", name}, {"components", ui ? comps : json::array()}, {"children", children}};
    };
    cards.push_back(node(
        "Card",
        json::array({rect({0, 0}, {x, y}, {120, 130}),
                     {{"type", "Image"}, {"texture", "ui_rounded"}, {"border", {20, 20, 20, 20}}}}),
        json::array({
            node("Title", json::array({rect({0, 0, 1, 0}, {0, 6}, {-12, 26}),
                                       {{"type", "Text"},
                                        {"text", "Level " + std::to_string(i + 1)},
                                        {"fontSize", 20},
                                        {"bold", true}}})),
            node("Bar",
                 json::array({rect({0, 0, 1, 0}, {0, 40}, {-20, 14}), {{"type", "Image"}, {"color", {0, 0, 0, 1}}}}),
                 json::array({node(
                     "Fill", json::array({rect({0, 0, 1, 1}, {0, 0}, {-4, -4}),
                                          {{"type", "Image"}, {"fillMethod", "Horizontal"}, {"fillAmount", 0.5}}}))})),
            node("Play",
                 json::array({rect({0, 1, 1, 1}, {0, -8}, {-20, 50}),
                              {{"type", "Image"}, {"texture", "ui_rounded"}, {"border", {20, 20, 20, 20}}},
                              {{"type", "Button"}}}),
                 json::array({node("Label", json::array({{{"type", "Text"}, {"text", "PLAY"}, {"fontSize", 22}}}))})),
        })));
  }
  json canvas = {{"name", "Canvas"},
                 {"components", ui ? json::array({{{"type", "Canvas"}}}) : json::array()},
                 {"children", cards}};
  return json::array({canvas});
}

std::unique_ptr<Engine> scene(bool ui) {
  auto engine = std::make_unique<Engine>();
  registerEngineComponents(engine->registry());
  SceneData s =
      buildScene("menu.json", {{"objects", menu(ui)}}, engine->registry(), engine->templates(), &engine->assets());
  engine->world().adoptScene(std::move(s.roots));
  engine->ui().setDrawing(true);
  for (int i = 0; i < 5; ++i) engine->runFrame(1.0 / 60);
  return engine;
}

enum class Change { Nothing, BarsAndCounters, Rebuilt };

void BM_UiFrame(benchmark::State& state) {
  const auto change = static_cast<Change>(state.range(0));
  auto engine = scene(true);
  UiSystem& ui = engine->ui();
  std::vector<Image*> fills;
  std::vector<Text*> titles;
  for (auto& card : engine->world().find("Canvas")->children()) {
    fills.push_back(card->find("Bar/Fill")->getComponent<Image>());
    titles.push_back(card->find("Title")->getComponent<Text>());
  }
  int frame = 0;
  auto step = [&] {
    ++frame;
    if (change == Change::BarsAndCounters) {
      for (size_t i = 0; i < fills.size(); ++i)
        fills[i]->setFillAmount(static_cast<float>((frame + static_cast<int>(i)) % 100) / 100.0f);
      for (size_t i = 0; i < 10; ++i) titles[i]->setText(std::to_string(frame % 1000));  // short: no heap
    }
    if (change == Change::Rebuilt) ui.structureChanged();
    ui.processInput(engine->world(), 1.0f / 60);
    ui.endFrame();
  };
  for (int i = 0; i < 10; ++i) step();  // steady: texts laid out, buffers grown
  size_t before = gAllocations;
  for (auto _ : state) {
    step();
    benchmark::DoNotOptimize(ui.drawList().quads.data());
  }
  state.counters["allocs/frame"] = static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
  state.counters["quads"] = static_cast<double>(ui.drawList().quads.size());
  state.counters["draws"] = ui.drawBatches();
  static const char* labels[] = {"nothing changes", "50 bars and 10 counters change", "element list rebuilt"};
  state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_UiFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The floor: appending as many plain quads as the menu draws, and copying them once
// more, as the UI does (no layout, no text, no batching).
void BM_BareQuads(benchmark::State& state) {
  auto engine = scene(true);
  const size_t n = engine->ui().drawList().quads.size();
  GuiDrawList scratch, out;
  size_t before = gAllocations;
  for (auto _ : state) {
    scratch.clear();
    for (size_t i = 0; i < n; ++i) {
      float x = static_cast<float>(i % 64) * 20, y = static_cast<float>(i / 64) * 20;
      addRectQuad(scratch, nullptr, {x, y, 16, 16}, {0, 0, 1, 1}, Color::white());
    }
    out.clear();
    out.quads.insert(out.quads.end(), scratch.quads.begin(), scratch.quads.end());
    benchmark::DoNotOptimize(out.quads.data());
  }
  state.counters["allocs/frame"] = static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
  state.counters["quads"] = static_cast<double>(n);
}
BENCHMARK(BM_BareQuads)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame(benchmark::State& state) {
  const bool ui = state.range(0) != 0;
  auto engine = scene(ui);
  for (int i = 0; i < 10; ++i) engine->runFrame(1.0 / 60);
  size_t before = gAllocations;
  for (auto _ : state) engine->runFrame(1.0 / 60);
  state.counters["allocs/frame"] = static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
  state.SetLabel(ui ? "300 UI elements" : "the same 300 objects, no UI");
}
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wf
