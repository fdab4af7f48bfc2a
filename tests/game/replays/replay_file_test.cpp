// The replay file: every kind of input survives the trip through the file, and a file
// that is damaged, cut short or made up is refused with one line naming it; the replays
// folder keeps the last 30 and the kept ones.
#include <gtest/gtest.h>

#include "replays/replay.hpp"
#include "replays/replay_store.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

using K = InputEvent::Kind;

// Builds a replay in memory with no game running, as the shared input of the tests below. Its
// values are picked to be hard to carry through a file: extremes, negatives, fractions and flags
// set both ways.
Replay sampleReplay() {
  Replay r;
  ReplayHeader& h = r.header;
  h.build = "0123456789abcdef";
  h.scene = 2;
  h.level = 3;
  h.jet = 1;
  h.startedAt = "2027-01-04T03:20:11Z";
  h.prefs = {{"CurrentLevel", 3}, {"Settings.Difficulty", 2}};
  // The largest 64-bit unsigned value, 2^64 - 1: a trip through a signed integer or a double would
  // change it.
  h.seed = 18446744073709551615ull;
  h.random = {{1, 2, 3, 4}};
  h.effectSeed = 99;
  h.time.gameUs = 1234567;
  h.time.scaledCarry = 0.25;
  h.input.axes["Horizontal"] = 0.5f;
  h.input.keysHeld["Fire"] = true;
  h.input.touches.push_back({0, {10, 20}, {1, 2}, TouchPhase::Stationary});
  h.input.pointer = Vec2{640.5f, 360};
  h.result = "lost";
  h.endHash = "00000000deadbeef";
  h.checkpoints = {120, 480};
  h.deathFrame = 3;
  // Gives a fresh event with only its kind set, so nothing from the previous use of `e` leaks into
  // the next one.
  auto ev = [](K k) {
    InputEvent e;
    e.kind = k;
    return e;
  };
  std::vector<InputEvent> all;
  InputEvent e = ev(K::TouchDown);
  e.id = 2;
  e.position = {100, 200.25f};
  all.push_back(e);
  // `e` is reused on purpose: the move and the release keep id 2 from the touch down, and the
  // release keeps the move's position.
  e.kind = K::TouchMove;
  e.position = {-3, 1e7f};
  all.push_back(e);
  e.kind = K::TouchUp;
  all.push_back(e);
  all.push_back(InputEvent::at(K::TouchCancel, 5));
  e = ev(K::Acceleration);
  e.vector = {0.3f, -0.0f, -0.95f};
  all.push_back(e);
  all.push_back(InputEvent::named(K::Axis, "Horizontal", -0.75f));
  all.push_back(InputEvent::named(K::Key, "Fire", 0, true));
  all.push_back(InputEvent::named(K::Key, "Fire", 0, false));
  all.push_back(InputEvent::at(K::Code, -40));
  all.push_back(InputEvent::at(K::Pointer, 0, {12, 34}, true));
  all.push_back(InputEvent::at(K::Pointer));
  all.push_back(InputEvent::named(K::StickAxis, "Vertical", 1, true));
  e = InputEvent::at(K::ScreenSize, 2400);
  // A screen size needs two numbers, so the second, 1080, travels in `code`.
  e.code = 1080;
  all.push_back(e);
  all.push_back(InputEvent::named(K::Press, "Canvas/HUD/Fire", 0, false, 1));
  all.push_back(InputEvent::named(K::Activate, "RevivalPoint", 0, true));
  all.push_back(InputEvent::at(K::PointerMotion, 0, {-3.5f, 12}));
  all.push_back(InputEvent::at(K::PointerCaptured, 0, {}, true));
  e = InputEvent::at(K::DisplaySize, 0);
  all.push_back(e);
  all.push_back(InputEvent::at(K::TouchControls, 0, {}, false));
  // Three frames: one with nothing, one with everything, one with the first again.
  r.frames.push_back({16667, 7, 0, 0});
  // Events lie in one flat list, and a frame names its first event and how many it has. With the
  // 19 events above this frame is {33000, 255, 0, 19}, and the last one starts at 19 with a count
  // of 1, which makes 20 events in all.
  r.frames.push_back({33000, 255, 0, static_cast<uint32_t>(all.size())});
  r.events = all;
  r.frames.push_back({1, 0, static_cast<uint32_t>(all.size()), 1});
  r.events.push_back(all[0]);
  // Set after the last push, so that the header's count agrees with the three frames held.
  h.frames = r.frames.size();
  return r;
}

TEST(ReplayFile, EveryKindOfInputAndTheHeaderComeBackAsWritten) {
  const Replay r = sampleReplay();
  Replay back;
  try {
    // A refusal arrives as an exception, caught here so that its message is printed. FAIL leaves
    // the test, so the checks below run only on a decoded replay.
    back = Replay::decode(r.encode(), "sample");
  } catch (const ReplayError& e) {
    FAIL() << e.message;
  }
  // The sizes are asserted, not just expected, because the loops index both lists by the length of
  // the original.
  ASSERT_EQ(back.frames.size(), r.frames.size());
  for (size_t i = 0; i < r.frames.size(); ++i) {
    EXPECT_EQ(back.frames[i].us, r.frames[i].us);
    EXPECT_EQ(back.frames[i].check, r.frames[i].check);
    EXPECT_EQ(back.frames[i].eventCount, r.frames[i].eventCount);
  }
  ASSERT_EQ(back.events.size(), r.events.size());
  for (size_t i = 0; i < r.events.size(); ++i) EXPECT_TRUE(back.events[i] == r.events[i]) << "event " << i;
  // Event 4 is the acceleration. Comparing floats takes -0 and 0 as equal, so the sign is checked
  // on its own.
  EXPECT_TRUE(std::signbit(back.events[4].vector.y));  // -0 keeps its sign
  const ReplayHeader& h = back.header;
  EXPECT_EQ(h.build, r.header.build);
  EXPECT_EQ(h.prefs, r.header.prefs);
  EXPECT_EQ(h.seed, r.header.seed);
  EXPECT_EQ(h.random.s[3], 4u);
  EXPECT_EQ(h.time.gameUs, 1234567);
  EXPECT_EQ(h.time.scaledCarry, 0.25);
  EXPECT_EQ(h.input.axes.at("Horizontal"), 0.5f);
  EXPECT_TRUE(h.input.keysHeld.at("Fire"));
  ASSERT_EQ(h.input.touches.size(), 1u);
  EXPECT_EQ(h.input.touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(h.input.pointer->x, 640.5f);
  EXPECT_EQ(h.checkpoints, r.header.checkpoints);
  EXPECT_EQ(h.result, "lost");
}

TEST(ReplayFile, DamagedShortAndMadeUpFilesAreRefusedWithOneLine) {
  const std::string good = sampleReplay().encode();
  std::string flipped = good;
  // Flips a single bit in the middle and leaves the length as it was, so the size alone cannot
  // give the damage away.
  flipped[good.size() / 2] ^= 0x10;
  std::string otherFormat = good;
  // Byte 8 holds the format number. This is a one-byte change as well, yet the message has to name
  // format 9.
  otherFormat[8] = 9;
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"empty", "", "not a replay"},
      {"another file", "PNG\x89 not a replay at all", "not a replay"},
      {"cut in the header", good.substr(0, 40), "damaged"},
      {"cut in the frames", good.substr(0, good.size() - 9), "damaged"},
      {"one byte changed", flipped, "damaged"},
      {"another format", otherFormat, "format 9"},
  };
  for (const Case& c : cases) {
    try {
      (void)Replay::decode(c.bytes, "battle.wfreplay");
      // Records the failure without leaving the loop, so the remaining cases are still tried.
      ADD_FAILURE() << c.what << " was read";
    } catch (const ReplayError& e) {
      EXPECT_EQ(e.message.find('\n'), std::string::npos) << c.what;
      // `rfind` from position 0 can match only at the start, so this asks that the message begin
      // with the name passed to `decode`.
      EXPECT_EQ(e.message.rfind("replay battle.wfreplay: ", 0), 0u) << c.what << ": " << e.message;
      EXPECT_NE(e.message.find(c.says), std::string::npos) << c.what << ": " << e.message;
    }
  }
}

// Saves 33 replays, minutes 00 to 32, and keeps minute 01. The newest thirty others are 03 to 32,
// so 00 and 02 are dropped and 31 remain.
TEST(ReplayStore, KeepsTheLastThirtyAndTheKeptOnesNewestFirst) {
  TempDir dir;
  ReplayStore store(dir / "replays");
  Replay r = sampleReplay();
  std::vector<fs::path> saved;
  for (int i = 0; i < 33; ++i) {
    char stamp[32];
    // Each start time is one minute after the last, and the two-digit minute keeps text order the
    // same as time order.
    std::snprintf(stamp, sizeof stamp, "2027-01-04T03:%02d:00Z", i);
    r.header.startedAt = stamp;
    std::string error;
    // `save` returns the path of the new file, or an empty path with the reason in `error`.
    saved.push_back(store.save(r, error));
    ASSERT_FALSE(saved.back().empty()) << error;
    if (i == 1) {
      ASSERT_TRUE(store.keep(saved.back()));  // kept before it would have aged out
    }
  }
  // Named later than every saved replay but unreadable: `list` must report it through `refused`
  // and still return the others.
  writeFile(dir / "replays" / "20270104T040000Z-broken.wfreplay", "not a replay");
  std::vector<std::string> refused;
  auto entries = store.list(&refused);
  ASSERT_EQ(entries.size(), 31u);  // 30 recent, 1 kept
  EXPECT_EQ(entries.front().header.startedAt, "2027-01-04T03:32:00Z");
  EXPECT_TRUE(entries.back().kept);
  EXPECT_EQ(entries.back().header.startedAt, "2027-01-04T03:01:00Z");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("broken.wfreplay"), std::string::npos) << refused[0];
  EXPECT_FALSE(fs::exists(saved[0]));
  // Only a replay of this folder is ever removed.
  EXPECT_FALSE(store.remove(dir / "prefs.sqlite3"));
  // `entries` was filled before this removal, so the folder is listed again to see the count go
  // from 31 to 30.
  EXPECT_TRUE(store.remove(entries.front().file));
  EXPECT_EQ(store.list().size(), 30u);
  // No file ending in .part may be left in the folder once the saves are done.
  for (auto& e : fs::directory_iterator(dir / "replays")) {
    EXPECT_NE(e.path().extension(), ".part");
  }
}

}  // namespace
}  // namespace wf::test
