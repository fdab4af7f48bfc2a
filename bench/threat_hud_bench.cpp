// The GUI pass of the player's head-up display in a hard moment: 50 enemies ahead, every
// one marked by the indicator and on the radar, and 10 missiles homing on the jet (four
// on screen, six behind it: edge arrows), so the threat warning draws its LOCK-free
// MISSILE cue, marks and arrows, and the lead cue its pipper. Against the same display
// without the threat components, in the same run. The GUI pass is timed alone.
#include <benchmark/benchmark.h>

#include "app/boot/boot.hpp"
#include "combat/mover_bullet.hpp"
#include "combat/mover_missile.hpp"
#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "hud/indicator.hpp"
#include "hud/radar_system.hpp"
#include "support/gui_pass.hpp"
#include "threats/lead_pipper.hpp"
#include "threats/missile_threat.hpp"
#include "threats/threat_warning.hpp"

namespace {

using namespace wf;

constexpr int kEnemies = 50;
constexpr int kMissiles = 10;

std::unique_ptr<Engine> scene(bool threats) {
  auto engine = std::make_unique<Engine>();
  registerEveryComponent(*engine);
  AssetLibrary& assets = engine->assets();
  World& world = engine->world();
  world.createObject("Eye")->addComponent<Camera>();
  Object* round = world.createObject("Round");
  round->addComponent<MoverBullet>()->speed = 400;
  round->getComponent<MoverBullet>()->lifetime = 2;
  round->setActive(false);
  Object* jet = world.createObject("Jet");
  jet->setTag("Player");
  jet->setPosition({0, 0, 10});
  Object* gun = world.createObject("Gun", jet);
  gun->addComponent<WeaponLauncher>()->projectileTemplate = round->ref();
  jet->addComponent<WeaponController>()->targetTags = {"Enemy"};
  auto* ind = jet->addComponent<Indicator>();
  ind->targetTags = {"Enemy"};
  ind->markerTextures = {assets.find<Texture>("marker")};
  ind->thirdPersonCrosshair = assets.find<Texture>("boresight");
  auto* radar = jet->addComponent<RadarSystem>();
  radar->alignment = RadarAlignment::RightTop;
  radar->radarSize = 240;
  radar->radarScale = 5;
  radar->radarTags = {"Enemy", "EnemyMissile"};
  radar->blipTextures = {assets.find<Texture>("radar_contact"), assets.find<Texture>("radar_blip")};
  radar->radarBackground = assets.find<Texture>("radar_face");
  radar->playerIcon = assets.find<Texture>("radar_player");
  if (threats) {
    auto* warn = jet->addComponent<ThreatWarning>();
    warn->arrow = assets.find<Texture>("edge_arrow");
    warn->mark = assets.find<Texture>("shape_diamond");
    jet->addComponent<LeadPipper>()->pipper = assets.find<Texture>("radar_blip");
  }
  for (int i = 0; i < kEnemies; ++i) {
    Object* e = world.createObject("Enemy");
    e->setTag("Enemy");
    e->setPosition(
        {static_cast<float>(i % 10) * 12 - 54, static_cast<float>(i / 10) * 10 - 20, 200 + static_cast<float>(i) * 4});
  }
  for (int i = 0; i < kMissiles; ++i) {
    Object* m = world.createObject("Missile");
    m->setTag("EnemyMissile");
    const float z = i < 4 ? 300.0f : -200.0f - static_cast<float>(i) * 30;
    m->setPosition({static_cast<float>(i) * 20 - 90, 5, z});
    m->addComponent<MoverMissile>()->target = jet->ref();
    m->addComponent<MissileThreat>();
  }
  for (int i = 0; i < 3; ++i) engine->runFrame(1.0 / 60);
  return engine;
}

void BM_ThreatHudGuiPass(benchmark::State& state) {
  const bool threats = state.range(0) != 0;
  auto engine = scene(threats);
  engine->gui().setTracing(false);
  bench::measureGuiPasses(state, *engine);
  state.SetLabel(threats ? "50 marked, 10 missiles: indicator + radar + warnings + lead cue"
                         : "50 marked: indicator + radar");
}
BENCHMARK(BM_ThreatHudGuiPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
