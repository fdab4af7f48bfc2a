// Fuzz target: the scene and template loader. An input is the text of a scene file or of a
// template file; it is read as the game reads its data, and a scene that is accepted runs
// for a few frames (creation, starts, physics, effects), since a value can be harmless to
// read and ruinous to run. Refusals (DataError) are the expected outcome of most inputs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz_engine.hpp"

// Besides libFuzzer's byte mutations, one of its own: an object or template copied many
// times over (every field still in range, the cost multiplied), the kind of input that
// passes each field's check and exhausts the engine by sheer numbers.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  if (seed % 4 != 0) return LLVMFuzzerMutate(data, size, maxSize);
  nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false, true);
  const char* key = doc.is_object() && doc.contains("objects")     ? "objects"
                    : doc.is_object() && doc.contains("templates") ? "templates"
                                                                   : nullptr;
  if (!key || !doc[key].is_array() || doc[key].empty()) return LLVMFuzzerMutate(data, size, maxSize);
  nlohmann::json& list = doc[key];
  const nlohmann::json picked = list[(seed / 4) % list.size()];
  const unsigned copies = 2 + (seed / 16) % 400;
  for (unsigned i = 0; i < copies; ++i) {
    nlohmann::json copy = picked;
    if (copy.is_object() && copy.contains("name") && copy["name"].is_string())
      copy["name"] = copy["name"].get<std::string>() + std::to_string(i);
    list.push_back(std::move(copy));
  }
  const std::string text = doc.dump();
  if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::copy(text.begin(), text.end(), data);
  return text.size();
}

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
