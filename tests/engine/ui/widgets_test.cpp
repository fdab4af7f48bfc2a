// Images (fill clamping and the shapes of fills and slices), sliders (value, calls,
// dragging), texts (wrapping, shrinking, sharp sizes) and the batched draw list.
#include "engine/gui/gui.hpp"
#include "fixture.hpp"

#include <cmath>

#include "engine/render/render_backend.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui_system.hpp"

namespace wf::test {
namespace {

// Builds small canvases from JSON, changes a widget and checks either its own state or the quads
// the UI emitted for it. Values can be read right after a setter, while layout and quads need a
// frame first, which `drawn()` runs before handing back the UI's list. That result is a reference
// held by the UI system, not a copy, so each test reads it before drawing again. The last two
// tests check how quads are grouped for the renderer and which of two lists they land in.
class Widgets : public UiTest {
 protected:
  /// Draws the next frame and returns the UI's quads.
  const GuiDrawList& drawn() {
    engine.ui().setDrawing(true);
    frame();
    return engine.ui().drawList();
  }
};

// Twice the area of a quad (two triangles), in square pixels.
float area(const GuiQuad& q) {
  // Half the absolute cross product of two edges is one triangle's area, and `fabs` makes it the
  // same for either winding direction.
  auto tri = [](Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  };
  // Split along the diagonal from corner 0 to corner 2, so a 50 by 100 quad gives 2500 + 2500 =
  // 5000. If two neighbouring corners coincide, the result is still the area of the remaining
  // triangle.
  return tri(q.corners[0], q.corners[1], q.corners[2]) + tri(q.corners[0], q.corners[2], q.corners[3]);
}

TEST_F(Widgets, FillAmountIsLimitedToZeroToOneHoweverItIsSet) {
  open(json::array({canvasEntry(json::array(
      {{{"name", "Bar"},
        {"components", json::array({{{"type", "Image"}, {"fillMethod", "Horizontal"}, {"fillAmount", 1.5}}})}}}))}));
  Image& bar = get<Image>("Canvas/Bar");
  EXPECT_EQ(bar.fillAmount(), 1.0f) << "from data";
  // Only the first pair spells out its type; the braces after it take the same one. NAN is in the
  // table because it compares false with both limits, so a clamp made of plain comparisons could
  // let it through.
  for (auto [set, want] : {std::pair{0.25f, 0.25f}, {-0.2f, 0.0f}, {2.5f, 1.0f}, {NAN, 0.0f}, {1.0f, 1.0f}}) {
    bar.setFillAmount(set);
    EXPECT_EQ(bar.fillAmount(), want) << set;
  }
}

TEST_F(Widgets, FillsCoverTheirShareOfTheImageFromTheirOrigin) {
  auto image = [](const char* name, json fields) {
    json img = {{"type", "Image"}};
    img.update(fields);
    return json{{"name", name}, {"components", json::array({rectAt({0, 0}, {100, 100}, {200, 100}), img})}};
  };
  open(json::array({canvasEntry(json::array({image("Img", {{"fillMethod", "Radial360"}})}))}));
  Image& img = get<Image>("Canvas/Img");
  struct Row {
    FillMethod method;
    FillOrigin origin;
    float fill;
    Rect firstQuad;  // for the straight fills: where the quad lies
  };
  // The image spans x 100 to 300 and y 100 to 200, with y growing downwards. A quarter of the
  // width is 50, so the quad starts at 100 from the left or at 300 - 50 = 250 from the right.
  // Vertically 0.3 of the height is 30, and Auto grows from the bottom edge, which puts its top at
  // 200 - 30 = 170.
  const Row rows[] = {
      {FillMethod::Horizontal, FillOrigin::Auto, 0.25f, {100, 100, 50, 100}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {250, 100, 50, 100}},
      {FillMethod::Vertical, FillOrigin::Auto, 0.3f, {100, 170, 200, 30}},
      {FillMethod::Vertical, FillOrigin::Top, 0.3f, {100, 100, 200, 30}},
  };
  for (const Row& r : rows) {
    img.setFillMethod(r.method);
    img.setFillOrigin(r.origin);
    img.setFillAmount(r.fill);
    const GuiDrawList& d = drawn();
    ASSERT_EQ(d.quads.size(), 1u);
    const GuiQuad& q = d.quads[0];
    EXPECT_NEAR(q.corners[0].x, r.firstQuad.x, 1e-3f);
    EXPECT_NEAR(q.corners[0].y, r.firstQuad.y, 1e-3f);
    EXPECT_NEAR(q.corners[2].x, r.firstQuad.xMax(), 1e-3f);
    EXPECT_NEAR(q.corners[2].y, r.firstQuad.yMax(), 1e-3f);
  }
  // Radial: each quarter turn covers a quarter of the rectangle, starting straight up and
  // turning clockwise (the first edge runs from the centre to the top edge's middle).
  img.setFillMethod(FillMethod::Radial360);
  // The last row left the origin on Top, so it is set back before the radial fills are measured.
  img.setFillOrigin(FillOrigin::Auto);
  for (float fill : {0.25f, 0.5f, 0.75f, 1.0f}) {
    img.setFillAmount(fill);
    const GuiDrawList& d = drawn();
    float sum = 0;
    for (const GuiQuad& q : d.quads) sum += area(q);
    // Summing all quads keeps the test independent of how the wedge is cut up. The tolerance is
    // 0.2% of 20000 square pixels, or 40, against 5000 expected for the first quarter.
    EXPECT_NEAR(sum, 200 * 100 * fill, 200 * 100 * 0.002f) << fill;
    ASSERT_FALSE(d.quads.empty());
    EXPECT_NEAR(d.quads[0].corners[1].x, 200, 1e-3f);
    EXPECT_NEAR(d.quads[0].corners[1].y, 100, 1e-3f);
    EXPECT_GT(d.quads[0].corners[2].x, 200) << "clockwise: the wedge opens to the right";
  }
  img.setFillAmount(0);
  EXPECT_TRUE(drawn().quads.empty());
}

TEST_F(Widgets, ASlicedImageKeepsItsCornersAndShrinksThemEvenlyWhenSmall) {
  open(json::array({canvasEntry(json::array(
      {{{"name", "Panel"},
        {"components",
         json::array({rectAt({0, 0}, {100, 100}, {300, 200}),
                      {{"type", "Image"}, {"texture", "ui_rounded"}, {"border", {20, 20, 20, 20}}}})}}}))}));
  const GuiDrawList& d = drawn();
  // Three rows of three, stored row by row, so index 0 is the top-left corner and index 4 the
  // middle, 300 - 20 - 20 = 260 wide.
  ASSERT_EQ(d.quads.size(), 9u);
  EXPECT_EQ(d.quads[0].corners[2].x - d.quads[0].corners[0].x, 20) << "the top-left corner keeps 20 pixels";
  EXPECT_EQ(d.quads[4].corners[2].x - d.quads[4].corners[0].x, 260) << "the middle stretches";
  EXPECT_NEAR(d.quads[0].uv[2].x, 20.0f / 64.0f, 1e-6f);
  // 24 pixels tall: the strips shrink to 12 each way, so the corners stay square.
  get<RectTransform>("Canvas/Panel").setSize({300, 24});
  const GuiDrawList& thin = drawn();
  // Two borders of 20 need 40 pixels but only 24 are there, so they are scaled by 24 / 40 = 0.6
  // and 20 becomes 12. The corner's width takes the same factor although the panel is wide enough,
  // and the middle row, now without height, is dropped: 9 - 3 = 6 quads.
  ASSERT_EQ(thin.quads.size(), 6u) << "no middle row is left";
  EXPECT_EQ(thin.quads[0].corners[2].x - thin.quads[0].corners[0].x, 12);
  EXPECT_EQ(thin.quads[0].corners[2].y - thin.quads[0].corners[0].y, 12);
}

TEST_F(Widgets, ASliderKeepsItsValueInRangeAndCallsWithIt) {
  // The first listener receives the slider's value and the second a fixed argument, so each change
  // must log both in this order, the second always with 7.
  json slider = {{"type", "Slider"},
                 {"minValue", 0},
                 {"maxValue", 10},
                 {"value", 5},
                 {"fillRect", "Canvas/S/Fill"},
                 {"onValueChanged", json::array({{{"target", "Canvas/R"}, {"call", "Recorder.SetVolume"}},
                                                 {{"target", "Canvas/R"}, {"call", "selectLevel"}, {"argument", 7}}})}};
  open(json::array({canvasEntry(json::array({
      {{"name", "R"}, {"components", json::array({{{"type", "Recorder"}}})}},
      {{"name", "S"},
       {"components", json::array({rectAt({0, 0}, {100, 100}, {200, 40}), slider})},
       {"children", json::array({{{"name", "Fill"},
                                  {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Image"}}})}}})}},
  }))}));
  Slider& s = get<Slider>("Canvas/S");
  Recorder& r = get<Recorder>("Canvas/R");
  frame();
  EXPECT_EQ(rect("Canvas/S/Fill"), (Rect{100, 100, 100, 40})) << "the fill covers half";
  // 12 is limited to 10 before it is stored or passed on. The value goes from 5 to 10, stays
  // there, then drops to 0, so two changes with two listeners make four entries; loading the
  // initial 5 adds none.
  s.setValue(12);
  EXPECT_EQ(s.value(), 10);
  s.setValue(10);  // unchanged: no call
  s.setValue(-3);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"SetVolume 10.0", "selectLevel 7", "SetVolume 0.00", "selectLevel 7"}));
  r.calls.clear();
  // Dragged along its rectangle, then past its end.
  down({150, 120});
  // The press alone sets the value from the pointer: (150 - 100) / 200 = 0.25 of the range 0 to
  // 10.
  EXPECT_NEAR(s.value(), 2.5f, 1e-4f);
  move({400, 120});
  EXPECT_EQ(s.value(), 10);
  up({400, 120});
  frame();
  EXPECT_EQ(rect("Canvas/S/Fill"), (Rect{100, 100, 200, 40}));
  EXPECT_EQ(r.calls.size(), 4u) << "2.5 then 10, each with both calls";
}

TEST_F(Widgets, TextWrapsShrinksToFitAndIsRasterisedAtItsSizeOnScreen) {
  auto text = [](const char* name, json rect, json fields) {
    json t = {{"type", "Text"}};
    t.update(fields);
    return json{{"name", name}, {"components", json::array({rect, t})}};
  };
  const std::string longLine = "Destroy every enemy jet before your fuel runs out, then land on the carrier";
  open(json::array({canvasEntry(json::array({
      text("Title", rectAt({0, 0}, {0, 0}, {400, 60}), {{"text", "PAUSED"}, {"fontSize", 40}}),
      text("Wrapped", rectAt({0, 0}, {0, 100}, {300, 200}),
           {{"text", longLine}, {"fontSize", 24}, {"alignment", "UpperLeft"}}),
      text("Shrunk", rectAt({0, 0}, {0, 400}, {300, 60}),
           {{"text", longLine}, {"fontSize", 24}, {"shrinkToFit", true}, {"minFontSize", 8}}),
      text("Floor", rectAt({0, 0}, {0, 500}, {40, 20}),
           {{"text", longLine}, {"fontSize", 24}, {"shrinkToFit", true}, {"minFontSize", 10}}),
  }))}));
  drawn();
  Text& title = get<Text>("Canvas/Title");
  EXPECT_EQ(title.pixelSize(), 40);
  Rect ink = title.inkRect();
  EXPECT_NEAR(ink.center().x, 200, 2) << "centred";
  // The box's centre is at y 30. The tolerance is wider than across because ink is measured, and
  // capitals do not fill a line's height evenly.
  EXPECT_NEAR(ink.center().y, 30, 4);
  Rect wrapped = get<Text>("Canvas/Wrapped").inkRect();
  EXPECT_LE(wrapped.xMax(), 300) << "wrapped inside its width";
  EXPECT_GT(wrapped.height, 3 * 24) << "over several lines";
  Text& shrunk = get<Text>("Canvas/Shrunk");
  EXPECT_LT(shrunk.pixelSize(), 24);
  EXPECT_GE(shrunk.pixelSize(), 8);
  Rect s = shrunk.inkRect();
  EXPECT_GE(s.y, 400 - 1);
  EXPECT_LE(s.yMax(), 460 + 1) << "shrunk until it fits";
  // A 40 by 20 box cannot hold this sentence even at size 10, so shrinking stops at the limit
  // although the text still does not fit.
  EXPECT_EQ(get<Text>("Canvas/Floor").pixelSize(), 10) << "never below minFontSize";

  // On a smaller window the glyphs are made at the size they take there.
  screen(800, 600);
  drawn();
  EXPECT_EQ(title.pixelSize(), 25) << "40 units at 0.625";
  const GuiDrawList& d = engine.ui().drawList();
  for (const GuiQuad& q : d.quads)
    if (q.texture && q.texture->width >= 128) {  // a glyph atlas
      // Glyphs rasterised at their exact size stay sharp when their texels line up with the
      // screen's pixels, so corners must be whole numbers even where scaling gives a fraction, as
      // in 100 * 0.625 = 62.5.
      EXPECT_EQ(q.corners[0].x, std::floor(q.corners[0].x)) << "glyphs sit on whole pixels";
      EXPECT_EQ(q.corners[0].y, std::floor(q.corners[0].y));
    }
}

TEST_F(Widgets, TheDrawListKeepsOverlapsInOrderWithFewTextureChanges) {
  // Three cards, each a sliced panel with a plain-colour bar, an icon and a label, then
  // a plain overlay across all of them: 13 graphics on 4 textures.
  json cards = json::array();
  // The cards start at x 100, 400 and 700 and are 250 wide, so they do not overlap, and the bar,
  // icon and label inside a card are apart as well. That is what allows quads of different cards
  // to be grouped by texture without changing the picture.
  for (int i = 0; i < 3; ++i) {
    float x = 100 + 300 * i;
    cards.push_back(
        {{"name", "Card" + std::to_string(i)},
         {"components", json::array({rectAt({0, 0}, {x, 100}, {250, 300}),
                                     {{"type", "Image"}, {"texture", "ui_rounded"}, {"border", {20, 20, 20, 20}}}})},
         {"children", json::array({
                          {{"name", "Bar"},
                           {"components", json::array({rectAt({0, 0}, {20, 200}, {210, 20}),
                                                       {{"type", "Image"}, {"color", {0, 1, 0, 1}}}})}},
                          {{"name", "Icon"},
                           {"components", json::array({rectAt({0, 0}, {20, 20}, {64, 64}),
                                                       {{"type", "Image"}, {"texture", "ui_disc"}}})}},
                          {{"name", "Label"},
                           {"components",
                            json::array({rectAt({0, 0}, {20, 240}, {210, 40}), {{"type", "Text"}, {"text", "CARD"}}})}},
                      })}});
  }
  cards.push_back({{"name", "Overlay"},
                   {"components", json::array({rectAt({0, 0, 1, 1}, {0, 0}, {0, 0}),
                                               {{"type", "Image"}, {"color", {0, 0, 0, 0.5}}}})}});
  open(json::array({canvasEntry(cards)}));
  const GuiDrawList& d = drawn();
  EXPECT_EQ(engine.ui().drawBatches(), d.textureRuns());
  // The overlay cannot join the bars' batch although both are plain colour, because it has to
  // cover the icons and labels too; hence five runs for four textures.
  EXPECT_EQ(engine.ui().drawBatches(), 5) << "panels, then bars, icons and labels, then the overlay";
  EXPECT_EQ(d.quads.back().color, (Color{0, 0, 0, 0.5f})) << "the overlay is still drawn last";
  // Every panel comes before everything drawn over it.
  const Texture* panel = engine.assets().find<Texture>("ui_rounded");
  int lastPanel = -1, firstOther = static_cast<int>(d.quads.size());
  for (size_t i = 0; i < d.quads.size(); ++i)
    if (d.quads[i].texture == panel)
      lastPanel = static_cast<int>(i);
    else
      firstOther = std::min(firstOther, static_cast<int>(i));
  // Three panels of nine quads each fill indices 0 to 26. With the first other quad at 27, nothing
  // is mixed in between them.
  EXPECT_EQ(lastPanel, 26);
  EXPECT_EQ(firstOther, 27);

  // The null backend records what the GL backend would draw.
  SceneRenderer renderer;
  NullRenderBackend null;
  renderer.render(engine.world(), null, 1280, 720, &engine.gui().drawList(), &engine.ui().drawList());
  EXPECT_EQ(null.lastUi.quads.size(), d.quads.size());
  EXPECT_EQ(null.last.uiQuads, static_cast<int>(d.quads.size()));
  EXPECT_EQ(null.last.uiDraws, 5);
}

// A screen that covers the game (Canvas.overGui) is drawn after the immediate-mode GUI:
// its quads leave the list under the GUI for a list of their own, focus ring included,
// and only while it is shown.
TEST_F(Widgets, ACanvasOverTheGuiKeepsItsOwnList) {
  json screen = canvasEntry(json::array({buttonEntry("Resume", 100, 100, 200, 60)}));
  screen["name"] = "Pause";
  screen["components"][0]["overGui"] = true;
  screen["components"].push_back({{"type", "Panel"}});
  open(json::array(
      {canvasEntry(json::array({{{"name", "Bar"}, {"components", json::array({{{"type", "Image"}}})}}})), screen}));
  drawn();
  EXPECT_EQ(engine.ui().drawList().quads.size(), 1u) << "the HUD's bar";
  const size_t covering = engine.ui().overGuiDrawList().quads.size();
  EXPECT_EQ(covering, 1u) << "the button's image";
  // `drawn()` is not used here because `key` runs the frame itself, so drawing is turned on by
  // hand beforehand.
  engine.ui().setDrawing(true);
  key("UiDown");
  EXPECT_GT(engine.ui().overGuiDrawList().quads.size(), covering) << "with the focus ring now";
  // Hiding the screen must empty its list too, or quads of an earlier frame would go on covering
  // the game.
  at("Pause").setActive(false);
  drawn();
  EXPECT_TRUE(engine.ui().overGuiDrawList().quads.empty());
  EXPECT_EQ(engine.ui().drawList().quads.size(), 1u);
}

}  // namespace
}  // namespace wf::test
