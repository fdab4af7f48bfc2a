// Pointers: which element a press reaches, the order of the notifications, the colour
// a button shows through a pointer sequence, and presses that end by cancelling or by
// the element going away.
#include "fixture.hpp"

namespace wf::test {
namespace {

class Pointers : public UiTest {};

TEST_F(Pointers, ThePressGoesToTheTopmostShownInteractableElement) {
  // The label lies within Back's rectangle and comes after it, so it is on top; having only a
  // Text, it does not stop the press.
  json label = {
      {"name", "Label"},
      {"components", json::array({rectAt({0, 0}, {120, 110}, {60, 30}), {{"type", "Text"}, {"text", "Back"}}})}};
  // Inside is not switched off itself; only its parent is, and that is enough to make it
  // unreachable.
  json hiddenParent = {
      {"name", "Hidden"}, {"active", false}, {"children", json::array({buttonEntry("Inside", 500, 100, 100, 100)})}};
  // A child's position counts from its parent's corner: OnPanel at 50, 50 in the panel at 900, 100
  // begins at 950, 150 on the canvas, so the tap at 970, 170 hits it.
  json panel = {{"name", "Panel"},
                {"components", json::array({rectAt({0, 0}, {900, 100}, {200, 200}), {{"type", "Image"}}})},
                {"children", json::array({buttonEntry("OnPanel", 50, 50, 50, 50)})}};  // inside the panel
  // Later siblings lie on top, so the order of this list is part of the test. Under and Locked
  // share one rectangle, and BelowPanel lies wholly within the panel's: a press falling through
  // either cover would show up as a click of the button beneath.
  open(json::array({canvasEntry(json::array({
      buttonEntry("Back", 100, 100, 200, 100),
      buttonEntry("Front", 200, 150, 200, 100),
      label,
      hiddenParent,
      buttonEntry("Under", 700, 100, 100, 100),
      buttonEntry("Locked", 700, 100, 100, 100, {{"interactable", false}}),
      buttonEntry("BelowPanel", 950, 250, 100, 40),
      panel,
  }))}));
  struct Row {
    const char* what;
    Vec2 at;
    const char* clicked;  // nullptr: none
  };
  const Row rows[] = {
      {"one button", {150, 120}, "Back"},
      {"overlap: the later one is on top", {250, 170}, "Front"},
      {"a label lets the press through", {130, 120}, "Back"},
      {"inside a hidden parent", {550, 150}, nullptr},
      {"a locked button on top takes it and does nothing", {750, 150}, nullptr},
      {"a panel's image keeps it from what lies behind", {1000, 270}, nullptr},
      {"a button on the panel", {970, 170}, "OnPanel"},
      {"nothing there", {1200, 650}, nullptr},
  };
  frame();
  for (const Row& r : rows) {
    journal.clear();
    tap(r.at);
    // A tap also journals the enter, down, up and exit lines; only the clicks matter here.
    std::vector<std::string> clicks;
    for (auto& line : journal)
      if (line.ends_with(".click")) clicks.push_back(line);
    // The text streamed after an EXPECT is evaluated only when the check fails, so front() is not
    // called on an empty list.
    if (r.clicked)
      EXPECT_EQ(clicks, std::vector<std::string>{std::string(r.clicked) + ".click"}) << r.what;
    else
      EXPECT_TRUE(clicks.empty()) << r.what << ": " << clicks.front();
  }
  EXPECT_EQ(get<Button>("Canvas/Front").clicks(), 1);
  EXPECT_EQ(get<Button>("Canvas/Locked").clicks(), 0);
}

// The mouse position and the press are fed separately: the hover pointer gives the highlight, the
// touch gives the press. Each step states the tint and the exact notifications it must cause.
TEST_F(Pointers, AButtonShowsItsColourSetThroughAPointerSequence) {
  open(json::array({canvasEntry(json::array({buttonEntry("B", 100, 100, 200, 100,
                                                         {{"normalColor", {1, 1, 1, 1}},
                                                          {"highlightedColor", {0.9, 0.9, 1, 1}},
                                                          {"pressedColor", {0.5, 0.5, 0.5, 1}},
                                                          {"disabledColor", {0.3, 0.3, 0.3, 0.5}}}),
                                             buttonEntry("Untinted", 600, 100, 200, 100, {{"tintTarget", false}})}))}));
  Image& image = get<Image>("Canvas/B");
  const Color normal{1, 1, 1, 1}, highlighted{0.9f, 0.9f, 1, 1}, pressed{0.5f, 0.5f, 0.5f, 1},
      disabled{0.3f, 0.3f, 0.3f, 0.5f};
  // An empty optional means there is no mouse pointer anywhere.
  auto hover = [&](std::optional<Vec2> p) {
    engine.ui().setHoverPointer(p);
    frame();
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    Color tint;
    std::vector<std::string> notes;
  };
  // The steps build on each other: each starts from the state the one before left, so they cannot
  // be reordered or dropped singly.
  const Step steps[] = {
      {"at rest", [&] { frame(); }, normal, {}},
      {"the mouse over it",
       [&] {
         hover(Vec2{150, 150});
       },
       highlighted,
       {"B.enter"}},
      {"pressed",
       [&] {
         down({150, 150});
       },
       pressed,
       {"B.down"}},
      {"dragged off while held",
       [&] {
         // Mouse and held touch both leave, yet the button reports a single exit. It goes back to
         // its normal colour while the press is still held.
         hover(Vec2{600, 600});
         move({600, 600});
       },
       normal,
       {"B.exit"}},
      {"back over it, still held",
       [&] {
         // Coming back shows pressed, not highlighted, and brings no second down: the press that
         // began on the button still belongs to it.
         hover(Vec2{160, 160});
         move({160, 160});
       },
       pressed,
       {"B.enter"}},
      {"released over it",
       [&] {
         // The mouse still rests on the button, so the release ends in the highlighted colour and
         // not the normal one.
         up({160, 160});
       },
       highlighted,
       {"B.up", "B.click"}},
      {"the mouse leaves", [&] { hover(std::nullopt); }, normal, {"B.exit"}},
      {"made not interactable",
       [&] {
         get<Button>("Canvas/B").setInteractable(false);
         frame();
       },
       disabled,
       {}},
      {"a disabled button ignores the mouse",
       [&] {
         // Not even an enter or a down is notified while the button is disabled.
         tap({150, 150});
       },
       disabled,
       {}},
  };
  for (const Step& s : steps) {
    journal.clear();
    s.act();
    EXPECT_EQ(image.stateTint(), s.tint) << s.what;
    // The whole list is compared, so an extra, missing or misplaced notification fails the step.
    EXPECT_EQ(journal, s.notes) << s.what;
  }
  // A button told not to tint keeps its states and leaves its image's colour alone.
  down({650, 150});
  EXPECT_EQ(get<Button>("Canvas/Untinted").state(), SelectionState::Pressed);
  EXPECT_EQ(get<Image>("Canvas/Untinted").stateTint(), Color::white());
}

TEST_F(Pointers, EveryDownEndsInOneUpEvenWhenThePressIsCancelledOrTheButtonHidden) {
  open(json::array({canvasEntry(json::array({buttonEntry("B", 100, 100, 200, 100)}))}));
  frame();
  // A tap on a touch screen: entered on the way down, left after the release.
  tap({150, 150});
  // The exit follows the click here because a lifted finger leaves nothing over the button. In the
  // cases below where the press leaves the button first, the exit comes before the up.
  EXPECT_EQ(journal, (std::vector<std::string>{"B.enter", "B.down", "B.up", "B.click", "B.exit"}));

  journal.clear();
  down({150, 150});
  engine.input().touchCancel(0);
  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"B.enter", "B.down", "B.up", "B.exit"}))
      << "a cancelled touch clicks nothing";

  journal.clear();
  down({150, 150});
  // Hidden between the down and the up, with a frame in between that sees the button gone.
  at("Canvas/B").setActive(false);
  frame();
  up({150, 150});
  EXPECT_EQ(journal, (std::vector<std::string>{"B.enter", "B.down", "B.exit", "B.up"}))
      << "the button hidden while held still gets its up, and no click";

  // The journal is cleared before the button is shown again, so the list below also proves that
  // showing it notifies nothing by itself.
  journal.clear();
  at("Canvas/B").setActive(true);
  frame();
  down({150, 150});
  move({2000, 150});  // off the screen
  up({2000, 150});
  EXPECT_EQ(journal, (std::vector<std::string>{"B.enter", "B.down", "B.exit", "B.up"})) << "released off the screen";
}

TEST_F(Pointers, TouchesStillReachInputAndTwoFingersPressTwoButtons) {
  open(json::array({canvasEntry(
      json::array({buttonEntry("Fire", 1000, 500, 200, 150), buttonEntry("Boost", 800, 500, 150, 150)}))}));
  frame();
  // Both fingers go down before the one frame runs, so the two presses begin together, each under
  // its own touch id.
  engine.input().touchDown(0, toScreen({1050, 550}));
  engine.input().touchDown(1, toScreen({850, 550}));
  frame();
  // The UI marks the touches that began on it but does not take them out of the input; other
  // readers of the input can ask touchOnUi to tell them apart.
  EXPECT_EQ(engine.input().touchCount(), 2) << "the steering pad still sees every touch";
  EXPECT_TRUE(engine.ui().touchOnUi(0));
  EXPECT_TRUE(engine.ui().touchOnUi(1));
  EXPECT_EQ(get<Button>("Canvas/Fire").state(), SelectionState::Pressed);
  EXPECT_EQ(get<Button>("Canvas/Boost").state(), SelectionState::Pressed);
  // Only touch 1 is lifted, so Boost clicks while the press of touch 0 goes on undisturbed.
  engine.input().touchUp(1, toScreen({850, 550}));
  frame();
  EXPECT_EQ(get<Button>("Canvas/Boost").clicks(), 1);
  EXPECT_EQ(get<Button>("Canvas/Fire").state(), SelectionState::Pressed) << "the other finger still holds Fire";
}

}  // namespace
}  // namespace wf::test
