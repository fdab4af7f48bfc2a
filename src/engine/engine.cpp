#include "engine/engine.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_components.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/save_notice.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/settings.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_textures.hpp"

namespace wf {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      handles_(std::make_unique<HandleTable>()),
      log_(std::make_unique<Log>()),
      random_(config_.seed),
      effectSeed_(config_.seed ^ 0x5EEDF00Dull),
      time_(std::make_unique<Time>()),
      input_(std::make_unique<Input>()),
      device_(std::make_unique<Device>()),
      analytics_(std::make_unique<Analytics>(*log_)),
      prefs_(config_.saveDir ? PrefStore::open(*config_.saveDir, *log_) : PrefStore::inMemory(*log_)),
      saveNotice_(std::make_unique<SaveNotice>()),
      registry_(std::make_unique<ComponentRegistry>()),
      templates_(std::make_unique<TemplateLibrary>(*handles_)),
      assets_(std::make_unique<AssetLibrary>()),
      gui_(std::make_unique<Gui>(*input_, *log_, assets_.get())),
      ui_(std::make_unique<UiSystem>(*input_, *log_, *gui_, assets_.get())),
      audio_(std::make_unique<AudioSystem>(*log_, assets_.get())) {
  analytics_->setClock([this] { return time_->realTime(); });
  setPhysics(std::make_unique<PhysicsWorld>());
  world_ = std::make_unique<World>(this);
  addUiTextures(*assets_);
  // The menus' sounds: a tick for a move, a blip up to confirm, one down to go back.
  ui_->setSoundHook([this](UiSystem::Sound s) {
    static constexpr const char* kClips[] = {"ui_move", "ui_confirm", "ui_back"};
    audio_->playFlat(assets_->find<AudioClip>(kClips[static_cast<int>(s)]), AudioChannel::Interface, 0.6f);
  });
}

void Engine::setPhysics(std::unique_ptr<PhysicsSystem> p) {
  physics_ = std::move(p);
  physicsWorld_ = dynamic_cast<PhysicsWorld*>(physics_.get());
}

Engine::~Engine() {
  // The world goes first: its components may still talk to physics while they leave.
  world_.reset();
  physics_.reset();
}

void Engine::loadData() {
  if (config_.dataDir.empty()) return;
  auto templatesDir = config_.dataDir / "templates";
  std::error_code ec;
  if (std::filesystem::is_directory(templatesDir, ec)) templates_->loadFolder(templatesDir, *registry_, assets_.get());
  // Check every scene now, so a bad file stops the run before it starts.
  for (auto& f : jsonFilesIn(config_.dataDir / "scenes"))
    (void)loadSceneFile(f, *registry_, *templates_, assets_.get());
}

std::filesystem::path Engine::sceneFile(int index) const {
  // Every file was listed once at start (loadData), so a broken entry has stopped the run
  // already; one that broke since is passed over here rather than thrown mid-frame.
  try {
    const auto hits = jsonFilesIn(config_.dataDir / "scenes", std::to_string(index) + "_");
    return hits.empty() ? std::filesystem::path() : hits.front();
  } catch (const DataError&) {
    return {};
  }
}

void Engine::openScene(const std::filesystem::path& file, int index) {
  openScene(loadSceneFile(file, *registry_, *templates_, assets_.get()), index);
}

void Engine::openScene(SceneData scene, int index) {
  world_->clearForLoad();
  enterScene(std::move(scene), index);
}

void Engine::enterScene(SceneData scene, int index) {
  if (sceneEntering_) sceneEntering_(index);
  if (scene.fixedStep) time_->setFixedDeltaTime(*scene.fixedStep);
  currentScene_ = index;
  // Creation hooks follow file order, depth first, once every object is in the world;
  // every start waits for the next start point, after the whole scene has been created.
  world_->adoptScene(std::move(scene.roots));
  linkRefusalReported_ = false;
  reportBudget();
}

void Engine::reportRefusedLinks() {
  if (device_->takeRefusedLinks() > 0 && !linkRefusalReported_) {
    linkRefusalReported_ = true;
    log_->notice(
        "device: a web page was asked for with no press in that frame (or within a second of the last); not opened");
  }
}

void Engine::reportBudget() {
  if (std::string cost = world_->costNotice(); !cost.empty()) log_->write(cost);
  if (world_->budgetNotice())
    log_->notice("world: " + std::to_string(world_->objectBudget()) +
                 " objects, the most a scene holds; copies beyond are not made");
}

void Engine::applyVolumes() {
  // The player's volumes, read as the frame's mix is made.
  audio_->setMasterVolume(settingFactor(*prefs_, Setting::MasterVolume));
  audio_->setChannelVolume(AudioChannel::Effects, settingFactor(*prefs_, Setting::EffectsVolume));
  audio_->setChannelVolume(AudioChannel::Engine, settingFactor(*prefs_, Setting::EngineVolume));
  audio_->setChannelVolume(AudioChannel::Interface, settingFactor(*prefs_, Setting::EffectsVolume));
  audio_->setChannelVolume(AudioChannel::Music, settingFactor(*prefs_, Setting::MusicVolume));
}

void Engine::runFrame(double unscaledSeconds, int guiPasses) {
  runFrameMicros(static_cast<int64_t>(std::llround(unscaledSeconds * 1e6)), guiPasses);
}

void Engine::runFrameMicros(int64_t unscaledUs, int guiPasses) {
  World& w = *world_;
  // 1. Input for the frame.
  input_->beginFrame();
  // 2. Clocks.
  int steps = time_->beginFrame(unscaledUs);
  // The world's sounds stand still with game time; under a held run nothing is heard.
  audio_->setStill(time_->standsStill(), time_->held());
  audio_->beginFrame(time_->realMicros(), time_->frameCount());
  w.setGameTime(time_->gameMicros());
  w.scheduler().setClocks({time_->gameMicros(), time_->realMicros(), time_->frameCount()});
  // 2b. The UI's pointer, key and scripted events (a web page opens only in a frame where
  // a person pressed something).
  device_->beginFrame(input_->personPressed() || ui_->pressesQueued(), time_->realTime());
  ui_->processInput(w, time_->unscaledDeltaTime());
  // 3. Fixed physics steps.
  time_->setInFixedStep(true);
  for (int i = 0; i < steps; ++i) {
    w.runStarts();
    w.runFixedUpdate();
    if (physics_) {
      physics_->step(time_->fixedDeltaTime());
      physics_->deliverEvents();
    }
#ifdef WINGFIRE_VALIDATE
    w.validate();
#endif
  }
  time_->setInFixedStep(false);
  // 4. Frame updates.
  w.runStarts();
  w.runUpdate();
  // 5. Timed sequences and delayed calls whose time has come.
  w.scheduler().run();
  // 6. Late updates, after the starts of copies made this frame.
  w.runStarts();
  w.runLateUpdate();
  // 7. GUI passes (and, over them, what the player must know of the saved progress).
  saveNotice_->update(*prefs_, time_->realTime());
  gui_->beginFrame(guiPasses);
  for (int p = 0; p < guiPasses; ++p) {
    gui_->beginPass(p);
    w.runGui([](void* gui) { static_cast<Gui*>(gui)->resetState(); }, gui_.get());
    gui_->resetState();
    saveNotice_->draw(*gui_, *prefs_, time_->realTime());
    gui_->endPass();
  }
  // 8. Destruction, then a requested scene load.
  w.flushDestroyed(time_->gameMicros());
#ifdef WINGFIRE_VALIDATE
  w.validate();
#endif
  reportBudget();
  reportRefusedLinks();
  device_->endFrame();
  applyVolumes();
  audio_->endFrame();
  if (pendingScene_) {
    int index = *pendingScene_;
    pendingScene_.reset();
    auto file = sceneFile(index);
    if (file.empty()) {
      // A scene index the data does not have (a scene file missing or not made yet): the request
      // is logged and play goes on in the current scene.
      log_->notice("no scene " + std::to_string(index) + " in " + (config_.dataDir / "scenes").string() +
                   "; staying in the current scene");
      return;
    }
    try {
      SceneData scene = loadSceneFile(file, *registry_, *templates_, assets_.get());
      w.clearForLoad();
      enterScene(std::move(scene), index);
    } catch (const DataError& e) {
      fatalError_ = e.message;
      log_->notice(e.message);
    }
  }
  // 9. The UI lays out what the frame left and builds what the window draws.
  ui_->endFrame();
}

}  // namespace wf
