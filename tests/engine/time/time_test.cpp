// Time: the fixed physics step, the time scale, the frame cap, timed sequences and
// delayed calls.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "support/probes.hpp"

namespace wf::test {
namespace {

// Counts physics steps and checks, in every frame update, how many came since the last.
class StepCounter : public Component {
 public:
  int steps = 0, stepsThisFrame = 0;
  std::vector<int> perFrame;
  float fixedDelta = 0, frameDelta = 0;
  template <class B>
  static void describe(B& t) {
    t.name("StepCounter");
  }
  void fixedUpdate() override {
    ++steps;
    ++stepsThisFrame;
    fixedDelta = engine().time().deltaTime();
  }
  void update() override {
    perFrame.push_back(stepsThisFrame);
    stepsThisFrame = 0;
    frameDelta = engine().time().deltaTime();
  }
};

TEST(FixedStep, FiftyFramesASecondGiveOneStepEveryFrame) {
  Engine e;
  auto* c = e.world().createObject("Clock")->addComponent<StepCounter>();
  for (int f = 0; f < 10000; ++f) e.runFrame(0.02);
  ASSERT_EQ(c->perFrame.size(), 10000u);
  for (size_t f = 0; f < c->perFrame.size(); ++f) ASSERT_EQ(c->perFrame[f], 1) << "frame " << f + 1;
  EXPECT_EQ(e.time().gameMicros(), 200'000'000);
  EXPECT_FLOAT_EQ(c->fixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(c->frameDelta, 0.02f);
}

TEST(FixedStep, StepCountsFollowFrameRateAndTimeScale) {
  struct Row {
    double frameSeconds;
    float scale;
    int frames;
    int steps;
    int64_t gameUs;
  };
  const Row rows[] = {
      {1.0 / 60, 1.0f, 600, 500, 10'000'200},  // 16667 µs frames: 500 steps in 10 s
      {1.0 / 60, 0.5f, 600, 250, 5'000'100},   // half speed: half the steps, no drift from rounding
      {0.05, 1.0f, 10, 25, 500'000},           // slower frames: two or three steps in one frame
      {0.02, 0.0f, 500, 0, 0},                 // paused: no steps, game time stands still
      {1.0, 1.0f, 3, 49, 999'999},             // frames capped at 1/3 s: 16 steps, then 33 more
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.frameSeconds << " s at scale " << r.scale);
    Engine e;
    auto* c = e.world().createObject("Clock")->addComponent<StepCounter>();
    e.time().setTimeScale(r.scale);
    for (int f = 0; f < r.frames; ++f) e.runFrame(r.frameSeconds);
    EXPECT_EQ(c->steps, r.steps);
    EXPECT_EQ(e.time().gameMicros(), r.gameUs);
    EXPECT_EQ(e.time().realMicros(), r.frameSeconds >= 1.0 ? 999'999 : std::llround(r.frameSeconds * 1e6) * r.frames);
  }
}

TEST(FixedStep, CappedFrameTime) {
  Engine e;
  auto* c = e.world().createObject("Clock")->addComponent<StepCounter>();
  e.runFrame(5.0);
  EXPECT_NEAR(c->frameDelta, 1.0 / 3.0, 1e-6);
  EXPECT_EQ(c->steps, 16);
  e.time().setMaximumDeltaTime(0.1f);
  e.runFrame(5.0);
  EXPECT_NEAR(c->frameDelta, 0.1, 1e-6);
  EXPECT_EQ(c->steps, 21) << "0.0133 s carried over plus 0.1 s";
}

TEST(FixedStep, SceneSetsItsOwnStep) {
  TempDir dir;
  Engine e;
  e.openScene(writeJson(dir / "s.json", {{"fixedStep", 0.01}, {"objects", nlohmann::json::array()}}));
  auto* c = e.world().createObject("Clock")->addComponent<StepCounter>();
  for (int f = 0; f < 10; ++f) e.runFrame(0.02);
  EXPECT_EQ(c->steps, 20);
  EXPECT_FLOAT_EQ(c->fixedDelta, 0.01f);
}

// ---- sequences and delayed calls ----------------------------------------------------------

// A component that runs sequences and records, per frame, which step ran.
class Sequencer : public Component {
 public:
  std::vector<std::string> log;
  std::vector<std::string>* out = &log;  // point elsewhere to read it after the component is gone
  static inline int framesAlive = 0;     // coroutine frames not yet destroyed
  template <class B>
  static void describe(B& t) {
    t.name("Sequencer");
  }
  void note(const std::string& what) { out->push_back(std::to_string(engine().time().frameCount()) + " " + what); }

  struct Alive {
    Alive() { ++framesAlive; }
    ~Alive() { --framesAlive; }
  };
  Sequence gameWait(std::string name, float s) {
    Alive alive;
    note(name + " begins");
    co_await seconds(s);
    note(name);
  }
  Sequence realWait(std::string name, float s) {
    Alive alive;
    co_await realSeconds(s);
    note(name);
  }
  Sequence twoWaits(std::string name, float a, float b) {
    Alive alive;
    co_await seconds(a);
    note(name + " first");
    co_await seconds(b);
    note(name + " second");
  }
  Sequence everyFrame(std::string name) {
    Alive alive;
    for (;;) {
      co_await seconds(0);
      note(name);
    }
  }
};

std::vector<std::string> runSequences(float scale, int frames) {
  Engine e;
  auto* s = e.world().createObject("S")->addComponent<Sequencer>();
  e.time().setTimeScale(scale);
  // Started in this order; the real-time wait is due first at scale 1 but the game-time
  // one, started earlier, resumes first whenever both are due in the same frame.
  s->startSequence(s->gameWait("game 0.1", 0.1f));
  s->startSequence(s->realWait("real 0.06", 0.06f));
  s->startSequence(s->twoWaits("two", 0.05f, 0.05f));
  s->startSequence(s->realWait("real 0.1", 0.1f));
  s->invoke([s] { s->note("invoke 0.08"); }, 0.08f);
  for (int f = 0; f < frames; ++f) e.runFrame(0.02);
  return s->log;
}

TEST(Sequences, ResumeOnTheirFramesInStartOrder) {
  using L = std::vector<std::string>;
  // Scale 1: game and real time agree; 0.06 s is frame 3, 0.1 s frame 5. "two" waits
  // again at 0.06 s, so its second step is due at 0.11 s: frame 6.
  EXPECT_EQ(runSequences(1.0f, 8), (L{"0 game 0.1 begins", "3 real 0.06", "3 two first", "4 invoke 0.08", "5 game 0.1",
                                      "5 real 0.1", "6 two second"}));
  // Half speed: game waits take twice the frames, real ones do not.
  EXPECT_EQ(runSequences(0.5f, 12), (L{"0 game 0.1 begins", "3 real 0.06", "5 two first", "5 real 0.1", "8 invoke 0.08",
                                       "10 game 0.1", "10 two second"}));
  // Paused: only real time moves.
  EXPECT_EQ(runSequences(0.0f, 50), (L{"0 game 0.1 begins", "3 real 0.06", "5 real 0.1"}));
}

TEST(Sequences, EachResumesAtMostOncePerFrame) {
  Engine e;
  auto* s = e.world().createObject("S")->addComponent<Sequencer>();
  s->startSequence(s->everyFrame("tick"));
  e.time().setTimeScale(0.0f);  // a zero wait is due at once, even when paused
  for (int f = 0; f < 3; ++f) e.runFrame(0.02);
  EXPECT_EQ(s->log, (std::vector<std::string>{"1 tick", "2 tick", "3 tick"}));
}

TEST(Sequences, EndWithTheirComponent) {
  Sequencer::framesAlive = 0;
  std::vector<std::string> survivorLog, doomedLog;
  {
    Engine e;
    auto* doomed = e.world().createObject("Doomed")->addComponent<Sequencer>();
    auto* removed = e.world().createObject("Removed")->addComponent<Sequencer>();
    auto* survivor = e.world().createObject("Survivor")->addComponent<Sequencer>();
    doomed->out = &doomedLog;
    bool called = false;
    doomed->startSequence(doomed->gameWait("doomed", 0.1f));
    doomed->startSequence(doomed->everyFrame("doomed tick"));
    doomed->invoke([&] { called = true; }, 0.1f);
    removed->startSequence(removed->gameWait("removed", 0.1f));
    survivor->startSequence(survivor->gameWait("survivor", 0.1f));
    survivor->startSequence(survivor->everyFrame("survivor tick"));  // still waiting at the end
    EXPECT_EQ(Sequencer::framesAlive, 5);
    e.runFrame(0.02);
    e.world().destroy(&doomed->object());
    e.world().destroy(removed);
    e.runFrame(0.02);  // both still live in this frame: their ticks run
    EXPECT_EQ(doomedLog.back(), "2 doomed tick");
    EXPECT_EQ(Sequencer::framesAlive, 2) << "coroutine frames are freed with their component";
    for (int f = 0; f < 10; ++f) e.runFrame(0.02);
    EXPECT_FALSE(called);
    EXPECT_EQ(doomedLog.back(), "2 doomed tick") << "a destroyed object's sequence never resumes";
    survivorLog = survivor->log;
  }
  EXPECT_EQ(survivorLog[1], "1 survivor tick");
  EXPECT_NE(std::find(survivorLog.begin(), survivorLog.end(), "5 survivor"), survivorLog.end());
  EXPECT_EQ(Sequencer::framesAlive, 0) << "the world frees what still waits";
}

TEST(Sequences, StartedInsideASequenceOrAHook) {
  Engine e;
  auto* s = e.world().createObject("S")->addComponent<Sequencer>();
  // A delayed call that starts a sequence, whose first steps run inside the call.
  s->invoke([s] { s->startSequence(s->gameWait("inner", 0.02f)); }, 0.04f);
  s->invoke([s] { s->note("zero delay"); }, 0.0f);
  for (int f = 0; f < 4; ++f) e.runFrame(0.02);
  EXPECT_EQ(s->log, (std::vector<std::string>{"1 zero delay", "2 inner begins", "3 inner"}));
}

}  // namespace
}  // namespace wf::test
