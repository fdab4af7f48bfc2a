// The GUI pass of the jet's head-up display with 400 enemies ahead: every one marked by
// the indicator and shown on the radar (and, in the second case, given a waypoint mark
// too), against the bare cost of drawing as many quads through the GUI. The GUI pass is
// timed alone (the frame's other phases are not run), with the trace off as in the
// window and on as in the sim.
#include <benchmark/benchmark.h>

#include "app/boot/boot.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "hud/indicator.hpp"
#include "hud/radar_system.hpp"
#include "hud/waypoints.hpp"
#include "support/gui_pass.hpp"

namespace {

using namespace wf;

constexpr int kEnemies = 400;

/// Draws one marker and one blip per enemy at fixed places: the GUI's own share.
class BareQuads : public Component {
 public:
  Texture* marker = nullptr;
  Texture* blip = nullptr;
  static void describe(TypeBuilder& t) { t.name("BareQuads"); }
  void onGui() override {
    Gui& gui = engine().gui();
    for (int i = 0; i < kEnemies; ++i) {
      const float x = static_cast<float>(i % 40) * 30, y = static_cast<float>(i / 40) * 60;
      gui.drawTexture({x, y, 64, 64}, marker);
      gui.drawTexture({x, y, 8, 8}, blip);
    }
  }
};

enum class Hud { Bare, IndicatorAndRadar, WithWaypoints };

std::unique_ptr<Engine> scene(Hud hud) {
  auto engine = std::make_unique<Engine>();
  registerEveryComponent(*engine);
  engine->registry().add<BareQuads>();
  AssetLibrary& assets = engine->assets();
  World& world = engine->world();
  world.createObject("Eye")->addComponent<Camera>();
  Object* jet = world.createObject("Jet");
  jet->setPosition({0, 0, 10});
  if (hud == Hud::Bare) {
    auto* bare = jet->addComponent<BareQuads>();
    bare->marker = assets.find<Texture>("marker");
    bare->blip = assets.find<Texture>("radar_contact");
  } else {
    auto* ind = jet->addComponent<Indicator>();
    ind->targetTags = {"Enemy"};
    ind->markerTextures = {assets.find<Texture>("marker")};
    ind->thirdPersonCrosshair = assets.find<Texture>("boresight");
    auto* radar = jet->addComponent<RadarSystem>();
    radar->alignment = RadarAlignment::RightTop;
    radar->radarSize = 240;
    radar->radarScale = 5;
    radar->radarTags = {"Enemy"};
    radar->blipTextures = {assets.find<Texture>("radar_contact")};
    radar->radarBackground = assets.find<Texture>("radar_face");
    radar->playerIcon = assets.find<Texture>("radar_player");
  }
  for (int i = 0; i < kEnemies; ++i) {
    // A block of enemies 150 to 390 units ahead, all within the nose cone and the radar.
    Object* e = world.createObject("Enemy");
    e->setTag("Enemy");
    e->setPosition({static_cast<float>(i % 20) * 10 - 95, static_cast<float>((i / 20) % 5) * 10,
                    160 + static_cast<float>(i / 100) * 80});
    if (hud == Hud::WithWaypoints) {
      auto* mark = e->addComponent<WaypointTarget>();
      mark->icon = assets.find<Texture>("shape_triangle");
      mark->arrow = assets.find<Texture>("edge_arrow");
    }
  }
  if (hud == Hud::WithWaypoints) world.createObject("Marks")->addComponent<WaypointIndicator>();
  for (int i = 0; i < 3; ++i) engine->runFrame(1.0 / 60);
  return engine;
}

void BM_HudGuiPass(benchmark::State& state) {
  const auto hud = static_cast<Hud>(state.range(0));
  const bool tracing = state.range(1) != 0;
  auto engine = scene(hud);
  engine->gui().setTracing(tracing);
  bench::measureGuiPasses(state, *engine);
  static const char* names[] = {"bare quads", "indicator + radar", "indicator + radar + waypoints"};
  state.SetLabel(std::string(names[state.range(0)]) + (tracing ? ", traced" : ""));
}
BENCHMARK(BM_HudGuiPass)
    ->ArgsProduct({{static_cast<int>(Hud::Bare), static_cast<int>(Hud::IndicatorAndRadar),
                    static_cast<int>(Hud::WithWaypoints)},
                   {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
