// Touch areas: drag readings through a touch's phases, edges, the shared anchor and the
// `position` reading with its right/top-edge quirk.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "flight/touch_area.hpp"

namespace wf::test {
namespace {

class TouchAreaTest : public ::testing::Test {
 protected:
  TouchAreaTest() { input.setScreenSize(1280, 720); }
  Vec2 poll(TouchArea& a) {
    input.beginFrame();
    return a.ReadDrag(input);
  }
  Input input;
};

TEST_F(TouchAreaTest, NoTouchInsideReadsZeroAndKeepsPosition) {
  TouchArea a(Rect(100, 50, 200, 100));
  EXPECT_EQ(poll(a), Vec2(0, 0));
  EXPECT_EQ(a.position, Vec2(100, 50));  // the left and bottom edges at first
  input.touchDown(0, {900, 400});        // outside
  EXPECT_EQ(poll(a), Vec2(0, 0));
  EXPECT_EQ(a.position, Vec2(100, 50));
}

TEST_F(TouchAreaTest, BeganMovedAndEndedReadings) {
  TouchArea a(Rect(0, 0, 640, 620));
  input.touchDown(0, {100, 200});
  EXPECT_EQ(poll(a), Vec2(0, 0));       // the frame it begins sets the anchor only
  EXPECT_EQ(a.anchor, Vec2(100, 520));  // top-left coordinates
  input.touchMove(0, {110, 220});
  EXPECT_EQ(poll(a), Vec2(10, -20));  // y down
  EXPECT_EQ(a.anchor, Vec2(105, 510));
  // Held still: the reading halves each poll.
  EXPECT_EQ(poll(a), Vec2(5, -10));
  EXPECT_EQ(poll(a), Vec2(2.5f, -5));
  input.touchUp(0, {110, 220});
  EXPECT_EQ(poll(a), Vec2(1.25f, -2.5f));  // an ended touch is still measured
  EXPECT_EQ(poll(a), Vec2(0, 0));
}

TEST_F(TouchAreaTest, EdgesCountAsInside) {
  const Rect r(100, 50, 200, 100);  // left 100, right 300, bottom 50, top 150
  struct Case {
    Vec2 at;
    bool inside;
  };
  int finger = 0;
  for (Case c :
       {Case{{100, 100}, true}, Case{{300, 100}, true}, Case{{200, 50}, true}, Case{{200, 150}, true},
        Case{{99.5f, 100}, false}, Case{{300.5f, 100}, false}, Case{{200, 49.5f}, false}, Case{{200, 150.5f}, false}}) {
    TouchArea a(r);
    input.touchDown(finger, c.at);
    poll(a);
    EXPECT_EQ(a.anchor != Vec2(0, 0), c.inside) << c.at.x << "," << c.at.y;
    input.touchUp(finger, c.at);
    poll(a);
    poll(a);
    ++finger;
  }
}

TEST_F(TouchAreaTest, PositionDividesByTheRightAndTopEdges) {
  TouchArea a(Rect(0, 50, 200, 100));  // bottom 50, top 150
  input.touchDown(0, {100, 100});
  poll(a);
  EXPECT_FLOAT_EQ(a.position.x, 100.0f / 200.0f);
  EXPECT_FLOAT_EQ(a.position.y, 50.0f / 150.0f);  // not 0.5
  input.touchUp(0, {100, 100});
  poll(a);
  poll(a);
  EXPECT_FLOAT_EQ(a.position.y, 50.0f / 150.0f);  // kept after the finger lifts
}

TEST_F(TouchAreaTest, TheHighestMovingTouchDecidesAndTheAnchorIsShared) {
  TouchArea a(Rect(0, 0, 640, 720));
  input.touchDown(0, {100, 100});
  input.touchDown(1, {300, 300});
  poll(a);  // both began: the anchor is the later one, (300, 420)
  EXPECT_EQ(a.anchor, Vec2(300, 420));
  input.touchMove(1, {310, 300});
  // Finger 0 (stationary) reads (-200, 200) against the shared anchor and drags it half
  // way; finger 1 then reads against the moved anchor and decides.
  const Vec2 r = poll(a);
  EXPECT_EQ(r, Vec2(310 - 200, 420 - 520));
}

}  // namespace
}  // namespace wf::test
