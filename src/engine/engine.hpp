#pragma once
// The engine: owns the world and every facility components reach through it (time,
// input, log, random, preference store, device, analytics, physics, templates, GUI and
// UI), and runs one frame in the documented order (docs/architecture.md, "One frame").
// Every component may include this header: it names the facilities without including
// them, so a component includes the header of each facility it uses.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/random.hpp"

namespace wf {

class Analytics;
class AssetLibrary;
class AudioSystem;
class ComponentRegistry;
class Device;
class Gui;
class HandleTable;
class Input;
class Log;
class PhysicsSystem;
class PhysicsWorld;
class PrefStore;
class SaveNotice;
class TemplateLibrary;
class Time;
class UiSystem;
class World;
struct SceneData;

struct EngineConfig {
  std::filesystem::path dataDir;                 // holds scenes/ and templates/; may be empty in tests
  std::optional<std::filesystem::path> saveDir;  // preference store; none = in memory
  uint64_t seed = 1;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  /// Where every object of this engine (its world's and its templates') takes its handle.
  HandleTable& handles() { return *handles_; }
  Time& time() { return *time_; }
  Input& input() { return *input_; }
  Log& log() { return *log_; }
  Random& random() { return random_; }
  /// Seeds for visual effects, a chain of their own from the run's seed: effects draw
  /// their own numbers, so adding or tuning one never shifts the game's sequence.
  uint64_t nextEffectSeed() {
    effectSeed_ = effectSeed_ * 6364136223846793005ull + 1442695040888963407ull;
    return effectSeed_;
  }
  uint64_t effectSeedState() const { return effectSeed_; }
  void setEffectSeedState(uint64_t s) { effectSeed_ = s; }
  PrefStore& prefs() { return *prefs_; }
  Device& device() { return *device_; }
  Analytics& analytics() { return *analytics_; }
  ComponentRegistry& registry() { return *registry_; }
  TemplateLibrary& templates() { return *templates_; }
  AssetLibrary& assets() { return *assets_; }
  Gui& gui() { return *gui_; }
  UiSystem& ui() { return *ui_; }
  AudioSystem& audio() { return *audio_; }
  PhysicsSystem* physics() { return physics_.get(); }
  /// The Bullet world every engine starts with (bodies, colliders, queries).
  PhysicsWorld& physicsWorld() { return *physicsWorld_; }
  void setPhysics(std::unique_ptr<PhysicsSystem> p);
  const EngineConfig& config() const { return config_; }

  // ---- data ---------------------------------------------------------------------------
  /// Loads every template and checks every scene file of the data folder. Throws DataError.
  void loadData();
  /// The file of scene `index` (scenes/<index>_*.json), or empty when there is none.
  std::filesystem::path sceneFile(int index) const;
  /// Puts a scene into the world now (startup and tests). Throws DataError.
  void openScene(const std::filesystem::path& file, int index = -1);
  /// Puts a scene already read and checked (buildScene) into the world now.
  void openScene(SceneData scene, int index = -1);
  /// Loads scene `index` at the end of this frame, replacing the current one. When the
  /// data has no such scene, one log line says so and the current scene stays.
  void loadScene(int index) { pendingScene_ = index; }
  int currentScene() const { return currentScene_; }
  /// Set when a scene load failed at run time: the app stops with this message.
  const std::optional<std::string>& fatalError() const { return fatalError_; }
  /// Called as a scene is about to be put into the world (after the old one left, before
  /// the new one's objects are made): a replay recorder notes the state a battle starts from.
  void setSceneEntering(std::function<void(int index)> f) { sceneEntering_ = std::move(f); }

  // ---- frames -------------------------------------------------------------------------
  /// Runs one frame of `unscaledSeconds` measured time with `guiPasses` GUI passes.
  void runFrame(double unscaledSeconds, int guiPasses = 1);
  void runFrameMicros(int64_t unscaledUs, int guiPasses = 1);

 private:
  void enterScene(SceneData scene, int index);
  void applyVolumes();
  /// One log line when the world first refused a copy for its object budget (per scene).
  void reportBudget();
  /// One log line a scene when a web page was refused for want of a press.
  void reportRefusedLinks();

  // Made in this order in the constructor, and destroyed in the reverse order.
  EngineConfig config_;
  std::unique_ptr<HandleTable> handles_;  // first made, last gone: every object releases into it
  std::unique_ptr<Log> log_;
  Random random_;
  uint64_t effectSeed_ = 0;
  std::unique_ptr<Time> time_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<SaveNotice> saveNotice_;
  std::unique_ptr<ComponentRegistry> registry_;
  std::unique_ptr<TemplateLibrary> templates_;
  std::unique_ptr<AssetLibrary> assets_;
  std::unique_ptr<Gui> gui_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<PhysicsSystem> physics_;
  PhysicsWorld* physicsWorld_ = nullptr;
  std::unique_ptr<World> world_;
  std::optional<int> pendingScene_;
  int currentScene_ = -1;
  std::optional<std::string> fatalError_;
  bool linkRefusalReported_ = false;
  std::function<void(int)> sceneEntering_;
};

}  // namespace wf
