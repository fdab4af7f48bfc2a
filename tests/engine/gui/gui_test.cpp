// The immediate-mode GUI: buttons and passes, the GUI matrix, the tint, texture
// coordinates, text and the trace.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/asset_library.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"

namespace wf {
namespace {

// Feeds touches and drawing code to the GUI and checks three results: what the controls return,
// the quads in the draw list, and the trace of drawn items. Most tests use GuiRig, which holds a
// Gui with its own input and runs the passes by hand; the tests of passes and components go
// through a whole Engine with GuiScript. Touches are fed before the frame that should see them,
// and results are read after it, since the next frame starts the list and the trace anew. Touch
// points count y from the bottom and GUI points from the top, so screen() converts between them
// with this height: GUI y 170 becomes 550.
constexpr int kScreenH = 720;

/// A screen point (origin bottom-left) for a GUI point (origin top-left).
Vec2 screen(float x, float guiY) { return {x, kScreenH - guiY}; }

// The tolerance takes up the float rounding that turning by sine and cosine brings in.
void expectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

/// A Gui driven by hand: each frame() reads the fed input and runs `passes` passes of
/// the given drawing code, as the engine does.
struct GuiRig {
  Input input;
  Log log;
  AssetLibrary assets;
  // Built from the three members above, so it must be declared after them: members are constructed
  // in this order and destroyed in reverse.
  Gui gui{input, log, &assets};

  void frame(const std::function<void()>& onGui, int passes = 1) {
    // Takes in the touches fed since the last frame, so it must run before the passes, where the
    // controls look at them.
    input.beginFrame();
    gui.beginFrame(passes);
    for (int p = 0; p < passes; ++p) {
      gui.beginPass(p);
      onGui();
      gui.endPass();
    }
  }
};

// ---- buttons ----------------------------------------------------------------------------

TEST(GuiButton, FiresOnceOnReleaseInsideOnly) {
  // Covers x from 20 to 220 and y from 150 to 190. The edge case releases at (220, 190), the far
  // corner, so the far edges count as inside too.
  const Rect r{20, 150, 200, 40};
  struct Case {
    const char* name;
    Vec2 down, move, up;  // GUI points
    bool fires;
  };
  const Case cases[] = {
      {"press and release inside", {100, 170}, {110, 172}, {120, 175}, true},
      {"released outside", {100, 170}, {110, 172}, {300, 170}, false},
      {"pressed outside, released inside", {300, 170}, {150, 170}, {120, 170}, false},
      {"dragged out and back in", {100, 170}, {600, 400}, {30, 160}, true},
      {"on the edge counts as inside", {20, 150}, {20, 150}, {220, 190}, true},
  };
  for (const Case& c : cases) {
    // A new rig for each case, so that a press left over from one cannot reach the next.
    GuiRig rig;
    std::vector<int> firedFrames;
    int frameNo = 0;
    auto draw = [&] {
      // Records the number of the frame and not just a count, so a button that fired on the press
      // would be told apart from one that fired on the release.
      if (rig.gui.button(r, "Change View")) firedFrames.push_back(frameNo);
    };
    auto step = [&](auto feed) {
      feed();
      // Raised before drawing, so the frames count from 1: press in 1, move in 2, release in 3.
      ++frameNo;
      rig.frame(draw);
    };
    step([&] { rig.input.touchDown(0, screen(c.down.x, c.down.y)); });
    step([&] { rig.input.touchMove(0, screen(c.move.x, c.move.y)); });
    step([&] { rig.input.touchUp(0, screen(c.up.x, c.up.y)); });
    // Two frames without input follow, in which a button that kept its fired state would show up
    // again.
    step([] {});
    step([] {});
    if (c.fires) {
      // The braces make a list with the single entry 3, not three entries: fired once, in the
      // frame of the release.
      EXPECT_EQ(firedFrames, std::vector<int>{3}) << c.name;
    } else {
      EXPECT_TRUE(firedFrames.empty()) << c.name;
    }
  }
}

TEST(GuiButton, OneReleaseFiresOnlyTheFirstOfOverlappingButtons) {
  GuiRig rig;
  int a = 0, b = 0;
  auto draw = [&] {
    // A covers 0 to 100 and B 50 to 150 on both axes, so the point (75, 75) lies in both. The
    // button called first takes the press, and B must not fire although it is drawn later.
    if (rig.gui.button({0, 0, 100, 100}, "A")) ++a;
    if (rig.gui.button({50, 50, 100, 100}, "B")) ++b;
  };
  rig.input.touchDown(0, screen(75, 75));
  rig.frame(draw);
  rig.input.touchUp(0, screen(75, 75));
  rig.frame(draw);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

TEST(GuiButton, StatesFollowThePressAndTheMousePointer) {
  GuiRig rig;
  const Rect r{0, 0, 100, 50};
  auto state = [&] {
    // Runs a whole frame for each question, so a touch or pointer change made before the call is
    // already taken in.
    rig.frame([&] { rig.gui.button(r, "B"); });
    return rig.gui.trace().items.at(0).state;
  };
  EXPECT_EQ(state(), GuiControlState::Normal);
  rig.gui.setPointer(Vec2{10, 10});
  EXPECT_EQ(state(), GuiControlState::Hover);
  // Takes the pointer away before the touch, so that the Active state can only come from the
  // press.
  rig.gui.setPointer(std::nullopt);
  rig.input.touchDown(0, screen(10, 10));
  EXPECT_EQ(state(), GuiControlState::Active);
  rig.input.touchMove(0, screen(300, 10));  // held, but slid off
  EXPECT_EQ(state(), GuiControlState::Normal);
}

TEST(GuiButton, RepeatButtonHoldsWhileThePressStaysInside) {
  // Notes one answer per frame, so the four entries stand for the press, the hold, the slide off
  // and the release. The slide already gives false in its own frame.
  GuiRig rig;
  std::vector<bool> held;
  auto draw = [&] { held.push_back(rig.gui.repeatButton({0, 0, 100, 50}, "Boost")); };
  rig.input.touchDown(0, screen(10, 10));
  rig.frame(draw);
  rig.frame(draw);
  rig.input.touchMove(0, screen(400, 10));
  rig.frame(draw);
  rig.input.touchUp(0, screen(400, 10));
  rig.frame(draw);
  EXPECT_EQ(held, (std::vector<bool>{true, true, false, false}));
}

TEST(GuiButton, TurnedButtonsAreHitWhereTheyAppear) {
  GuiRig rig;
  int fired = 0;
  // A 100 x 20 button at (200, 200), turned 90 degrees about its corner: on screen it
  // covers x in [180, 200], y in [200, 300].
  auto draw = [&] {
    // Each pass begins with an untouched matrix, so calling this in every frame does not add up to
    // a growing turn.
    rig.gui.rotateAroundPivot(90, {200, 200});
    if (rig.gui.button({200, 200, 100, 20}, "T")) ++fired;
  };
  rig.input.touchDown(0, screen(250, 210));  // inside the unturned rectangle only
  rig.frame(draw);
  rig.input.touchUp(0, screen(250, 210));
  rig.frame(draw);
  EXPECT_EQ(fired, 0);
  // A frame without input separates the two tries, so the first press is over before the second
  // begins.
  rig.frame(draw);
  // Turned back by 90 degrees about (200, 200), this point becomes (250, 210), which is inside the
  // button's own rectangle. It is the very point that missed when it was touched directly.
  rig.input.touchDown(0, screen(190, 250));
  rig.frame(draw);
  rig.input.touchUp(0, screen(190, 250));
  rig.frame(draw);
  EXPECT_EQ(fired, 1);
}

// ---- passes, through the engine ---------------------------------------------------------

class GuiScript : public Component {
 public:
  // Shared by all instances, because the engine creates the component and leaves no place to pass
  // a function in. The tests assign lambdas that refer to their local variables, so they set it
  // back to null before those go away.
  static inline std::function<void(Gui&)> draw;
  template <class B>
  static void describe(B& t) {
    t.name("GuiScript");
  }
  void onGui() override {
    if (draw) draw(engine().gui());
  }
};

TEST(GuiPasses, SeveralPassesFireOnceAndTheLastPassDraws) {
  Engine engine;
  // Registered under a name, which is what the trace later reports for the texture.
  engine.assets().add<Texture>("icon", std::make_unique<Texture>(16, 8));
  const Texture* named = engine.assets().find<Texture>("icon");
  bool tilt = false;
  int fires = 0, passesSeen = 0;
  GuiScript::draw = [&](Gui& gui) {
    ++passesSeen;
    gui.drawTexture({0, 0, 16, 8}, named);
    // The caption is put together before the button answers, so the pass in which it fires still
    // shows the old state and the passes after it show the new one.
    if (gui.button({20, 150, 200, 40}, std::string("Gyroscope ") + (tilt ? "True" : "False"))) {
      tilt = !tilt;
      ++fires;
    }
  };
  engine.world().createObject("hud")->addComponent<GuiScript>();
  engine.runFrame(1.0 / 60, 3);  // the component starts

  engine.input().touchDown(0, screen(100, 170));
  engine.runFrame(1.0 / 60, 3);
  engine.input().touchUp(0, screen(100, 170));
  // Cleared after the earlier frames so that the count covers the release frame alone.
  passesSeen = 0;
  engine.runFrame(1.0 / 60, 3);
  // The drawing code runs in all three passes, yet the button may report the release in only one
  // of them, or tilt would flip more than once.
  EXPECT_EQ(passesSeen, 3);
  EXPECT_EQ(fires, 1);
  EXPECT_TRUE(tilt);

  // One pass's worth of drawing: the texture, the button and its text quads.
  const GuiTrace& trace = engine.gui().trace();
  // Three passes with two items each would give six; two shows that a single pass was recorded.
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace.items[0].texture, "icon");
  // The drawing pass comes after the input pass, so it shows the new state.
  EXPECT_EQ(trace.items[1].text, "Gyroscope True");
  // The button fired in an earlier pass than the one recorded, so the trace has to carry that over
  // for the whole frame.
  EXPECT_TRUE(trace.items[1].fired);
  size_t iconQuads = 0;
  // Each comparison adds 0 or 1. Three would mean that each pass had left its quads in the list.
  for (auto& q : engine.gui().drawList().quads) iconQuads += q.texture == named;
  EXPECT_EQ(iconQuads, 1u);

  engine.runFrame(1.0 / 60, 3);
  EXPECT_EQ(fires, 1);
  EXPECT_FALSE(engine.gui().trace().items[1].fired);
  GuiScript::draw = nullptr;
}

TEST(GuiPasses, EachPassStartsFromTheDefaultState) {
  GuiRig rig;
  GuiSkin other = GuiSkin::debug();
  std::vector<std::pair<float, float>> seen;  // (alpha, rotation) at the start of each pass
  rig.frame(
      [&] {
        seen.push_back({rig.gui.color().a, rig.gui.matrix().rotationDegrees()});
        // Compares addresses, so the pass must start with the default skin object itself and not
        // with an equal copy.
        EXPECT_EQ(&rig.gui.skin(), &rig.gui.defaultSkin());
        rig.gui.setColor({1, 1, 1, 0.5f});
        rig.gui.rotateAroundPivot(30, {10, 10});
        rig.gui.setSkin(&other);
      },
      2);
  ASSERT_EQ(seen.size(), 2u);
  // The first pass left alpha at 0.5 and the matrix turned by 30 degrees; the second must see 1
  // and 0 again.
  EXPECT_EQ(seen[1], std::make_pair(1.0f, 0.0f));
}

TEST(GuiPasses, EachComponentStartsFromTheDefaultState) {
  Engine engine;
  GuiSkin other = GuiSkin::debug();
  int call = 0;
  std::vector<std::pair<float, float>> seen;  // (alpha, rotation) as each component starts
  std::vector<bool> defaultSkin;
  GuiScript::draw = [&](Gui& gui) {
    seen.push_back({gui.color().a, gui.matrix().rotationDegrees()});
    defaultSkin.push_back(&gui.skin() == &gui.defaultSkin());
    // Only the first call changes the state, so what the second component sees shows whether
    // anything leaked across.
    if (call++ % 2 == 0) {  // the first component leaves tint, turn and skin changed
      gui.setColor({1, 0, 0, 0.5f});
      gui.rotateAroundPivot(30, {10, 10});
      gui.setSkin(&other);
    }
  };
  engine.world().createObject("First")->addComponent<GuiScript>();
  engine.world().createObject("Second")->addComponent<GuiScript>();
  engine.runFrame(1.0 / 60);
  GuiScript::draw = nullptr;
  // One entry per component, which also shows that this frame ran a single pass.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], std::make_pair(1.0f, 0.0f));
  EXPECT_TRUE(defaultSkin[1]);
}

// ---- matrix, tint, texture coordinates --------------------------------------------------

TEST(GuiDraw, RotateAroundPivotTurnsCornersClockwiseAboutThePivot) {
  GuiRig rig;
  Texture t(10, 10);
  GuiMatrix saved;
  rig.frame([&] {
    // Taken before any turn, so putting it back later removes all the turns made in between.
    saved = rig.gui.matrix();
    rig.gui.rotateAroundPivot(90, {100, 100});
    rig.gui.drawTexture({100, 100, 40, 20}, &t);
    rig.gui.rotateAroundPivot(-90, {100, 100});  // cancels
    rig.gui.drawTexture({0, 0, 1, 1}, &t);
    rig.gui.rotateAroundPivot(30, {640, 360});
    // Turns about the same pivot add up, 30 and 15 to 45 degrees, and the pivot read back from the
    // matrix stays where it was.
    rig.gui.rotateAroundPivot(15, {640, 360});
    rig.gui.drawTexture({0, 0, 1, 1}, &t);
    rig.gui.setMatrix(saved);
    rig.gui.drawTexture({5, 5, 1, 1}, &t);
  });
  const auto& q = rig.gui.drawList().quads;
  ASSERT_EQ(q.size(), 4u);
  // Right of the pivot turns to below it (y down): clockwise on screen.
  expectNear(q[0].corners[0], {100, 100}, "top-left is the pivot");
  // The corner (140, 100) lies 40 to the right of the pivot; a quarter turn puts it 40 below, at
  // (100, 140). The bottom-right corner, offset (40, 20), goes to offset (-20, 40), which is (80,
  // 140).
  expectNear(q[0].corners[1], {100, 140}, "top-right");
  expectNear(q[0].corners[2], {80, 140}, "bottom-right");
  expectNear(q[0].corners[3], {80, 100}, "bottom-left");
  expectNear(q[1].corners[0], {0, 0}, "after turning back");

  const auto& items = rig.gui.trace().items;
  EXPECT_FLOAT_EQ(items[0].rotation(), 90);
  expectNear(items[0].pivot(), {100, 100}, "pivot of the turn");
  EXPECT_EQ(items[1].rotation(), 0);
  EXPECT_NEAR(items[2].rotation(), 45, 1e-3);
  expectNear(items[2].pivot(), {640, 360}, "pivot of two turns");
  EXPECT_TRUE(items[3].matrix.nearlyIdentity());
  expectNear(q[3].corners[0], {5, 5}, "restored matrix");
}

TEST(GuiDraw, ColourTintMultipliesIntoEverything) {
  GuiRig rig;
  Texture t(4, 4);
  GuiSkin skin = GuiSkin::standard();
  // The colours are chosen so that each product with the tint differs from both of its factors,
  // which shows that a real multiplication took place.
  skin.label.normal.textColor = {1, 0.5f, 0.5f, 1};
  skin.button.normal.background = {0.5f, 0.5f, 1, 0.8f};
  rig.frame([&] {
    rig.gui.setSkin(&skin);
    rig.gui.setColor({0, 1, 0, 0.5f});
    rig.gui.drawTexture({0, 0, 4, 4}, &t);
    rig.gui.label({0, 10, 100, 30}, "I");
    // Without a caption the button adds only its background, so the draw list stays at three
    // quads.
    rig.gui.button({0, 50, 100, 30}, "");
  });
  const auto& q = rig.gui.drawList().quads;
  ASSERT_EQ(q.size(), 3u);  // texture, one glyph, button background
  EXPECT_EQ(q[0].color, Color(0, 1, 0, 0.5f));
  // Text colour times tint, channel by channel: 1 x 0, 0.5 x 1, 0.5 x 0 and 1 x 0.5.
  EXPECT_EQ(q[1].color, Color(0, 0.5f, 0, 0.5f));
  // The background's alpha of 0.8 times the tint's 0.5 gives 0.4, so a see-through style becomes
  // fainter still.
  EXPECT_EQ(q[2].color, Color(0, 0.5f, 0, 0.4f));
  EXPECT_EQ(q[2].texture, nullptr);
  // The trace keeps the tint as it was set, not the product with the style's colours.
  for (auto& item : rig.gui.trace().items) EXPECT_EQ(item.color, Color(0, 1, 0, 0.5f));
}

TEST(GuiDraw, TexCoordsRunFromTheBottomEdgeToTheTopEdge) {
  GuiRig rig;
  Texture ladder(64, 128, TextureWrap::Repeat);
  rig.frame([&] {
    // The rectangle of texture coordinates starts at v 2.5 and is 5 high, so v runs from 2.5 at
    // the bottom edge to 7.5 at the top. Values above 1 repeat the texture.
    rig.gui.drawTextureWithTexCoords({608, 160, 64, 400}, &ladder, {0, 2.5f, 1, 5});
    rig.gui.drawTexture({0, 0, 8, 8}, &ladder);
  });
  const GuiQuad& q = rig.gui.drawList().quads.at(0);
  expectNear(q.uv[0], {0, 7.5f}, "top-left");
  expectNear(q.uv[1], {1, 7.5f}, "top-right");
  expectNear(q.uv[2], {1, 2.5f}, "bottom-right");
  expectNear(q.uv[3], {0, 2.5f}, "bottom-left");
  EXPECT_EQ(rig.gui.trace().items[0].uv, Rect(0, 2.5f, 1, 5));
  const GuiQuad& whole = rig.gui.drawList().quads.at(1);
  expectNear(whole.uv[0], {0, 1}, "whole texture, top-left");
  // Without explicit coordinates the whole texture is used, and v is 0 at the lower edge although
  // GUI y grows downwards.
  expectNear(whole.uv[2], {1, 0}, "whole texture, bottom-right");
}

TEST(GuiDraw, NullTextureDrawsNothing) {
  GuiRig rig;
  rig.frame([&] {
    rig.gui.drawTexture({0, 0, 4, 4}, nullptr);
    rig.gui.drawTextureWithTexCoords({0, 0, 4, 4}, nullptr, {0, 0, 1, 1});
  });
  EXPECT_TRUE(rig.gui.drawList().quads.empty());
  EXPECT_TRUE(rig.gui.trace().empty());
}

// ---- text --------------------------------------------------------------------------------

struct Extent {
  // Starts inside out, so the first corner sets all four sides. Without any quads it stays that
  // way.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  size_t quads = 0;
};

// Draws the text in a frame of its own, so the draw list holds nothing else. It stays filled after
// the return, and callers look up the atlas texture there.
Extent textExtent(GuiRig& rig, const std::string& text, const GuiStyle& style, Rect r = {100, 100, 400, 200}) {
  rig.frame([&] { rig.gui.label(r, text, style); });
  Extent e;
  for (auto& q : rig.gui.drawList().quads)
    for (auto& c : q.corners) {
      e.x0 = std::min(e.x0, c.x), e.x1 = std::max(e.x1, c.x);
      e.y0 = std::min(e.y0, c.y), e.y1 = std::max(e.y1, c.y);
    }
  e.quads = rig.gui.drawList().quads.size();
  return e;
}

TEST(GuiText, LabelsBecomeGlyphQuadsOnTheFontAtlas) {
  GuiRig rig;
  ASSERT_NE(rig.gui.font(), nullptr) << "DejaVu Sans is a dependency (fonts-dejavu-core)";
  // A copy, so changes to size and wrapping do not reach the skin that later labels use.
  GuiStyle style = rig.gui.skin().label;
  style.wordWrap = false;

  Extent one = textExtent(rig, "Enemy", style);
  // Kept for comparing with later frames, which replace the draw list it was read from.
  const Texture* atlas = rig.gui.drawList().quads.at(0).texture;
  ASSERT_NE(atlas, nullptr);
  EXPECT_FALSE(atlas->pixels.empty());
  for (auto& q : rig.gui.drawList().quads) EXPECT_EQ(q.texture, atlas);
  EXPECT_EQ(one.quads, 5u);

  Extent longer = textExtent(rig, "Enemy 153m.", style);
  // The text has eleven characters, one of them the space.
  EXPECT_EQ(longer.quads, 10u);  // the space has no quad
  EXPECT_GT(longer.x1, one.x1 + 20);
  EXPECT_NEAR(longer.x0, one.x0, 1.0f);  // upper-left: both start at the left edge
  EXPECT_GE(one.x0, 100);
  EXPECT_GE(one.y0, 100);

  style.fontSize = 32;
  Extent big = textExtent(rig, "Enemy", style);
  // Twice the size should give about twice the height; 1.7 leaves room for rounding glyphs to
  // whole pixels.
  EXPECT_GT(big.y1 - big.y0, 1.7f * (one.y1 - one.y0));
  EXPECT_NE(rig.gui.drawList().quads.at(0).texture, atlas);  // an atlas per size

  // Uses the skin's own label style, which still has the smaller size, so the height can be
  // compared with that of the single line.
  Extent twoLines = textExtent(rig, "Enemy\nEnemy", rig.gui.skin().label);
  EXPECT_GT(twoLines.y1 - twoLines.y0, 1.8f * (one.y1 - one.y0));
}

TEST(GuiText, AlignmentPlacesTextInTheRectangle) {
  GuiRig rig;
  ASSERT_NE(rig.gui.font(), nullptr);
  GuiStyle style = rig.gui.skin().label;
  const Rect r{100, 100, 400, 200};
  style.alignment = TextAnchor::MiddleCenter;
  Extent mid = textExtent(rig, "Speed 250", style, r);
  // The rectangle's centre is (300, 200). The extent is measured on the glyph quads and not on the
  // line box, so the vertical check gets more room.
  EXPECT_NEAR((mid.x0 + mid.x1) / 2, r.center().x, 3);
  EXPECT_NEAR((mid.y0 + mid.y1) / 2, r.center().y, 6);
  style.alignment = TextAnchor::LowerRight;
  Extent lr = textExtent(rig, "Speed 250", style, r);
  EXPECT_LE(lr.x1, r.xMax() + 0.5f);
  // Together with the check above, this puts the right end between 496 and 500.5, so the text has
  // to touch the right side and not merely stay within it.
  EXPECT_GT(lr.x1, r.xMax() - 4);
  EXPECT_LE(lr.y1, r.yMax() + 0.5f);
  EXPECT_GT(lr.y0, r.center().y);
}

TEST(GuiText, WordWrapKeepsLinesInsideTheRectangle) {
  GuiRig rig;
  ASSERT_NE(rig.gui.font(), nullptr);
  GuiStyle style = rig.gui.skin().label;
  style.wordWrap = true;
  Extent e = textExtent(rig, "reloading the heavy cannon now", style, {0, 0, 90, 300});
  EXPECT_LE(e.x1, 90.5f);
  Vec2 oneLine = rig.gui.calcSize("reloading the heavy cannon now", style);
  // On one line the text is wider than the 90 available, so the width check above could not pass
  // without wrapping.
  EXPECT_GT(oneLine.x, 90);
  // More than twice the height of one line means that the words were spread over at least three.
  EXPECT_GT(e.y1 - e.y0, 2 * oneLine.y);
}

// ---- trace --------------------------------------------------------------------------------

TEST(GuiTraceTest, ListsWhatTheDrawingPassDrewAsJson) {
  GuiRig rig;
  Texture* marker = rig.assets.add<Texture>("marker", std::make_unique<Texture>(32, 32));
  // Not in the asset library, so the trace has no name for it and writes an empty one.
  Texture unnamed(8, 8);
  rig.frame([&] {
    rig.gui.setColor({1, 1, 1, 0.7f});
    rig.gui.drawTexture({624, 344, 32, 32}, marker);
    rig.gui.rotateAroundPivot(30, {640, 360});
    rig.gui.drawTextureWithTexCoords({0, 0, 8, 8}, &unnamed, {0, 2.5f, 1, 5});
    // Ends the turn, so that of the four items only the second carries a rotation and a pivot.
    rig.gui.setMatrix(GuiMatrix::identity());
    rig.gui.label({680, 360, 200, 30}, "Bandit 153m.");
    rig.gui.button({20, 150, 200, 40}, "Change View");
  });
  const GuiTrace& t = rig.gui.trace();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t.textures("marker").size(), 1u);
  EXPECT_EQ(t.ofKind(GuiItemKind::Label).size(), 1u);
  ASSERT_NE(t.findTextContaining("153m."), nullptr);
  EXPECT_EQ(t.findText("Change View")->kind, GuiItemKind::Button);

  auto j = toJson(t);
  // Compares the whole entry, so an extra key such as a rotation would fail. The tint must also
  // come out as plain 0.7, not as the longer number a float turns into when widened to double.
  EXPECT_EQ(j[0], nlohmann::json::parse(R"({"kind":"texture","rect":[624,344,32,32],"texture":"marker",
      "uv":[0,0,1,1],"color":[1,1,1,0.7]})"));
  EXPECT_EQ(j[1]["texture"], "");
  EXPECT_EQ(j[1]["uv"], nlohmann::json::parse("[0,2.5,1,5]"));
  EXPECT_NEAR(j[1]["rotation"].get<double>(), 30, 1e-4);
  EXPECT_NEAR(j[1]["pivot"][0].get<double>(), 640, 1e-2);
  EXPECT_NEAR(j[1]["pivot"][1].get<double>(), 360, 1e-2);
  // Size and alignment were not given in the call, so these are the values of the default label
  // style.
  EXPECT_EQ(j[2], nlohmann::json::parse(R"({"kind":"label","rect":[680,360,200,30],"text":"Bandit 153m.",
      "fontSize":16,"alignment":"upperLeft","color":[1,1,1,0.7]})"));
  EXPECT_EQ(j[3]["kind"], "button");
  EXPECT_EQ(j[3]["state"], "normal");
  EXPECT_EQ(j[3]["fired"], false);
  EXPECT_FALSE(j[3].contains("rotation"));

  rig.gui.setTracing(false);
  rig.frame([&] { rig.gui.drawTexture({0, 0, 1, 1}, marker); });
  // Switching off the trace must not switch off drawing: the quad is still in the list.
  EXPECT_TRUE(rig.gui.trace().empty());
  EXPECT_EQ(rig.gui.drawList().quads.size(), 1u);
}

TEST(GuiTraceTest, NothingOutsideAPassAndAFreshTraceEachFrame) {
  GuiRig rig;
  Texture t(4, 4);
  rig.frame([&] { rig.gui.drawTexture({0, 0, 4, 4}, &t); });
  EXPECT_EQ(rig.gui.trace().size(), 1u);
  rig.gui.drawTexture({0, 0, 4, 4}, &t);  // between frames: ignored
  EXPECT_FALSE(rig.gui.button({0, 0, 4, 4}, "x"));
  // Still the one item from the frame before, so calls made outside a pass neither add to the
  // trace nor clear it.
  EXPECT_EQ(rig.gui.trace().size(), 1u);
  rig.frame([] {});
  EXPECT_TRUE(rig.gui.trace().empty());
  // A frame that draws nothing still has to empty the list, or the old quads would be shown again.
  EXPECT_TRUE(rig.gui.drawList().quads.empty());
}

}  // namespace
}  // namespace wf
