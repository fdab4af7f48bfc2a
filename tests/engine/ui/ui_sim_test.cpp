// The sample canvas in `wingfire sim`: scripted presses drive its panel flow, and the
// report shows it through --watch and --ui-trace, refused presses included.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/files.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;

const fs::path kSample = fs::path(WINGFIRE_TEST_DATA_DIR) / "ui/sample_canvas.json";

// Gives a pointer into `frame`, valid only as long as the report it came from, or nullptr when no
// element has that path. The checks below use nullptr to mean that an element was not on screen.
const json* elementAt(const json& frame, const std::string& path) {
  for (const json& e : frame["elements"])
    if (e["path"] == path) return &e;
  return nullptr;
}

TEST(UiSim, ScriptedPressesDriveThePanelFlowAndRefusedOnesAreLogged) {
  TempDir dir;
  const std::string pages = "Canvas/Pages/";
  // A "button" event without "down" is a whole press in one frame; with "down" true and later
  // false it is held in between, as Back is from frame 12 to 14. The presses at frames 5, 6 and 15
  // are there to be refused, each for a different reason.
  json events = json::array({
      {{"frame", 3}, {"button", pages + "Main/Play"}},
      {{"frame", 5}, {"button", pages + "Main/Play"}},      // the main page is hidden now
      {{"frame", 6}, {"button", pages + "Levels/Level5"}},  // locked
      {{"frame", 7}, {"button", pages + "Levels/Level2"}},  // Status "Level 2", the briefing page
      {{"frame", 9}, {"key", "Cancel"}, {"down", true}},    // the briefing's Back
      {{"frame", 10}, {"key", "Cancel"}, {"down", false}},
      {{"frame", 12}, {"button", pages + "Levels/Back"}, {"down", true}},
      {{"frame", 14}, {"button", pages + "Levels/Back"}, {"down", false}},
      {{"frame", 15}, {"button", "Canvas/Nowhere"}},
      {{"frame", 16}, {"activate", "Canvas/Settings"}, {"active", true}},
  });
  fs::path script = writeJson(dir / "flow.json", {{"events", events}});
  // The 17 frames leave one more after the last event at 16. A watch is written as object path,
  // component and field, joined by dots.
  RunResult r = runWingfire({"sim",
                             "--scene-file",
                             kSample.string(),
                             "--frames",
                             "17",
                             "--input",
                             script.string(),
                             "--ui-trace",
                             "--watch",
                             pages + "Main.transform.active",
                             "--watch",
                             pages + "Levels.transform.active",
                             "--watch",
                             pages + "Briefing.transform.active",
                             "--watch",
                             pages + "Briefing/Status.Text.text",
                             "--watch",
                             pages + "Levels/Level5.Button.interactable",
                             "--watch",
                             "Canvas/Settings.transform.active"},
                            dir.path());
  // Stops here if the run failed, since its output might then not be JSON to parse.
  ASSERT_EQ(r.status, 0) << r.err;
  json report = json::parse(r.out);
  // The whole log is compared, in the order of the events, so an accepted press that logged
  // something would fail this too.
  EXPECT_EQ(report["log"], (json{"button Canvas/Pages/Main/Play not pressable (hidden)",
                                 "button Canvas/Pages/Levels/Level5 not pressable (not interactable)",
                                 "button Canvas/Nowhere not pressable (missing)"}));
  // Each watched value is a list with one entry a frame, so index i holds frame i + 1.
  const json& w = report["watch"];
  // Frame by frame (frame 1 first): presses act in the frame they are fed to.
  EXPECT_EQ(
      w[pages + "Main.transform.active"],
      json::parse("[true,true,false,false,false,false,false,false,false,false,false,false,false,true,true,true,true]"));
  EXPECT_EQ(
      w[pages + "Levels.transform.active"],
      json::parse("[false,false,true,true,true,true,false,false,true,true,true,true,true,false,false,false,false]"));
  // Read together, the three lists show exactly one page active in every frame: Main for 1 to 2,
  // Levels for 3 to 6, Briefing for 7 to 8, Levels for 9 to 13, and Main again from 14, when Back
  // is released.
  EXPECT_EQ(
      w[pages + "Briefing.transform.active"],
      json::parse(
          "[false,false,false,false,false,false,true,true,false,false,false,false,false,false,false,false,false]"));
  // Frame 6, when the briefing page is still hidden: a watch reads objects that are not shown,
  // while the trace leaves them out. The text changes at index 6, in the same frame as the press
  // on Level2.
  EXPECT_EQ(w[pages + "Briefing/Status.Text.text"][5], "No level chosen");
  EXPECT_EQ(w[pages + "Briefing/Status.Text.text"][6], "Level 2");
  EXPECT_EQ(w[pages + "Levels/Level5.Button.interactable"][5], false);
  // Index 14 is frame 15, the last before the script switches the settings on at 16.
  EXPECT_EQ(w["Canvas/Settings.transform.active"][14], false);
  EXPECT_EQ(w["Canvas/Settings.transform.active"][15], true) << "activated by the script";

  const json& trace = report["uiTrace"];
  // One entry a frame, also counted from 0, so trace[6] is frame 7, as its own "frame" field
  // confirms.
  ASSERT_EQ(trace.size(), 17u);
  const json& briefing = trace[6];
  EXPECT_EQ(briefing["frame"], 7);
  const json* status = elementAt(briefing, pages + "Briefing/Status");
  // The pointer is used in the next lines, so a missing element must end the test here; the
  // message prints the frame's whole trace.
  ASSERT_NE(status, nullptr) << briefing.dump();
  EXPECT_EQ((*status)["text"]["text"], "Level 2");
  EXPECT_EQ((*status)["rect"], json::parse("[380,240,520,120]"));
  EXPECT_EQ(elementAt(briefing, pages + "Main/Play"), nullptr) << "hidden pages are not listed";
  // Frame 13 lies between the down at 12 and the up at 14, so the button must still be held.
  const json* back = elementAt(trace[12], pages + "Levels/Back");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ((*back)["button"]["state"], "pressed") << "held by the script";
  // The settings box was switched on at frame 16, and by frame 17 its button is listed as shown.
  EXPECT_NE(elementAt(trace[16], "Canvas/Settings/Box/Close"), nullptr);
}

}  // namespace
}  // namespace wf::test
