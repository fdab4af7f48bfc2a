// Input: touch phases advance once per frame, short taps are still seen, keys give edges.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.hpp"

namespace wf {
namespace {

// One letter per phase, "-" for no touch of that finger: easy to read in a table.
std::string phaseOf(const Input& in, int finger) {
  for (const Touch& t : in.touches())
    if (t.fingerId == finger) switch (t.phase) {
        case TouchPhase::Began:
          return "B";
        case TouchPhase::Moved:
          return "M";
        case TouchPhase::Stationary:
          return "S";
        case TouchPhase::Ended:
          return "E";
        case TouchPhase::Canceled:
          return "C";
      }
  return "-";
}

TEST(Touches, PhasesAdvanceOncePerFrame) {
  struct Row {
    const char* what;
    // Events fed before each frame: d down, m move, u up, c cancel; "" for none.
    std::vector<std::string> feed;
    std::string phases;  // finger 0's phase seen in each frame
  };
  const Row rows[] = {
      {"held, moved, lifted", {"d", "", "m", "", "u", ""}, "BSMSE-"},
      {"down and up in one frame is a began frame, then an ended one", {"du", "", ""}, "BE-"},
      {"down, move and up in one frame", {"dmu", ""}, "BE"},
      {"a tap on each of two frames: both seen", {"du", "du", "", "", ""}, "BEBE-"},
      {"cancel", {"d", "c", ""}, "BC-"},
      {"move and up without a down are ignored", {"mu", ""}, "--"},
      {"a second down while held is ignored", {"d", "d", "u"}, "BSE"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Input in;
    std::string seen;
    float x = 0;
    for (const std::string& events : r.feed) {
      for (char e : events) {
        x += 10;
        if (e == 'd') in.touchDown(0, {x, 5});
        if (e == 'm') in.touchMove(0, {x, 5});
        if (e == 'u') in.touchUp(0, {x, 5});
        if (e == 'c') in.touchCancel(0);
      }
      in.beginFrame();
      seen += phaseOf(in, 0);
    }
    EXPECT_EQ(seen, r.phases);
  }
}

TEST(Touches, PositionsDeltasAndSeveralFingers) {
  Input in;
  in.touchDown(1, {100, 100});
  in.touchDown(2, {500, 300});
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).fingerId, 1);
  EXPECT_EQ(in.touch(0).deltaPosition, Vec2(0, 0));
  in.touchMove(1, {110, 100});
  in.touchMove(1, {130, 90});  // two moves in one frame add up
  in.touchUp(2, {520, 300});
  in.beginFrame();
  EXPECT_EQ(in.touch(0).position, Vec2(130, 90));
  EXPECT_EQ(in.touch(0).deltaPosition, Vec2(30, -10));
  EXPECT_EQ(phaseOf(in, 1), "M");
  EXPECT_EQ(phaseOf(in, 2), "E");
  EXPECT_EQ(in.touch(1).position, Vec2(520, 300)) << "the lift point is the last position";
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).deltaPosition, Vec2(0, 0)) << "a finger that holds still has no delta";
}

TEST(Keys, EdgesAndHeldState) {
  Input in;
  in.setKey("Fire", true);
  in.beginFrame();
  EXPECT_TRUE(in.key("Fire"));
  EXPECT_TRUE(in.keyDown("Fire"));
  in.beginFrame();
  EXPECT_TRUE(in.key("Fire"));
  EXPECT_FALSE(in.keyDown("Fire")) << "down only in the frame it went down";
  in.setKey("Fire", false);
  in.beginFrame();
  EXPECT_FALSE(in.key("Fire"));
  EXPECT_TRUE(in.keyUp("Fire"));
  in.beginFrame();
  EXPECT_FALSE(in.keyUp("Fire"));
  EXPECT_FALSE(in.key("Never"));

  in.setAxis("Horizontal", 3.0f);
  EXPECT_EQ(in.axis("Horizontal"), 1.0f) << "axes are clamped to -1..1";
  in.setAxis("Horizontal", -0.25f);
  EXPECT_EQ(in.axis("Horizontal"), -0.25f);
  EXPECT_EQ(in.axis("Vertical"), 0.0f);
}

// Key presses are events: however short, each press is seen as one down frame, then an
// up frame, in the order fed.
TEST(Keys, EveryPressCountsOnceHoweverShort) {
  struct Row {
    const char* what;
    std::vector<std::string> feed;  // before each frame: d down, u up
    std::string seen;               // per frame: D went down, U went up, H held, - neither
  };
  const Row rows[] = {
      {"a tap inside one frame: down, then up", {"du", "", ""}, "DU-"},
      {"two taps inside one frame: both counted", {"dudu", "", "", "", ""}, "DUDU-"},
      {"held over frames", {"d", "", "u", ""}, "DHU-"},
      {"released and pressed again in one frame",
       {"d", "ud", "", ""},
       "DUD"
       "H"},
      {"repeats of a held key change nothing", {"d", "d", "dd", "u"}, "DHHU"},
      {"an up with nothing held is nothing", {"u", ""}, "--"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Input in;
    std::string seen;
    for (const std::string& events : r.feed) {
      for (char e : events) in.setKey("Fire", e == 'd');
      in.beginFrame();
      seen += in.keyDown("Fire") ? 'D' : in.keyUp("Fire") ? 'U' : in.key("Fire") ? 'H' : '-';
    }
    EXPECT_EQ(seen, r.seen);
  }
}

TEST(Keys, ControlsPressedAreListedForOneFrame) {
  Input in;
  in.codePressed(9);
  in.codePressed(1004);
  in.beginFrame();
  EXPECT_EQ(in.codesPressed(), (std::vector<int32_t>{9, 1004}));
  in.beginFrame();
  EXPECT_TRUE(in.codesPressed().empty());
}

}  // namespace
}  // namespace wf
