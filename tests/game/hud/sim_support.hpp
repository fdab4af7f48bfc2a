#pragma once
// Runs a scene given as JSON through the sim (the game's data, --gui-trace on) and reads
// what the GUI drew in a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/sim.hpp"
#include "support/files.hpp"

namespace wf::test {

using json = nlohmann::json;

struct HudRun {
  json scene;
  json events = json::array();
  int frames = 3;
  int width = 1280, height = 720;
  std::vector<std::string> watches;
  std::vector<std::pair<std::string, int32_t>> prefs;  // the store before the run
  bool uiTrace = false;

  /// The report, or null when the sim refused the run.
  json report() const {
    TempDir dir;
    SimOptions o;
    o.dataDir = WINGFIRE_DATA_DIR;
    o.sceneFile = writeJson(dir / "scene.json", scene);
    if (!events.empty()) o.inputFile = writeJson(dir / "input.json", {{"events", events}});
    o.frames = frames;
    o.fps = 50;
    o.width = width;
    o.height = height;
    o.guiTrace = true;
    o.watches = watches;
    o.prefs = prefs;
    o.uiTrace = uiTrace;
    o.report = (dir / "report.json").string();
    if (runSim(o) != 0) return nullptr;
    return json::parse(readFile(dir / "report.json"));
  }
};

/// What the GUI drew in frame `n` (from 1).
inline const json& drawn(const json& report, int n) { return report["guiTrace"][static_cast<size_t>(n - 1)]["items"]; }

/// The textures of one name among the items, in drawing order.
inline std::vector<json> textures(const json& items, const std::string& name) {
  std::vector<json> out;
  for (const auto& i : items)
    if (i["kind"] == "texture" && i["texture"] == name) out.push_back(i);
  return out;
}

inline std::vector<float> rectOf(const json& item) { return item["rect"].get<std::vector<float>>(); }

inline void expectRect(const json& item, std::vector<float> want, float tolerance = 0.01f) {
  const auto got = rectOf(item);
  ASSERT_EQ(got.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << item.dump();
}

/// A scene object with components (and optional tag and pose).
inline json object(const std::string& name, json components = json::array(), json extra = json::object()) {
  json o = {{"name", name}, {"components", std::move(components)}};
  o.update(extra);
  return o;
}

}  // namespace wf::test
