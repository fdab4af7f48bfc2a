// The menu widgets on small canvases: the pointer tint, the running circle, the slider
// run and the percentage text.
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "fixture.hpp"
#include "frontend/progress_widgets.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;

class MenuWidgets : public GameDataTest {
 protected:
  /// Runs frames until `done`, returning the texts shown at each frame.
  std::vector<std::string> textsOver(const std::string& path, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      frame();
      out.push_back(textOf(path));
    }
    return out;
  }
};

json canvas(json children) {
  return json::array(
      {{{"name", "Canvas"}, {"components", json::array({{{"type", "Canvas"}}})}, {"children", children}}});
}

// 0.5 a second: 0% to 99% over two seconds, 100% for exactly one frame, then 0% again.
TEST_F(MenuWidgets, TheCircleFillsShowsOneHundredForOneFrameAndStartsAgain) {
  openObjects(canvas(json::array(
      {{{"name", "Circle"},
        {"template", "UiLoadingCircle"},
        {"components", json::array({{{"type", "CircleSlider"}, {"percentText", "Canvas/Circle/Percent"}}})}}})));
  const std::vector<std::string> shown = textsOver("Canvas/Circle/Percent", 3 * 121 + 10);
  std::vector<size_t> full;
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i] == "100%") full.push_back(i);
  ASSERT_EQ(full.size(), 3u);
  for (size_t k = 0; k < full.size(); ++k) {
    EXPECT_EQ(shown[full[k] + 1], "0%") << "after a full turn the circle starts at 0%";
    EXPECT_EQ(shown[full[k] - 1], "99%");
    if (k > 0) {
      EXPECT_NEAR(static_cast<double>(full[k] - full[k - 1]), 121, 1) << "a turn takes two seconds";
    }
  }
  EXPECT_NEAR(static_cast<double>(full[0]), 119.5, 1.5);
  EXPECT_EQ(shown[59], "50%");
}

// Once to the end in two seconds and stop; hidden and shown it runs again from 0. A
// run cut short goes on from where it was.
TEST_F(MenuWidgets, TheSliderRunsToOneOnceEachTimeItIsShown) {
  openObjects(canvas(json::array({{{"name", "Bar"},
                                   {"template", "UiSlider"},
                                   {"overrides", {{"Slider", {{"value", 0}}}}},
                                   {"components", json::array({{{"type", "SliderRunTo1"}}})}}})));
  auto& slider = get<Slider>("Canvas/Bar");
  auto& run = get<SliderRunTo1>("Canvas/Bar");
  seconds(1);
  EXPECT_NEAR(slider.value(), 0.5f, 0.01f);
  seconds(1.05);
  EXPECT_EQ(slider.value(), 1.0f);
  EXPECT_FALSE(run.running);
  seconds(1);
  EXPECT_EQ(slider.value(), 1.0f) << "the slider stays at its end";

  at("Canvas/Bar").setActive(false);
  EXPECT_EQ(slider.value(), 0.0f);
  EXPECT_TRUE(run.running);
  at("Canvas/Bar").setActive(true);
  seconds(1);
  EXPECT_NEAR(slider.value(), 0.5f, 0.01f) << "a new run from 0";

  at("Canvas/Bar").setActive(false);  // half-way
  EXPECT_EQ(slider.value(), 0.0f);
  at("Canvas/Bar").setActive(true);
  frame();
  EXPECT_NEAR(slider.value(), 0.5f, 0.01f) << "an interrupted run goes on where it stopped";
}

// Bound to a slider's value-changed list; halves go to the even neighbour.
TEST_F(MenuWidgets, ThePercentageRoundsHalvesToEven) {
  openObjects(canvas(json::array(
      {{{"name", "Bar"},
        {"template", "UiSlider"},
        {"overrides",
         {{"Slider",
           {{"onValueChanged",
             json::array({{{"target", "Canvas/Shown"}, {"call", "SliderValuePass.UpdateProgress"}}})}}}}}},
       {{"name", "Shown"},
        {"components", json::array({{{"type", "Text"}, {"text", "?"}}, {{"type", "SliderValuePass"}}})}}})));
  frame();
  struct Case {
    float value;
    const char* shown;
  };
  for (Case c : {Case{1, "100%"}, Case{0, "0%"}, Case{0.505f, "50%"}, Case{0.515f, "52%"}, Case{0.334f, "33%"},
                 Case{0.999f, "100%"}}) {
    get<Slider>("Canvas/Bar").setValue(c.value);
    EXPECT_EQ(textOf("Canvas/Shown"), c.shown) << c.value;
  }
}

// The pointer's moves paint the button's images and texts with its own colours; a
// button without children keeps its colours whatever the pointer does.
TEST_F(MenuWidgets, PressedButtonsTakeTheirColourSet) {
  openObjects(canvas(json::parse(R"([
    {"name": "Icon", "components": [
       {"type": "RectTransform", "anchors": [0, 0], "offset": [100, 100], "size": [100, 100]},
       {"type": "Image", "color": [0.2, 0.2, 0.2, 1]},
       {"type": "Button", "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 0.5, 0, 1], "pressedColor": [0, 0.5, 1, 1]},
       {"type": "PressedBtn"}],
     "children": [
       {"name": "Caption", "components": [{"type": "Text", "text": "A"}]},
       {"name": "Hidden", "active": false, "components": [{"type": "Image", "color": [0.3, 0.3, 0.3, 1]}]}]},
    {"name": "Bare", "components": [
       {"type": "RectTransform", "anchors": [0, 0], "offset": [400, 100], "size": [100, 100]},
       {"type": "Image", "color": [0.2, 0.2, 0.2, 1]},
       {"type": "Button", "normalColor": [1, 1, 1, 1], "highlightedColor": [1, 0.5, 0, 1], "pressedColor": [0, 0.5, 1, 1]},
       {"type": "PressedBtn"}]}
  ])")));
  frame();
  auto colourOf = [&](const std::string& path) -> Color {
    if (auto* t = at(path).getComponent<Text>()) return t->color();
    return get<Image>(path).color();
  };
  auto both = [&](const char* what, Color want) {
    EXPECT_EQ(colourOf("Canvas/Icon"), want) << what;
    EXPECT_EQ(colourOf("Canvas/Icon/Caption"), want) << what;
  };
  const Color orange{1, 0.5f, 0, 1}, blue{0, 0.5f, 1, 1}, white{1, 1, 1, 1};

  engine.input().touchDown(0, {150, 570});  // enter, then down
  frame();
  both("down: pressed", blue);
  engine.input().touchUp(0, {150, 570});
  engine.ui().setHoverPointer(Vec2{150, 150});  // a mouse let go, still over the button
  frame();
  both("up: highlighted", orange);
  engine.ui().setHoverPointer(std::nullopt);
  frame();
  both("exit: normal", white);
  at("Canvas/Icon/Hidden").setActive(true);
  EXPECT_EQ(colourOf("Canvas/Icon/Hidden"), (Color{0.3f, 0.3f, 0.3f, 1})) << "hidden at the start: not collected";

  engine.input().touchDown(1, {450, 570});
  frame();
  EXPECT_EQ(colourOf("Canvas/Bare"), (Color{0.2f, 0.2f, 0.2f, 1})) << "no children: nothing changes";
  engine.input().touchUp(1, {450, 570});
  frames(2);
  EXPECT_EQ(colourOf("Canvas/Bare"), (Color{0.2f, 0.2f, 0.2f, 1}));
}

}  // namespace
}  // namespace wf::test
