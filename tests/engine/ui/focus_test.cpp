// The keyboard and gamepad: focus order in the front-most panel, Enter / Esc, hotkeys.
#include "fixture.hpp"

#include "engine/ui/ui_system.hpp"

namespace wf::test {
namespace {

class Focus : public UiTest {
 protected:
  /// A menu panel of four buttons in a column (Locked is not interactable) and a pause
  /// overlay over it with Resume (its cancel button) and Quit; a HUD button with the
  /// "Pause" hotkey opens the overlay.
  void openMenu() {
    auto call = [](const char* target, const char* what) { return json{{"target", target}, {"call", what}}; };
    json menu = {
        {"name", "Menu"},
        {"components",
         json::array(
             {{{"type", "Panel"}, {"firstSelected", "Canvas/Menu/Play"}, {"cancelButton", "Canvas/Menu/Quit"}}})},
        {"children", json::array({buttonEntry("Options", 500, 100, 280, 60), buttonEntry("Play", 500, 200, 280, 60),
                                  buttonEntry("Locked", 500, 300, 280, 60, {{"interactable", false}}),
                                  buttonEntry("Quit", 500, 400, 280, 60)})}};
    json pause = {
        {"name", "Pause"},
        {"active", false},
        {"components", json::array({{{"type", "Image"}, {"color", {0, 0, 0, 0.5}}},
                                    {{"type", "Panel"}, {"cancelButton", "Canvas/Pause/Resume"}}})},
        {"children", json::array({buttonEntry("Resume", 500, 200, 280, 60,
                                              {{"onClick", json::array({call("Canvas/Pause", "Panel.hide")})}}),
                                  buttonEntry("Quit", 500, 300, 280, 60)})}};
    json hud = buttonEntry("PauseButton", 1200, 20, 60, 60,
                           {{"hotkey", "Pause"}, {"onClick", json::array({call("Canvas/Pause", "Panel.show")})}});
    open(json::array({canvasEntry(json::array({menu, hud, pause}))}));
    frame();
  }
  std::string focus() {
    Selectable* s = engine.ui().focused();
    return s ? s->object().path() : "none";
  }
};

TEST_F(Focus, ArrowsMoveBetweenInteractableButtonsOfTheFrontPanel) {
  openMenu();
  EXPECT_EQ(focus(), "Canvas/Menu/Play") << "the panel's first choice";
  EXPECT_FALSE(engine.ui().focusVisible()) << "no ring before a key is used";
  struct Step {
    const char* key;
    const char* focus;
  };
  const Step steps[] = {
      {kUiDownKey, "Canvas/Menu/Play"},  // the first key only shows the ring
      {kUiDownKey, "Canvas/Menu/Quit"},  // Locked is passed over
      {kUiDownKey, "Canvas/Menu/Quit"},  // nothing below: it stays
      {kUiUpKey, "Canvas/Menu/Play"},   {kUiUpKey, "Canvas/Menu/Options"}, {kUiRightKey, "Canvas/Menu/Options"},
  };
  for (const Step& s : steps) {
    key(s.key);
    EXPECT_EQ(focus(), s.focus) << s.key;
  }
  EXPECT_TRUE(engine.ui().focusVisible());
  EXPECT_EQ(get<Button>("Canvas/Menu/Options").state(), SelectionState::Highlighted)
      << "the focus shows as highlighted";
  tap({10, 700});
  EXPECT_FALSE(engine.ui().focusVisible()) << "a touch hides the ring";
}

TEST_F(Focus, HoldingAnArrowRepeatsAfterAPause) {
  openMenu();
  get<Button>("Canvas/Menu/Locked").setInteractable(true);
  key(kUiUpKey);  // shows the ring on Play
  engine.input().setKey(kUiDownKey, true);
  frame();
  EXPECT_EQ(focus(), "Canvas/Menu/Locked");
  frames(20);  // a third of a second: not yet
  EXPECT_EQ(focus(), "Canvas/Menu/Locked");
  frames(12);  // past the pause, then one step
  EXPECT_EQ(focus(), "Canvas/Menu/Quit");
}

TEST_F(Focus, EnterPressesTheFocusAndEscTheFrontPanelsCancelButton) {
  openMenu();
  journal.clear();
  key(kSubmitKey);
  EXPECT_EQ(get<Button>("Canvas/Menu/Play").clicks(), 1) << "Enter presses the focus even before the ring shows";
  EXPECT_EQ(journal, (std::vector<std::string>{"Play.down", "Play.up", "Play.click"}));
  key(kCancelKey);
  EXPECT_EQ(get<Button>("Canvas/Menu/Quit").clicks(), 1);

  // The overlay comes to the front: the focus moves into it, Esc presses Resume.
  at("Canvas/Pause").setActive(true);
  frame();
  EXPECT_EQ(focus(), "Canvas/Pause/Resume");
  key(kUiDownKey);
  key(kUiDownKey);
  EXPECT_EQ(focus(), "Canvas/Pause/Quit") << "only the front panel's buttons";
  key(kCancelKey);
  EXPECT_EQ(get<Button>("Canvas/Pause/Resume").clicks(), 1);
  EXPECT_FALSE(at("Canvas/Pause").activeSelf());
  EXPECT_EQ(focus(), "Canvas/Menu/Play") << "back in the menu, at its first choice";
}

TEST_F(Focus, AHotkeyPressesItsButtonOnlyWhileShownAndEscDoesNotReachBehindAPanel) {
  openMenu();
  // The same key is "Pause" for the HUD button and "Cancel" for the panels (Esc).
  auto esc = [&] {
    engine.input().setKey("Pause", true);
    engine.input().setKey(kCancelKey, true);
    frame();
    engine.input().setKey("Pause", false);
    engine.input().setKey(kCancelKey, false);
    frame();
  };
  esc();
  EXPECT_TRUE(at("Canvas/Pause").activeSelf()) << "the hotkey opened the pause overlay";
  EXPECT_EQ(get<Button>("Canvas/Menu/Quit").clicks(), 1) << "Esc also pressed the menu's cancel button";
  at("Canvas/PauseButton").setActive(false);  // the HUD goes while paused
  frame();
  esc();
  EXPECT_FALSE(at("Canvas/Pause").activeSelf()) << "Esc closed the overlay";
  EXPECT_EQ(get<Button>("Canvas/PauseButton").clicks(), 1) << "and did not press the hidden pause button";
  EXPECT_EQ(get<Button>("Canvas/Menu/Quit").clicks(), 1) << "nor the menu's cancel button behind the overlay";
}

}  // namespace
}  // namespace wf::test
