// The whole journey through the built binary: the splash, the menu, Play, level 3, the
// hangar, buying jet 2, Start, the battle of level 3 with jet 2 won, Menu, and the menu
// again with the coins and unlocks. Scene 2 is a short battle here (journey_data.hpp) so
// that the sim can win it with the held gun; everything else is the game's data.
#include <nlohmann/json.hpp>

#include "fixture.hpp"
#include "journey_data.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;
const fs::path kTestData = WINGFIRE_TEST_DATA_DIR;

TEST(Journey, FromTheSplashThroughTheHangarToAWonBattleAndBack) {
  TempDir dir;
  const fs::path data = journeyData(dir.path());
  const std::vector<std::string> watched = {
      "Canvas/Main/Coins/Amount.Text.text", "Canvas/LevelSelect/Level3.Button.interactable",
      "Canvas/LevelSelect/Level4.Button.interactable", "tag:Player[0].MeshRenderer.material"};
  std::vector<std::string> args = {"--data",
                                   data.string(),
                                   "sim",
                                   "--scene",
                                   "0",
                                   "--seconds",
                                   "37",
                                   "--save-dir",
                                   (dir / "save").string(),
                                   "--pref",
                                   "lnxGkvcg659=8000",
                                   "--pref",
                                   "LevelsUnlocked=3",
                                   "--input",
                                   (kTestData / "frontend" / "journey_input.json").string(),
                                   "--report",
                                   (dir / "report.json").string()};
  for (const auto& w : watched) args.insert(args.end(), {"--watch", w});
  const RunResult run = runWingfire(args, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const json r = json::parse(readFile(dir / "report.json"));

  std::vector<std::string> events;
  for (const auto& e : r["analytics"])
    events.push_back(e[0].get<std::string>() + "/" + e[1].get<std::string>() + "/" + e[2].get<std::string>());
  const std::vector<std::string> want = {"MainMenuEvents/DesignEvent/MainScreen-First",
                                         "MainMenuEvents/ButtonClicked/PlayButton",
                                         "MainMenuEvents/DesignEvent/LSScreen",
                                         "MainMenuEvents/DesignEvent/JSScreen",
                                         "PurchaseEvents/PurchaseSuccessful/Plane2",
                                         "MainMenuEvents/DesignEvent/GPScreen",
                                         "LevelProgression/Started/Level31",
                                         "LevelDesignEvents/ResumeClicked/Level31",
                                         "LevelProgression/Completed/Level31",
                                         "LevelDesignEvents/MainMenuClicked/Level31",
                                         "MainMenuEvents/DesignEvent/MainScreen-First"};
  EXPECT_EQ(events, want);
  // 8000 - 7000 for the Guardian + 1500 for the win; Menu unlocks nothing. The pilot's
  // logbook keeps its own keys beside these ("Logbook.*", tests/game/logbook/).
  json saved = json::object();
  for (const auto& [key, value] : r["prefs"].items())
    if (key.rfind("Logbook.", 0) != 0) saved[key] = value;
  EXPECT_EQ(r["prefs"].value("Logbook.Won", 0), 1);
  EXPECT_EQ(saved, json::parse(R"({"CurrentLevel": 3, "CurrentPlane": 2, "IsJoyStick": 0, "LevelsUnlocked": 3,
                                        "Plane0": 10, "Plane2": 10, "lnxGkvcg659": 2500})"));
  EXPECT_EQ(r["scene"], 1);
  for (const auto& line : r["log"])
    EXPECT_EQ(line.get<std::string>().find("button"), std::string::npos) << line << ": every press landed";

  const json& w = r["watch"];
  const size_t last = w[watched[0]].size() - 1;
  EXPECT_EQ(w[watched[0]][last], "2500") << "the main panel shows the new total";
  EXPECT_EQ(w[watched[1]][last], true);
  EXPECT_EQ(w[watched[2]][last], false);
  // The battle flew the Guardian: its olive is the only jet of that colour.
  bool guardian = false;
  for (const json& m : w[watched[3]]) guardian = guardian || m == "jet_olive";
  EXPECT_TRUE(guardian);
}

}  // namespace
}  // namespace wf::test
