// The world around the action: scenery looks and the material switch that drives them,
// things scattered over the terrain, roads laid on it, cloud layers round the viewer,
// and the island every flying scene places.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "app/boot/boot.hpp"
#include "engine/engine.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/clouds.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/look.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/road.hpp"
#include "engine/render/scatter.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/scenery_look.hpp"
#include "support/files.hpp"

namespace wf {
namespace {

float difference(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

/// Hills from the default generator (sea at 0), with the sky, sun, fog, sea and a cloud
/// layer that a look drives.
struct World3D {
  Engine engine;
  Terrain* terrain = nullptr;
  Sky* sky = nullptr;
  RenderSettings* settings = nullptr;
  Light* light = nullptr;
  Sea* sea = nullptr;
  CloudLayer* clouds = nullptr;

  World3D() {
    World& w = engine.world();
    Object* ground = w.createObject("Ground");
    terrain = ground->addComponent<Terrain>();
    terrain->resolution = 49;
    Object* env = w.createObject("Environment");
    sky = env->addComponent<Sky>();
    settings = env->addComponent<RenderSettings>();
    light = w.createObject("Sun")->addComponent<Light>();
    sea = w.createObject("Sea")->addComponent<Sea>();
    clouds = w.createObject("Clouds")->addComponent<CloudLayer>();
  }
  Material* material(const char* name) { return findMaterial(engine.assets(), name); }
  void frame() { engine.runFrame(1.0 / 60); }
};

TEST(SceneryLook, TheTerrainsMaterialDrivesTheSkySunFogSeaAndClouds) {
  World3D s;
  s.terrain->setMaterial(s.material("look_noon"));
  s.engine.world().createObject("Look")->addComponent<SceneryLook>();
  s.frame();
  const Look& noon = *findLook("look_noon");
  EXPECT_EQ(s.sky->topColor, noon.skyTop);
  EXPECT_EQ(s.settings->fogColor, noon.haze);

  // The battle gives the scenery another level's material: everything follows.
  s.terrain->setMaterial(s.material("look_night"));
  s.frame();
  const Look& night = *findLook("look_night");
  EXPECT_EQ(s.sky->topColor, night.skyTop);
  EXPECT_EQ(s.sky->stars, night.stars);
  EXPECT_EQ(s.settings->fogColor, night.haze);
  EXPECT_EQ(s.settings->fogEnd, night.fogEnd);
  EXPECT_EQ(s.settings->ambientSky, night.ambientSky);
  EXPECT_EQ(s.light->color, night.light);
  EXPECT_EQ(s.sea->color, night.sea);
  EXPECT_EQ(s.clouds->color, night.cloud);
  EXPECT_EQ(s.clouds->cover, night.cloudCover);
  // The light comes from where the look puts the sun: its elevation above the horizon
  // and its bearing from +z toward +x.
  Vec3 toSun = -s.light->object().forward();
  EXPECT_NEAR(std::asin(toSun.y) * 180 / kPi, night.sunElevation, 0.01);
  EXPECT_NEAR(std::atan2(toSun.x, toSun.z) * 180 / kPi, night.sunAzimuth - 360, 0.01);

  // A plain material has no look: the night stays.
  s.terrain->setMaterial(s.material("#808080"));
  s.frame();
  EXPECT_EQ(s.sky->topColor, night.skyTop);
}

TEST(SceneryLook, FollowsTheRendererItIsGivenElseTheFirstTerrain) {
  World3D s;
  s.terrain->setMaterial(s.material("look_desert"));
  auto* board = s.engine.world().createObject("Board")->addComponent<MeshRenderer>();
  board->setMaterial(s.material("look_winter"));
  auto* look = s.engine.world().createObject("Look")->addComponent<SceneryLook>();
  s.frame();
  EXPECT_EQ(look->applied(), findLook("look_desert"));
  look->source = Ref<Renderer>(board);
  s.frame();
  EXPECT_EQ(look->applied(), findLook("look_winter"));
  EXPECT_EQ(s.sky->topColor, findLook("look_winter")->skyTop);
}

// Whatever the level's look, the far sea below the horizon stays apart from the haze
// above it, and the zenith from the far sea: up and down never merge into one colour.
TEST(Looks, EveryLookKeepsTheHorizonAndTellsUpFromDown) {
  ASSERT_GE(builtinLooks().size(), 10u);
  AssetLibrary assets;
  for (const Look& l : builtinLooks()) {
    SCOPED_TRACE(l.name);
    Color farSea = lerp(l.haze, l.sea, l.seaAtHorizon);
    EXPECT_GT(difference(farSea, l.haze), 0.12f) << "the horizon melts away";
    EXPECT_GT(difference(l.skyTop, farSea), 0.12f) << "the zenith looks like the sea";
    EXPECT_LT(l.fogStart, l.fogEnd);
    Material* m = findMaterial(assets, l.name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->look, &l);
    EXPECT_EQ(m->color, l.ground);
  }
}

TEST(Scatter, PlacesOnlyWhereTheGroundSuitsAndTheSameEveryRun) {
  auto placements = [](int seed) {
    World3D s;
    auto* sc = s.engine.world().createObject("Woods")->addComponent<Scatter>();
    sc->mesh = findMesh(s.engine.assets(), "tree");
    sc->seed = seed;
    sc->count = 150;
    sc->area = {900, 900};
    sc->minHeight = 5;
    sc->maxHeight = 60;
    sc->maxSlope = 0.3f;
    sc->spacing = 12;
    sc->keepClear = {{100, -50, 150}};
    s.frame();
    std::vector<Scatter::Placement> out = sc->placements();
    for (const auto& p : out) {
      Vec3 at = p.position;
      EXPECT_LE(std::fabs(at.x), 450.0f);
      EXPECT_LE(std::fabs(at.z), 450.0f);
      EXPECT_GE(std::hypot(at.x - 100, at.z + 50), 150.0f) << "inside the clearing";
      EXPECT_LE(1 - s.terrain->groundNormal(at).y, 0.3f) << "on a slope too steep";
      float ground = s.terrain->groundHeight(at);
      EXPECT_GE(ground, 5.0f - 0.01f) << "in the sea or on the beach";
      EXPECT_LE(at.y, ground) << "floating above the ground";
      EXPECT_GT(at.y, ground - 5) << "buried";
      for (const auto& q : out)
        if (&q != &p) {
          EXPECT_GE(std::hypot(q.position.x - at.x, q.position.z - at.z), 12.0f);
        }
    }
    return out;
  };
  auto a = placements(3), b = placements(3), c = placements(4);
  ASSERT_GT(a.size(), 40u);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  EXPECT_NE(a.front().position, c.front().position);
}

// A town: copies with their own colliders and tag, drawn merged in a few pieces in
// the colours of their materials.
TEST(Scatter, CopiesATemplateWithItsTagCollidersAndOneOfTheMaterials) {
  World3D s;
  // A detached template: a house with a box collider, tagged for the crash rule.
  std::unique_ptr<Object> house = std::make_unique<Object>("House");
  house->setTag("Scene");
  house->addComponent<MeshRenderer>()->mesh = findMesh(s.engine.assets(), "house");
  house->addComponent<BoxCollider>()->size = {9, 8, 11};
  auto* sc = s.engine.world().createObject("Town")->addComponent<Scatter>();
  sc->templateObject = Ref<Object>(house.get());
  sc->materials = {s.material("house_white"), s.material("house_ochre")};
  sc->count = 30;
  sc->gridStep = 25;
  sc->area = {600, 600};
  sc->scaleRange = {1.5f, 1.5f};
  s.frame();
  Object& town = *s.engine.world().find("Town");
  ASSERT_EQ(town.childCount(), sc->placements().size());
  ASSERT_GT(town.childCount(), 10u);
  std::set<const Material*> seen;
  for (size_t i = 0; i < town.childCount(); ++i) {
    Object& copy = *town.child(i);
    EXPECT_EQ(copy.tagName(), "Scene");
    EXPECT_NE(copy.getComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(copy.localScale(), Vec3(1.5f, 1.5f, 1.5f));
    // Quarter turns on a grid: a town's blocks line up.
    float yaw = copy.localEulerAngles().y;
    EXPECT_NEAR(std::fmod(yaw + 1.0f, 90.0f), 1.0f, 0.05f);
    auto* own = copy.getComponent<MeshRenderer>();
    seen.insert(own->material);
    EXPECT_FALSE(own->enabled()) << "drawn merged by the scatter";
  }
  EXPECT_EQ(seen.size(), 2u);
  size_t merged = 0;
  std::set<uint32_t> wallColours;
  for (const Scatter::Chunk& c : sc->chunks())
    for (const MeshVertex& v : c.near->vertices) {
      ++merged;
      wallColours.insert(static_cast<uint32_t>(v.color[0]) << 16 | v.color[1] << 8 | v.color[2]);
    }
  EXPECT_EQ(merged, town.childCount() * findMesh(s.engine.assets(), "house")->vertices.size());
  EXPECT_GT(wallColours.size(), 4u) << "the houses' own colours are lost";
  EXPECT_EQ(sc->drawMaterial()->color, Color::white());
}

TEST(Road, LiesJustAboveTheGroundAllAlongItsLength) {
  World3D s;
  auto* road = s.engine.world().createObject("Road")->addComponent<Road>();
  road->points = {{-400, 0, -300}, {0, 0, 100}, {350, 0, 0}};
  road->width = 10;
  s.frame();
  const Mesh& mesh = road->mesh();
  ASSERT_GT(mesh.triangleCount(), 100u);
  float highest = 0;
  for (const MeshVertex& v : mesh.vertices) {
    float ground = s.terrain->groundHeight(v.position);
    EXPECT_GE(v.position.y, ground + 0.3f) << "sunk into the hill at " << v.position.x << ", " << v.position.z;
    highest = std::max(highest, v.position.y - ground);
    EXPECT_GT(v.normal.y, 0.5f);
  }
  EXPECT_LT(highest, 8.0f) << "the road leaves the ground";
}

TEST(CloudLayer, SurroundsTheViewerWhereverItFliesAndThinsOutInsideACloud) {
  Engine engine;
  SceneRenderer renderer;
  NullRenderBackend backend;
  Object* camObject = engine.world().createObject("Camera");
  camObject->addComponent<Camera>()->farClipPlane = 20000;
  camObject->setRotation(Quat::euler(-89, 0, 0));  // looking straight up
  auto* layer = engine.world().createObject("Layer")->addComponent<CloudLayer>();
  layer->object().setPosition({0, 500, 0});
  layer->wind = {};
  layer->clouds = 30;
  layer->tileSize = 2000;
  engine.runFrame(1.0 / 60);
  auto puffsSeenFrom = [&](Vec3 at) {
    camObject->setPosition(at);
    renderer.render(engine.world(), backend, 1280, 720);
    return renderer.frame().stats.cloudPuffs;
  };
  int here = puffsSeenFrom({0, 0, 0});
  EXPECT_GT(here, 0);
  // Many tiles away the same pattern repeats round the viewer.
  EXPECT_EQ(puffsSeenFrom({2000.0f * 7, 0, -2000.0f * 3}), here);
  // Every cloud is placed within half a tile of the viewer.
  for (const Cloud& c : layer->cloudList()) {
    float edge = 0;
    Vec3 p = layer->placeCloud(c, {12345, 0, -6789}, 0, edge);
    EXPECT_LE(std::fabs(p.x - 12345), 1000.01f);
    EXPECT_LE(std::fabs(p.z + 6789), 1000.01f);
    EXPECT_LE(edge, 1.0001f);
  }
  // From the middle of a cloud its own puffs fade away instead of filling the view.
  const Cloud& c = layer->cloudList().front();
  float edge = 0;
  Vec3 centre = layer->placeCloud(c, {}, 0, edge);
  const CloudPuff& puff = layer->puffs()[static_cast<size_t>(c.firstPuff)];
  int inside = puffsSeenFrom(centre + puff.offset);
  int below = puffsSeenFrom(centre + puff.offset + Vec3{0, -puff.size * 3, 0});
  EXPECT_LT(inside, below);
}

// The island the flying scenes place: everything a jet can fly into has a collider's
// crash tag, "Airport" on the airfield (safe to touch), "Scene" everywhere else.
TEST(Island, EverythingAJetCanHitCarriesACrashTag) {
  test::TempDir dir;
  EngineConfig config;
  config.dataDir = WINGFIRE_DATA_DIR;
  Engine engine(config);
  registerEveryComponent(engine);
  engine.loadData();
  engine.openScene(test::writeJson(dir / "island.json", {{"objects", {{{"name", "Island"}, {"template", "Island"}}}}}));
  engine.runFrame(0.02);

  Object* island = engine.world().find("Island");
  ASSERT_NE(island, nullptr);
  std::vector<Collider*> colliders;
  island->getComponentsInChildren(colliders);
  int airport = 0, scene = 0;
  for (Collider* c : colliders) {
    const Object& o = c->object();
    bool onAirfield = o.isDescendantOf(*engine.world().find("Island/Airfield"));
    EXPECT_EQ(o.tagName(), onAirfield ? "Airport" : "Scene") << o.name();
    (onAirfield ? airport : scene)++;
  }
  EXPECT_GE(airport, 10);  // runway, taxiways, apron, hangars, tower, tanks
  EXPECT_GT(scene, 40);    // ground, sea, the town's houses and blocks
  EXPECT_NE(island->getComponent<TerrainCollider>(), nullptr);
  // The look comes from the island's own material.
  auto* look = engine.world().find("Island/Environment")->getComponent<SceneryLook>();
  EXPECT_EQ(look->applied(), findLook("look_noon"));
}

}  // namespace
}  // namespace wf
