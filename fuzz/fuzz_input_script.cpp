// Fuzz target: the input script reader. An input is the text of a script; one that is
// accepted is fed to an empty world over a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/input_script.hpp"
#include "engine/scene/world.hpp"
#include "fuzz_engine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wf::Engine& engine = wf::fuzz::engine();
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    wf::InputScript script = wf::InputScript::parse("input", wf::parseDataJson("input", text));
    engine.openScene(wf::SceneData{});
    for (uint64_t frame = 1; frame <= 30; ++frame) {
      script.feed(engine, frame, static_cast<double>(frame - 1) / 60.0);
      wf::fuzz::runFrames(engine, 1);
    }
  } catch (const wf::DataError&) {
  }
  return 0;
}
