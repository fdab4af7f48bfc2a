/*
 * Fills an engine's registry, then opens its first scene; registration must come first, since
 * scene data names component types.
 */
#include "app/boot/boot.hpp"

#include <string>

#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/register_engine.hpp"
#include "game/register_game.hpp"

namespace wf {

void registerEveryComponent(Engine& engine) {
  registerEngineComponents(engine.registry());
  registerGameComponents(engine.registry());
}

void openFirstScene(Engine& engine, const std::filesystem::path& sceneFile, std::optional<int> index) {
  if (!sceneFile.empty()) {
    // Without an index the scene number is -1, whereas the lookup below defaults to 0.
    engine.openScene(sceneFile, index.value_or(-1));
    return;
  }
  int scene = index.value_or(0);
  auto file = engine.sceneFile(scene);
  // An empty path means no such scene; throwing here keeps it from reaching openScene.
  if (file.empty())
    throw DataError{"no scene " + std::to_string(scene) + " in " + (engine.config().dataDir / "scenes").string()};
  engine.openScene(file, scene);
}

}  // namespace wf
