// A press of whichever button calls an operation (the page going hidden presses the one
// that calls PauseGame): as a player's press, only where one is shown and pressable.
#include "fixture.hpp"

namespace wf::test {
namespace {

class PressCalling : public UiTest {
 protected:
  void SetUp() override {
    json card =
        canvasEntry(json::array({buttonEntry("Close", 500, 300, 200, 100)}), {{"modal", true}, {"sortOrder", 10}});
    card["name"] = "Card";
    card["active"] = false;
    open(json::array(
        {canvasEntry(json::array(
             {{{"name", "Menu"}, {"components", json::array({{{"type", "Recorder"}}})}},
              buttonEntry("Other", 100, 100, 200, 100),
              buttonEntry("Pause", 400, 100, 200, 100,
                          {{"onClick", json::array({{{"target", "Canvas/Menu"}, {"call", "Recorder.Ping"}}})}})})),
         card}));
    frame();
  }
  int pressesOf(const std::string& operation) {
    const size_t before = calls().size();
    engine.ui().queuePressCalling(operation);
    frame();
    return static_cast<int>(calls().size() - before);
  }
  std::vector<std::string>& calls() { return get<Recorder>("Canvas/Menu").calls; }
};

TEST_F(PressCalling, PressesTheShownButtonThatCallsItAndNothingElse) {
  EXPECT_EQ(pressesOf("Ping"), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Pause.down", "Pause.up", "Pause.click"}))
      << "a whole press, the other button untouched";
  EXPECT_EQ(pressesOf("Rename"), 0) << "no button calls it";

  at("Card").setActive(true);  // a modal card over the screen takes every press
  frame();
  EXPECT_EQ(pressesOf("Ping"), 0);
  at("Card").setActive(false);

  get<Button>("Canvas/Pause").setInteractable(false);
  frame();
  EXPECT_EQ(pressesOf("Ping"), 0) << "not interactable";
  get<Button>("Canvas/Pause").setInteractable(true);
  at("Canvas/Pause").setActive(false);
  frame();
  EXPECT_EQ(pressesOf("Ping"), 0) << "hidden";
}

}  // namespace
}  // namespace wf::test
