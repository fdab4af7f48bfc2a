// Layout: anchors, pivots, offsets and sizes to pixel rectangles at three window sizes,
// and the canvas scale of each screen-match mode.
#include "fixture.hpp"

#include "engine/ui/canvas.hpp"

namespace wf::test {
namespace {

TEST(CanvasScale, EachModeFitsTheReferenceAsItSays) {
  const Vec2 ref{1280, 720};
  struct Row {
    const char* what;
    Vec2 screen;
    ScreenMatch mode;
    float match;
    float scale;
  };
  const Row rows[] = {
      {"the reference itself", {1280, 720}, ScreenMatch::Expand, 0, 1},
      {"full HD", {1920, 1080}, ScreenMatch::Expand, 0, 1.5f},
      {"4:3 keeps the width on screen", {800, 600}, ScreenMatch::Expand, 0, 0.625f},
      {"a wide phone keeps the height on screen", {2400, 1080}, ScreenMatch::Expand, 0, 1.5f},
      {"shrink covers the screen", {2400, 1080}, ScreenMatch::Shrink, 0, 1.875f},
      {"matching the width", {2400, 1080}, ScreenMatch::MatchWidthOrHeight, 0, 1.875f},
      {"matching the height", {2400, 1080}, ScreenMatch::MatchWidthOrHeight, 1, 1.5f},
      {"halfway is the geometric mean", {2400, 1080}, ScreenMatch::MatchWidthOrHeight, 0.5f, std::sqrt(1.875f * 1.5f)},
  };
  // The geometric mean, about 1.677, has no exact float value, so the scales are compared within a
  // small tolerance.
  for (const Row& r : rows) EXPECT_NEAR(canvasScale(r.screen, ref, r.mode, r.match), r.scale, 1e-4f) << r.what;
}

class Layout : public UiTest {};

TEST_F(Layout, AnchorsPivotsOffsetsAndSizesGivePixelRectanglesAtEverySize) {
  // Canvas units are reference pixels (1280x720, expand): at 1920x1080 they are 1.5
  // pixels, at 800x600 0.625 pixels on a canvas 960 units tall. Corners round to whole
  // pixels.
  auto rt = [](json anchors, json offset, json size, json pivot = nullptr) {
    // Two anchor numbers name a point, four name a span as left, top, right, bottom with y growing
    // downwards. Along a stretched axis the size is added to the span, so a negative one insets
    // it: -40 on the 1280 wide canvas leaves 1240.
    json c = {{"type", "RectTransform"}, {"anchors", anchors}, {"offset", offset}, {"size", size}};
    if (!pivot.is_null()) c["pivot"] = pivot;
    return c;
  };
  // Every element built here gets a RectTransform, which is why "Fill", the one without it, is
  // written out by hand below.
  auto element = [](const char* name, json rect, json children = json::array()) {
    return json{{"name", name}, {"components", json::array({rect, {{"type", "Image"}}})}, {"children", children}};
  };
  // Edges are rounded, not sizes. At 800x600 Centre spans y 430 to 530 on the 960 unit tall
  // canvas, or 268.75 to 331.25 pixels; these round to 269 and 331, so the height is 62 although
  // 100 x 0.625 = 62.5.
  open(json::array({canvasEntry(json::array({
      element("Centre", rt({0.5, 0.5}, {0, 0}, {200, 100})),
      element("TopRight", rt({1, 0}, {-20, 20}, {120, 48})),
      element("Inset", rt({0, 0, 1, 1}, {0, 0}, {-40, -40})),
      element("BottomBar", rt({0, 1, 1, 1}, {0, 0}, {0, 80})),
      element("LeftPivot", rt({0.5, 0.5}, {10, 0}, {100, 40}, {0, 0.5})),
      element("Box", rt({0.5, 0.5}, {0, 0}, {400, 300}),
              json::array({element("Header", rt({0, 0, 1, 0}, {0, 10}, {-20, 50})),
                           {{"name", "Fill"}, {"components", json::array({{{"type", "Image"}}})}}})),
  }))}));
  struct Row {
    const char* path;
    Rect at1280, at1920, at800;
  };
  // Without a pivot of its own, a stretched element pivots at the middle of its anchors. Header's
  // (0, 0, 1, 0) gives (0.5, 0): Box starts at 440, 210, the width is 400 - 20 = 380 centred at x
  // 450, and the top is 210 + 10 = 220.
  const Row rows[] = {
      {"Canvas/Centre", {540, 310, 200, 100}, {810, 465, 300, 150}, {338, 269, 125, 62}},
      // A point anchor in a corner puts the pivot in that corner: offsets go inward.
      {"Canvas/TopRight", {1140, 20, 120, 48}, {1710, 30, 180, 72}, {713, 13, 75, 30}},
      {"Canvas/Inset", {20, 20, 1240, 680}, {30, 30, 1860, 1020}, {13, 13, 775, 575}},
      {"Canvas/BottomBar", {0, 640, 1280, 80}, {0, 960, 1920, 120}, {0, 550, 800, 50}},
      {"Canvas/LeftPivot", {650, 340, 100, 40}, {975, 510, 150, 60}, {406, 288, 63, 25}},
      {"Canvas/Box/Header", {450, 220, 380, 50}, {675, 330, 570, 75}, {281, 213, 238, 31}},
      // No RectTransform: the element fills its parent.
      {"Canvas/Box/Fill", {440, 210, 400, 300}, {660, 315, 600, 450}, {275, 206, 250, 188}},
  };
  // The member pointer picks the column of Row that belongs to this window size, so one loop
  // checks all three.
  struct Size {
    int w, h;
    Rect Row::*want;
  };
  for (Size s : {Size{1280, 720, &Row::at1280}, Size{1920, 1080, &Row::at1920}, Size{800, 600, &Row::at800}}) {
    // The same open scene is resized each time, so this also checks that a layout follows a change
    // of window size.
    screen(s.w, s.h);
    frame();
    for (const Row& r : rows) EXPECT_EQ(rect(r.path), r.*s.want) << r.path << " at " << s.w << "x" << s.h;
  }
}

TEST_F(Layout, HiddenElementsHaveNoRectangleAndComeBackWhenShown) {
  open(json::array({canvasEntry(json::array({buttonEntry("A", 10, 10, 100, 40)}))}));
  frame();
  EXPECT_EQ(rect("Canvas/A"), (Rect{10, 10, 100, 40}));
  at("Canvas/A").setActive(false);
  frame();
  EXPECT_FALSE(engine.ui().screenRectOf(at("Canvas/A")));
  // The canvas goes off before A comes back on, so A itself is active here and only the canvas can
  // be what keeps it from having a rectangle.
  at("Canvas").getComponent<Canvas>()->setEnabled(false);
  at("Canvas/A").setActive(true);
  frame();
  EXPECT_FALSE(engine.ui().screenRectOf(at("Canvas/A"))) << "a disabled canvas shows nothing";
  // Only the canvas changes here; A returns to the very rectangle it had before both were hidden.
  at("Canvas").getComponent<Canvas>()->setEnabled(true);
  frame();
  EXPECT_EQ(rect("Canvas/A"), (Rect{10, 10, 100, 40}));
}

}  // namespace
}  // namespace wf::test
