#pragma once
// An engine with the game's templates and, unless told otherwise, the house advertising
// network; a scene with the advertising manager ("Ads"), the test panel ("Panel", a
// DemoScript, which is a reward listener) and an object whose component is not one
// ("Other"). Frames are 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/boot/boot.hpp"
#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_system.hpp"
#include "services/ads_in_app_manager.hpp"
#include "services/demo_script.hpp"
#include "services/house_ad_network.hpp"
#include "support/files.hpp"

namespace wf::test {

using json = nlohmann::json;

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() { restart(AdFill::Fill); }

  /// A fresh engine; `fill` none: no advertising SDK in the run at all.
  void restart(std::optional<AdFill> fill, bool privacyAnswered = true) {
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Engine& e = *engine_;
    registerEveryComponent(e);
    registerExtra(e.registry());
    e.templates().loadFolder(std::filesystem::path(WINGFIRE_DATA_DIR) / "templates", e.registry(), &e.assets());
    if (privacyAnswered) e.prefs().setInt(SimulatedAdsSdk::kPrivacyKey, SimulatedAdsSdk::kAgreed);
    if (fill) network_ = HouseAdNetwork::install(e, *fill);
  }
  virtual void registerExtra(ComponentRegistry&) {}

  /// Opens the scene, with these objects besides the manager, the panel and "Other".
  void open(json extra = json::array(), json managerFields = json::object()) {
    json manager = {{"type", "AdsInAppManager"}};
    manager.update(managerFields);
    json objects = json::array({{{"name", "Ads"}, {"components", json::array({manager})}},
                                {{"name", "Panel"}, {"components", json::array({{{"type", "DemoScript"}}})}},
                                {{"name", "Other"}, {"components", json::array({{{"type", "Light"}}})}}});
    for (auto& o : extra) objects.push_back(o);
    engine().openScene(writeJson(dir_ / "scene.json", {{"scene", "Ads"}, {"objects", objects}}), 1);
    frame();
  }

  Engine& engine() { return *engine_; }
  World& world() { return engine().world(); }
  void frame() { engine().runFrameMicros(16667); }
  void runFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) frame();
  }
  AdsInAppManager& ads() { return *AdsInAppManager::instance(world()); }
  DemoScript& demo() { return *world().find("Panel")->getComponent<DemoScript>(); }
  Component& other() { return *world().find("Other")->components().front(); }
  SimulatedAdsSdk& sdk() { return network_->sdk(); }
  /// A card or strip of the house network on screen, or nullptr.
  Object* shownAd(const std::string& name) {
    Object* o = world().find("HouseAds/" + name);
    return o && o->activeInHierarchy() && !o->destroyPending() ? o : nullptr;
  }
  int logged(const std::string& line) {
    const auto& lines = engine().log().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  /// Initialises the SDK and lets the first advertisements load.
  void initialize() {
    ads().InitializeAdsSdk();
    runFor(1);
  }

  TempDir dir_;
  std::unique_ptr<Engine> engine_;
  HouseAdNetwork* network_ = nullptr;
};

}  // namespace wf::test
