#pragma once
// A data folder for the whole journey: the game's templates and scenes 0 and 1, and as
// scene 2 the mission's short battle (tests/data/mission/short_battle.json) with its
// quick fight as each of the ten levels and the game's own jet list, so that a held gun
// wins whichever level and jet the menu picks.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace wf::test {

inline nlohmann::json readJsonWithComments(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                               nullptr, true, true);
}

/// Makes the folder under `dir` and returns it.
inline std::filesystem::path journeyData(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  using json = nlohmann::json;
  const fs::path game = WINGFIRE_DATA_DIR, tests = WINGFIRE_TEST_DATA_DIR;
  const fs::path data = dir / "data";
  fs::create_directories(data / "scenes");
  fs::create_directory_symlink(game / "templates", data / "templates");
  for (const char* scene : {"0_splash.json", "1_menu.json"})
    fs::create_symlink(game / "scenes" / scene, data / "scenes" / scene);

  const json gameBattle = readJsonWithComments(game / "scenes" / "2_battle.json");
  json jets;
  for (const json& o : gameBattle["objects"])
    for (const json& c : o.value("components", json::array()))
      if (c["type"] == "GameManager") jets = c["jets"];
  json battle = readJsonWithComments(tests / "mission" / "short_battle.json");
  for (json& o : battle["objects"])
    if (o.contains("components"))
      for (json& c : o["components"])
        if (c["type"] == "GameManager") {
          c["levels"] = json::array();
          for (int i = 0; i < 10; ++i) c["levels"].push_back("Levels/Straight");
          c["jets"] = jets;
        }
  std::ofstream(data / "scenes" / "2_battle.json") << battle.dump(2);
  return data;
}

}  // namespace wf::test
