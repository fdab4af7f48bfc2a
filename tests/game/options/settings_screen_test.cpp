// The settings screen and the controls card in the game's own scenes: reached from the
// menu and the pause screen and left with Esc, rows that show and write the store, the
// press-a-key capture, the not-saved notice, and settings that outlive the run.
#include "options/settings_screen.hpp"
#include "engine/input/input_code.hpp"
#include "engine/settings/bindings.hpp"
#include "engine/ui/slider.hpp"
#include "game/frontend/fixture.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

const std::string kScreen = "SettingsScreen/Screen";
const std::string kPages = kScreen + "/Box/Pages/";
const std::string kCard = "ControlsOverlay/Card";

class SettingsTest : public GameDataTest {
 protected:
  using GameDataTest::GameDataTest;
  /// The menu with its settings overlay open, then the settings screen from it.
  void openFromMenu() {
    open(1);
    seconds(1.6);  // the opening sequence
    press("Canvas/Main/Side/Settings");
    press("Canvas/Settings/Box/More");
    ASSERT_TRUE(shown(kScreen));
  }
  /// Esc as the window gives it: "Cancel" and "Pause" together.
  void escape() {
    for (bool down : {true, false}) {
      engine.input().setKey("Cancel", down);
      engine.input().setKey("Pause", down);
      frame();
    }
  }
  void codes(std::initializer_list<InputCode> pressed) {
    for (InputCode c : pressed) engine.input().codePressed(c);
    frame();
  }
};

TEST_F(SettingsTest, FromTheMenuRowsShowAndWriteTheStoreAndEscGoesBack) {
  openFromMenu();
  const std::string mouse = kPages + "Game/MouseFlying/Control";
  EXPECT_EQ(textOf(mouse + "/Label"), "Off");
  press(mouse);
  frame();
  EXPECT_EQ(pref("Settings.MouseFlying"), 1);
  EXPECT_EQ(textOf(mouse + "/Label"), "On");

  // A slider moved by the player is written in its steps.
  get<Slider>(kPages + "Game/MasterVolume/Control").setNormalizedValue(0.42f);
  frame();
  EXPECT_EQ(pref("Settings.MasterVolume"), 40);
  EXPECT_EQ(textOf(kPages + "Game/MasterVolume/Value"), "40%");

  // The window size goes round the offered sizes; the display page shows it.
  press(kScreen + "/Box/Tabs/Tab1");
  press(kPages + "Display/WindowSize/Control");
  frame();
  EXPECT_EQ(pref("Settings.WindowWidth"), 1366);
  EXPECT_EQ(textOf(kPages + "Display/WindowSize/Control/Label"), "1366 x 768");

  escape();
  EXPECT_FALSE(shown(kScreen));
  EXPECT_TRUE(shown("Canvas/Settings")) << "back to the menu's own settings";
}

// On a 1366x768 display the list stops there: larger windows would not fit.
TEST_F(SettingsTest, TheWindowSizesOfferedAreThoseThatFitTheDisplay) {
  engine.input().setDisplaySize(1366, 768);
  openFromMenu();
  press(kScreen + "/Box/Tabs/Tab1");
  std::vector<std::string> offered;
  for (int i = 0; i < 3; ++i) {
    press(kPages + "Display/WindowSize/Control");
    frame();
    offered.push_back(textOf(kPages + "Display/WindowSize/Control/Label"));
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"1366 x 768", "800 x 600", "1024 x 768"}));
}

TEST_F(SettingsTest, FromThePauseScreenEscClosesItAndTheGameStaysPaused) {
  open(2);
  frames(5);
  press("BattleUI/HUD/Pause");
  seconds(0.3);
  ASSERT_EQ(engine.time().timeScale(), 0.0f);
  for (const char* button : {"Settings", "Controls"}) {
    SCOPED_TRACE(button);
    press(std::string("BattleUI/Pause/Box/") + button);
    const std::string opened =
        std::string(button) == "Settings" ? "BattleUI/Settings/Screen" : "BattleUI/Controls/Card";
    ASSERT_TRUE(shown(opened));
    escape();
    EXPECT_FALSE(shown(opened));
    EXPECT_TRUE(shown("BattleUI/Pause")) << "Esc closed the screen in front, not the pause behind it";
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
  }
}

TEST_F(SettingsTest, ThePressOfAKeyBindsItWarnsOfAConflictAndEscCancels) {
  openFromMenu();
  press(kScreen + "/Box/Tabs/Tab2");
  const std::string fire = kPages + "FlyingKeys/Fire/Key1";
  press(fire);
  ASSERT_TRUE(shown(kScreen + "/Capture"));
  EXPECT_NE(textOf(kScreen + "/Capture/Card/Text").find("FIRE"), std::string::npos);
  codes({padCode(PadButton::A)});  // not a key: still waiting
  EXPECT_TRUE(shown(kScreen + "/Capture"));
  // F moves the throttle too: bound all the same, with a warning.
  codes({key::letter('F')});
  EXPECT_FALSE(shown(kScreen + "/Capture"));
  EXPECT_EQ(pref("Keys.Fire.1"), key::letter('F'));
  EXPECT_EQ(textOf(fire + "/Label"), "F");
  EXPECT_EQ(textOf(kScreen + "/Box/Warning"), "F also does THROTTLE DOWN");

  // Esc cancels and leaves the slot; Backspace empties it.
  press(kPages + "FlyingKeys/Boost/Pad1");
  codes({key::kEscape});
  EXPECT_EQ(pref("Pad.Boost.1"), -1) << "nothing written";
  EXPECT_TRUE(shown(kScreen)) << "Esc ended the capture, not the screen";
  press(kPages + "FlyingKeys/Boost/Pad1");
  codes({key::kBackspace});
  EXPECT_EQ(pref("Pad.Boost.1"), kNoInput);
  EXPECT_EQ(textOf(kPages + "FlyingKeys/Boost/Pad1/Label"), "-");

  press(kPages + "FlyingKeys/Reset");
  frame();
  EXPECT_EQ(textOf(fire + "/Label"), "Space");
}

TEST_F(SettingsTest, TheControlsCardComesAndGoesWithItsKeyAndListsTheBindings) {
  open(1);
  frames(2);
  key("Controls");
  ASSERT_TRUE(shown(kCard));
  EXPECT_NE(textOf(kCard + "/Box/Keys").find("Space, Mouse Right"), std::string::npos);
  key("Controls");
  EXPECT_FALSE(shown(kCard));
}

// Over a running battle the card stops the game while it is up (the jet is not flown
// meanwhile), and the battle runs on when it goes; over the pause screen it stays paused.
TEST_F(SettingsTest, TheControlsCardStopsARunningBattleAndGivesItBack) {
  open(2);
  frames(5);
  ASSERT_GT(engine.time().timeScale(), 0.0f);
  key("Controls");
  ASSERT_TRUE(shown("BattleUI/Controls/Card"));
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
  key("Controls");
  EXPECT_FALSE(shown("BattleUI/Controls/Card"));
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

// The game and display pages lay their rows out in two columns, top down and then the
// next column, so every row's control is thumb-sized (86 units: 49 CSS pixels on a
// 2400x1080 phone) and no two rows overlap.
TEST_F(SettingsTest, RowsRunDownTwoColumnsThumbSizedAndApart) {
  openFromMenu();
  for (const auto& [tab, page] : {std::pair{"Tab0", "Game"}, std::pair{"Tab1", "Display"}}) {
    SCOPED_TRACE(page);
    press(kScreen + "/Box/Tabs/" + tab);
    frame();
    const std::vector<std::string>& entries = at(kPages + page).getComponent<SettingsPage>()->entries;
    std::vector<Rect> rows;
    for (const std::string& e : entries) {
      rows.push_back(engine.ui().screenRectOf(at(kPages + page + "/" + e)).value_or(Rect{}));
      EXPECT_GE(engine.ui().screenRectOf(at(kPages + page + "/" + e + "/Control")).value_or(Rect{}).height, 86) << e;
    }
    const size_t half = (rows.size() + 1) / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
      const bool left = i < half;
      EXPECT_EQ(rows[i].x < 640, left) << entries[i];
      if (i > 0 && i != half) {
        EXPECT_GT(rows[i].y, rows[i - 1].y) << entries[i] << " below the one before";
      }
      for (size_t k = 0; k < i; ++k)
        EXPECT_FALSE(rows[i].x < rows[k].xMax() && rows[k].x < rows[i].xMax() && rows[i].y < rows[k].yMax() &&
                     rows[k].y < rows[i].yMax())
            << entries[i] << " overlaps " << entries[k];
    }
  }
}

// In a phone's browser the page owns the screen: no display mode, window size or sync
// rows and no Exit; the keyboard and gamepad pages wait until a key has been pressed.
TEST_F(SettingsTest, InAPhonesBrowserThePageOwnsTheScreenAndKeyPagesWaitForAKey) {
  engine.device().setInBrowser(true);
  engine.device().setTouchFirst(true);
  openFromMenu();
  EXPECT_FALSE(at("Canvas/Main/Side/Exit").activeSelf());
  press(kScreen + "/Box/Tabs/Tab1");
  EXPECT_TRUE(shown(kPages + "Display/DrawDistance"));
  EXPECT_TRUE(shown(kPages + "Display/RenderScale")) << "the page's own row";
  for (const char* gone : {"Fullscreen", "WindowSize", "Vsync"})
    EXPECT_EQ(find(kPages + "Display/" + gone), nullptr) << gone;
  for (const char* tab : {"/Box/Tabs/Tab2", "/Box/Tabs/Tab3"}) EXPECT_FALSE(shown(kScreen + tab)) << tab;
  codes({key::kSpace});
  frame();
  for (const char* tab : {"/Box/Tabs/Tab2", "/Box/Tabs/Tab3"})
    EXPECT_TRUE(shown(kScreen + tab)) << "after a key: " << tab;
}

TEST_F(SettingsTest, AStoreInMemoryShowsThatProgressIsNotSaved) {
  openFromMenu();
  frame();
  EXPECT_EQ(textOf(kScreen + "/Box/NotSaved"), "Note: progress is not being saved");
}

// Two runs on one save folder: what the first set, the second shows.
TEST(SettingsStore, SettingsOutliveTheRun) {
  TempDir save;
  struct Run : SettingsTest {
    explicit Run(const std::filesystem::path& dir) : SettingsTest(gameConfig(dir)) {}
    void TestBody() override {}
    using SettingsTest::openFromMenu, GameDataTest::press, GameDataTest::frame, GameDataTest::textOf;
  };
  {
    Run first(save.path());
    first.openFromMenu();
    first.press(kPages + "Game/Radar/Control");
    first.frame();
    EXPECT_EQ(first.textOf(kScreen + "/Box/NotSaved"), "");
  }
  Run second(save.path());
  second.openFromMenu();
  second.frame();
  EXPECT_EQ(second.textOf(kPages + "Game/Radar/Control/Label"), "Top left");
}

}  // namespace
}  // namespace wf::test
