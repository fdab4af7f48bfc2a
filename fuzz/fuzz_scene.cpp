// Fuzz target: the scene and template loader. An input is the text of a scene file or of a
// template file; it is read as the game reads its data, and a scene that is accepted runs
// for a few frames (creation, starts, physics, effects), since a value can be harmless to
// read and ruinous to run. Refusals (DataError) are the expected outcome of most inputs.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz_engine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wf::Engine& engine = wf::fuzz::engine();
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    nlohmann::json doc = wf::parseDataJson("input", text);
    if (doc.is_object() && doc.contains("templates")) {
      wf::TemplateLibrary library(engine.handles());
      library.loadDocuments({{"input", doc}}, engine.registry(), &engine.assets());
      return 0;
    }
    engine.openScene(wf::buildScene("input", doc, engine.registry(), engine.templates(), &engine.assets()));
    wf::fuzz::runFrames(engine, 3);
  } catch (const wf::DataError&) {
  }
  return 0;
}
