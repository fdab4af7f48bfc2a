#pragma once
// How every run starts, the same in the window, the sim, the tests and the benchmarks:
// an engine with every component type the data may name, then the data folder checked
// and the first scene opened.
#include <filesystem>
#include <optional>

namespace wf {

class Engine;

/// Registers every component type data files may name: the engine's and the game's.
void registerEveryComponent(Engine& engine);

/// Opens the run's first scene: `sceneFile` when given (as scene `index`, if any), else
/// scene `index` (0 by default) of the engine's data folder. Throws DataError, also when
/// the data folder has no such scene.
void openFirstScene(Engine& engine, const std::filesystem::path& sceneFile, std::optional<int> index);

}  // namespace wf
