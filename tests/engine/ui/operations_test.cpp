// Operations called from data: a button's on-click and pointer lists call components'
// operations by name with their argument, refuse a bad call when the file is read, and
// call the copy's own objects in a copy of a template.
#include "fixture.hpp"

#include <fstream>
#include <sstream>

#include "engine/ui/ui_system.hpp"

namespace wf::test {
namespace {

class Operations : public UiTest {
 protected:
  /// A canvas with a Recorder and one button whose fields are `button`.
  void openButton(json button) {
    // The Recorder sits on a sibling of the button, so a bound call has to find it by the path
    // "Canvas/Menu". The button covers x 100 to 300 and y 100 to 200, which is why the tests press
    // at 150, 150.
    open(
        json::array({canvasEntry(json::array({{{"name", "Menu"}, {"components", json::array({{{"type", "Recorder"}}})}},
                                              buttonEntry("B", 100, 100, 200, 100, button)}))}));
    frame();
  }
  // Looked up again on every use, so it reads the Recorder of the scene that is open at that
  // moment. Entries are the operation's name followed by its argument as text, oldest first.
  std::vector<std::string>& calls() { return get<Recorder>("Canvas/Menu").calls; }
};

// An operation can be named with its component ("Recorder.Ping") or without it ("selectLevel").
// The calls run in list order, and a whole number is accepted where a float is wanted: SetVolume
// gets 1 and records 1.00.
TEST_F(Operations, AClickCallsEachBoundOperationWithItsArgument) {
  auto call = [](const char* what, json arg = nullptr) {
    json c = {{"target", "Canvas/Menu"}, {"call", what}};
    // A null `arg` leaves the key out altogether, as Ping takes no argument.
    if (!arg.is_null()) c["argument"] = arg;
    return c;
  };
  openButton({{"onClick", json::array({call("Recorder.Ping"), call("selectLevel", 3), call("Recorder.SetVolume", 1),
                                       call("Rename", "Viper"), call("Toggle", true)})}});
  tap({150, 150});
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"Ping", "selectLevel 3", "SetVolume 1.00", "Rename Viper", "Toggle on"}));
}

TEST_F(Operations, AHoldButtonBindsDownAndUpAndNeedsNoCode) {
  auto call = [](int level) {
    return json::array({{{"target", "Canvas/Menu"}, {"call", "selectLevel"}, {"argument", level}}});
  };
  // Each list passes a different level, so the recorded numbers tell which notification made the
  // call: 7 enter, 1 down, 0 up, 8 exit.
  openButton(
      {{"onPointerDown", call(1)}, {"onPointerUp", call(0)}, {"onPointerEnter", call(7)}, {"onPointerExit", call(8)}});
  down({150, 150});
  // Holding for several frames adds nothing: a down is notified once, not once a frame.
  frames(5);
  EXPECT_EQ(calls(), (std::vector<std::string>{"selectLevel 7", "selectLevel 1"}));
  up({150, 150});
  // The release comes before the exit, so a hold button that resets its value on up has done so by
  // the time the pointer counts as gone.
  EXPECT_EQ(calls(), (std::vector<std::string>{"selectLevel 7", "selectLevel 1", "selectLevel 0", "selectLevel 8"}));
}

// Here the Recorder and the Button share one object, and the call has no "target" key at all.
TEST_F(Operations, ACallLeftWithoutATargetCallsTheButtonsOwnObject) {
  open(json::array({canvasEntry(json::array(
      {{{"name", "B"},
        {"components", json::array({rectAt({0, 0}, {0, 0}, {100, 100}),
                                    {{"type", "Image"}},
                                    {{"type", "Recorder"}},
                                    {{"type", "Button"}, {"onClick", json::array({{{"call", "Ping"}}})}}})}}}))}));
  frame();
  tap({50, 50});
  EXPECT_EQ(get<Recorder>("Canvas/B").calls, std::vector<std::string>{"Ping"});
}

// Each row is placed second in the list, after a valid call, so the message has to say "item 1":
// items count from 0, and one good call does not save the file.
TEST_F(Operations, ABadCallRefusesTheFileNamingTheObjectAndTheButton) {
  struct Row {
    json call;
    std::string says;
  };
  // The first rows fail to find a component, an operation or an object; the others have a wrong
  // argument or wrong keys. Arguments are not converted loosely: an int refuses 2.5 and a bool
  // refuses 1. A missing argument and a superfluous one are both errors.
  const Row rows[] = {
      {{{"target", "Canvas/Menu"}, {"call", "Recorder.selectLevl"}, {"argument", 3}},
       "Recorder has no operation 'selectLevl'"},
      {{{"target", "Canvas/Menu"}, {"call", "MainMenuManager.selectLevel"}, {"argument", 3}},
       "object 'Canvas/Menu' has no MainMenuManager component"},
      {{{"target", "Canvas/Menu"}, {"call", "Launch"}},
       "object 'Canvas/Menu' has no component with an operation 'Launch'"},
      {{{"target", "Canvas/Nowhere"}, {"call", "Ping"}}, "no object 'Canvas/Nowhere'"},
      {{{"target", "Canvas/Menu"}, {"call", "selectLevel"}, {"argument", "three"}},
       "Recorder.selectLevel takes an int, got \"three\""},
      {{{"target", "Canvas/Menu"}, {"call", "selectLevel"}, {"argument", 2.5}},
       "Recorder.selectLevel takes an int, got 2.5"},
      {{{"target", "Canvas/Menu"}, {"call", "selectLevel"}}, "Recorder.selectLevel needs an int argument"},
      {{{"target", "Canvas/Menu"}, {"call", "Ping"}, {"argument", 1}}, "Recorder.Ping takes no argument, got 1"},
      {{{"target", "Canvas/Menu"}, {"call", "Toggle"}, {"argument", 1}}, "Recorder.Toggle takes a bool, got 1"},
      {{{"target", "Canvas/Menu"}, {"call", "Ping"}, {"arg", 1}}, "unknown key 'arg'"},
      {{{"target", "Canvas/Menu"}}, "expected {\"target\": path, \"call\""},
  };
  for (const Row& r : rows) {
    // The rows share one piece of code, so a failure is labelled with the message its row
    // expected.
    SCOPED_TRACE(r.says);
    try {
      openButton({{"onClick", json::array({{{"target", "Canvas/Menu"}, {"call", "Ping"}}, r.call})}});
      // Reached only when the load did not throw, which means the bad call was let through.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      // rfind with position 0 can only match at the very start, so a result of 0 means the message
      // begins with this text: the file, the object, the component, the field and the item, in
      // that order.
      EXPECT_EQ(e.message.rfind("test.json: object 'Canvas/B', component 'Button', field 'onClick': item 1: ", 0), 0u)
          << e.message;
      EXPECT_NE(e.message.find(r.says), std::string::npos) << e.message;
    }
  }
}

// The target "." stands for the object that holds the button. The copies have names of their own,
// A and B, so a fixed path in the template could not suit both.
TEST_F(Operations, ATemplatesCopyCallsItsOwnObjectsAndOverridesReachItsChildren) {
  json tmpl = {
      {"templates",
       json::array(
           {{{"name", "Card"},
             {"components",
              json::array({rectAt({0, 0}, {0, 0}, {100, 100}),
                           {{"type", "Image"}},
                           {{"type", "Recorder"}},
                           {{"type", "Button"},
                            {"onClick", json::array({{{"target", "."}, {"call", "Rename"}, {"argument", "mine"}}})}}})},
             {"children", json::array({{{"name", "Label"},
                                        {"components", json::array({{{"type", "Text"}, {"text", "?"}}})}}})}}})}};
  // The template has to be loaded before the scene that names it is opened.
  engine.templates().loadDocuments({{"ui.json", tmpl}}, engine.registry(), &engine.assets());
  // An override key is a component of the copy itself ("RectTransform") or a child's path, a dot
  // and its component ("Label.Text"). B overrides just the offset and keeps the template's size,
  // so it covers x 200 to 300 while A stays at 0 to 100.
  open(json::array({canvasEntry(json::array({
      {{"name", "A"}, {"template", "Card"}, {"overrides", {{"Label.Text", {{"text", "FIRST"}}}}}},
      {{"name", "B"},
       {"template", "Card"},
       {"overrides", {{"RectTransform", {{"offset", {200, 0}}}}, {"Label.Text", {{"text", "SECOND"}}}}}},
  }))}));
  frame();
  EXPECT_EQ(get<Text>("Canvas/A/Label").text(), "FIRST");
  EXPECT_EQ(get<Text>("Canvas/B/Label").text(), "SECOND");
  // Inside B only. A's empty list shows that the call did not go to the other copy.
  tap({250, 50});
  EXPECT_TRUE(get<Recorder>("Canvas/A").calls.empty());
  EXPECT_EQ(get<Recorder>("Canvas/B").calls, std::vector<std::string>{"Rename mine"});
  try {
    // An override for a child that the template lacks is an error and is not passed over.
    open(json::array({{{"name", "C"}, {"template", "Card"}, {"overrides", {{"Missing.Text", {{"text", "x"}}}}}}}));
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    EXPECT_NE(e.message.find("the template has no object 'Missing'"), std::string::npos) << e.message;
  }
}

// The example of docs/data-format.md, as written there.
TEST_F(Operations, TheDocumentedPauseScreenLoadsAndWorks) {
  // The document is read from the source tree at run time, so changing the example there, its
  // marker or its code fence can fail this test.
  std::ifstream in(std::string(WINGFIRE_TEST_DATA_DIR) + "/../../docs/data-format.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  size_t marker = doc.find("<!-- ui example");
  ASSERT_NE(marker, std::string::npos);
  // The 8 is the length of the opening fence with its line end, so `begin` is the first character
  // of the JSON. The search starts at the marker, which skips earlier JSON blocks, and the closing
  // fence is sought only after the opening one.
  size_t begin = doc.find("```json\n", marker) + 8, end = doc.find("```", begin);
  json scene = json::parse(doc.substr(begin, end - begin));
  open(scene["objects"]);
  frame();
  const std::string box = "Canvas/Pause/Box/";
  EXPECT_EQ(rect(box + "Resume"), (Rect{490, 330, 300, 60}));
  // The tap point comes from the laid-out rectangle, so it stays right if the example moves the
  // button.
  tap(rect(box + "Restart").center());
  EXPECT_EQ(get<Text>(box + "Title").text(), "RESTARTING");
  EXPECT_FALSE(get<Button>(box + "Restart").interactable());
  Rect volume = rect(box + "Volume");
  // Pressed and released at the same point, a quarter along the slider: the press alone sets the
  // value, with no drag.
  down({volume.x + volume.width * 0.25f, volume.center().y});
  up({volume.x + volume.width * 0.25f, volume.center().y});
  EXPECT_NEAR(get<Image>(box + "Health/Fill").fillAmount(), 0.25f, 0.01f) << "the slider drives the bar";
  key(kCancelKey);
  EXPECT_FALSE(at("Canvas/Pause").activeSelf()) << "Esc pressed Resume, which hid the panel";
}

}  // namespace
}  // namespace wf::test
