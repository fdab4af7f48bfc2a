#pragma once
// The engine every fuzz target drives: headless, every component type the data may name,
// the game's templates loaded. It is made afresh every few hundred inputs, so what a run
// keeps (analytics, device requests, assets made on first use) cannot pile up across a
// long fuzz run; the log is emptied for each input.
#include <memory>

#include "app/boot/boot.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/platform/log.hpp"

namespace wf::fuzz {

inline Engine& engine() {
  constexpr int kInputsPerEngine = 500;
  static std::unique_ptr<Engine> e;
  static int inputs = 0;
  if (!e || ++inputs % kInputsPerEngine == 0) {
    e.reset();
    EngineConfig config;
    config.dataDir = WINGFIRE_DATA_DIR;
    e = std::make_unique<Engine>(config);
    registerEveryComponent(*e);
    e->templates().loadFolder(config.dataDir / "templates", e->registry(), &e->assets());
  }
  e->log().clear();
  return *e;
}

/// Frames at 60 a second, the sim's pace.
inline void runFrames(Engine& e, int frames) {
  for (int i = 0; i < frames; ++i) e.runFrameMicros(16667);
}

}  // namespace wf::fuzz
