// The component lifecycle and the order of one frame, as recorded by probes: creation
// of a whole scene before any start, the phases of a frame, inactive objects, copies
// made during a frame, and destruction at the end of the frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "support/probes.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;
using Lines = std::vector<std::string>;

json probeEntry(const std::string& label) { return {{"type", "Probe"}, {"label", label}}; }
json objectEntry(const std::string& name, json children = json::array()) {
  return {{"name", name}, {"components", json::array({probeEntry(name)})}, {"children", std::move(children)}};
}

Sequence everyFrame(Probe& p) {
  for (;;) {
    co_await nextFrame();
    p.record("seq");
  }
}

class Lifecycle : public Recording {};

/// A probe of a later stage than the plain Probe's (Battle), whose GUI pass runs early.
class HudProbe : public Probe {
 public:
  template <class B>
  static void describe(B& t) {
    Probe::describe(t);
    t.name("HudProbe");
    t.stage(Stage::Hud);
    t.stage(Stage::Input, kHookGui);
  }
};

// Each phase runs stage by stage, whatever the order of the objects in the file; within
// a stage, creation order. A type may give one hook a stage of its own.
TEST_F(Lifecycle, EachPhaseRunsStageByStageThenInCreationOrder) {
  engine.registry().add<HudProbe>();
  auto entry = [](const std::string& label, const char* type) {
    return json{{"name", label}, {"components", json::array({{{"type", type}, {"label", label}}})}};
  };
  openScene({{"objects", json::array({entry("hud1", "HudProbe"), entry("a", "Probe"), entry("hud2", "HudProbe"),
                                      entry("b", "Probe")})}});
  frame();
  journal.lines.clear();
  frame();
  EXPECT_EQ(journal.lines, (Lines{"2 a.fixed", "2 b.fixed", "2 hud1.fixed", "2 hud2.fixed",      //
                                  "2 a.update", "2 b.update", "2 hud1.update", "2 hud2.update",  //
                                  "2 a.late", "2 b.late", "2 hud1.late", "2 hud2.late",          //
                                  "2 hud1.gui", "2 hud2.gui", "2 a.gui", "2 b.gui"}));
}

TEST_F(Lifecycle, OneFrameRunsItsPhasesInOrder) {
  json inactive = objectEntry("C", json::array({objectEntry("C1")}));
  inactive["active"] = false;
  openScene(
      {{"objects", json::array({objectEntry("A", json::array({objectEntry("A1")})), objectEntry("B"), inactive})}});
  // Loading creates and enables the whole active scene in file order, depth first, and
  // starts nothing; the inactive C waits.
  EXPECT_EQ(journal.lines,
            (Lines{"0 A.create", "0 A.enable", "0 A1.create", "0 A1.enable", "0 B.create", "0 B.enable"}));

  Probe::script = [&](Probe& p, const std::string& hook) {
    if (p.label == "A" && hook == "start") p.startSequence(everyFrame(p));
    if (p.label == "A" && hook == "update" && engine.time().frameCount() == 2)
      engine.world().destroy(engine.world().find("B"));
  };
  journal.lines.clear();
  engine.runFrame(0.02, /*guiPasses=*/2);
  EXPECT_EQ(journal.lines, (Lines{"1 A.start", "1 A1.start", "1 B.start",     //
                                  "1 A.fixed", "1 A1.fixed", "1 B.fixed",     //
                                  "1 A.update", "1 A1.update", "1 B.update",  //
                                  "1 A.late", "1 A1.late", "1 B.late",        //
                                  "1 A.gui", "1 A1.gui", "1 B.gui", "1 A.gui", "1 A1.gui", "1 B.gui"}));
  journal.lines.clear();
  frame();
  // Sequences resume between the updates and the late updates; destruction asked for
  // during the frame comes last, after the GUI pass.
  EXPECT_EQ(journal.lines, (Lines{"2 A.fixed", "2 A1.fixed", "2 B.fixed",     //
                                  "2 A.update", "2 A1.update", "2 B.update",  //
                                  "2 A.seq",                                  //
                                  "2 A.late", "2 A1.late", "2 B.late",        //
                                  "2 A.gui", "2 A1.gui", "2 B.gui",           //
                                  "2 B.disable", "2 B.destroy"}));
}

TEST_F(Lifecycle, CreationHooksSeeTheWholeScene) {
  // A is first in the file; its creation hook already finds what comes after it.
  bool foundB = false, foundTicker = false, foundTag = false;
  Probe::script = [&](Probe& p, const std::string& hook) {
    if (p.label != "A" || hook != "create") return;
    foundB = p.world().find("B/B1") != nullptr;
    foundTicker = p.world().findObjectOfType<Ticker>() != nullptr;
    foundTag = p.world().countWithTag("Late") == 1;
  };
  openScene({{"objects", json::array({objectEntry("A"),
                                      {{"name", "B"},
                                       {"tag", "Late"},
                                       {"components", json::array({{{"type", "Ticker"}}})},
                                       {"children", json::array({{{"name", "B1"}}})}}})}});
  EXPECT_TRUE(foundB);
  EXPECT_TRUE(foundTicker);
  EXPECT_TRUE(foundTag);
}

TEST_F(Lifecycle, InactiveObjectsAreCreatedWhenActivated) {
  json c = objectEntry("C", json::array({objectEntry("C1")}));
  c["active"] = false;
  openScene({{"objects", json::array({objectEntry("A"), c})}});
  Object* cObj = engine.world().find("C");
  ASSERT_NE(cObj, nullptr);
  Probe::script = [&](Probe& p, const std::string& hook) {
    if (p.label != "A" || hook != "update") return;
    uint64_t f = engine.time().frameCount();
    if (f == 2 || f == 4) cObj->setActive(true);
    if (f == 3) cObj->setActive(false);
  };
  frame();
  EXPECT_EQ(journal.count("C"), 0u) << "an inactive object is not created";
  journal.lines.clear();
  frame();
  // Activation creates and enables at once, inside setActive; the starts follow before
  // the late updates of the same frame.
  EXPECT_EQ(journal.lines, (Lines{"2 A.fixed", "2 A.update",                                 //
                                  "2 C.create", "2 C.enable", "2 C1.create", "2 C1.enable",  //
                                  "2 C.start", "2 C1.start",                                 //
                                  "2 A.late", "2 C.late", "2 C1.late",                       //
                                  "2 A.gui", "2 C.gui", "2 C1.gui"}));
  journal.lines.clear();
  frames(2);
  // Deactivating disables the subtree; activating again only enables it: no second
  // creation or start. The probes fail the test on any update while inactive.
  // Shown again during A's update, C is later in the update order and updates at once.
  EXPECT_EQ(journal.with(" C"), (Lines{"3 C.fixed", "3 C1.fixed", "3 C.disable", "3 C1.disable",  //
                                       "4 C.enable", "4 C1.enable", "4 C.update", "4 C1.update",  //
                                       "4 C.late", "4 C1.late", "4 C.gui", "4 C1.gui"}));
}

TEST_F(Lifecycle, ObjectHiddenByItsOwnCreationHookWaits) {
  // X1 hides its object while it is created: X2 is created only when X is shown again.
  Probe::script = [](Probe& p, const std::string& hook) {
    if (p.label == "X1" && hook == "create") p.object().setActive(false);
  };
  openScene(
      {{"objects", json::array({{{"name", "X"}, {"components", json::array({probeEntry("X1"), probeEntry("X2")})}}})}});
  EXPECT_EQ(journal.lines, (Lines{"0 X1.create"}));
  Probe::script = nullptr;
  engine.world().find("X")->setActive(true);
  EXPECT_EQ(journal.lines, (Lines{"0 X1.create", "0 X1.enable", "0 X2.create", "0 X2.enable"}));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButStartsWhenEnabled) {
  openScene(
      {{"objects",
        json::array({{{"name", "D"},
                      {"components", json::array({{{"type", "Probe"}, {"label", "D"}, {"enabled", false}}})}}})}});
  frames(2);
  EXPECT_EQ(journal.lines, (Lines{"0 D.create"}));
  engine.world().find("D")->getComponent<Probe>()->setEnabled(true);
  frame();
  EXPECT_EQ(journal.lines,
            (Lines{"0 D.create", "2 D.enable", "3 D.start", "3 D.fixed", "3 D.update", "3 D.late", "3 D.gui"}));
}

TEST_F(Lifecycle, CopyMadeDuringUpdateStartsBeforeTheLateUpdates) {
  auto shell = templ("copy");
  auto bullet = templ("bullet");
  Ref<Object> copy, shot;
  probe("S");
  Probe::script = [&](Probe& p, const std::string& hook) {
    if (p.label != "S" || hook != "update" || engine.time().frameCount() != 2) return;
    copy = engine.world().instantiate(*shell, {1, 2, 3}, Quat());
    // A copy with a lifetime of 0 lives to the end of the frame it was made in.
    shot = engine.world().instantiate(*bullet, {}, Quat());
    engine.world().destroy(shot.get(), 0.0f);
  };
  frames(2);
  EXPECT_EQ(journal.with("2 "), (Lines{"2 S.fixed", "2 S.update",                                               //
                                       "2 copy.create", "2 copy.enable", "2 bullet.create", "2 bullet.enable",  //
                                       "2 copy.start", "2 bullet.start",                                        //
                                       "2 S.late", "2 copy.late", "2 bullet.late",                              //
                                       "2 S.gui", "2 copy.gui", "2 bullet.gui",                                 //
                                       "2 bullet.disable", "2 bullet.destroy"}));
  EXPECT_TRUE(copy.live());
  EXPECT_FALSE(shot.live());
  EXPECT_EQ(copy->position(), Vec3(1, 2, 3));
  frame();
  EXPECT_EQ(journal.with("3 copy"), (Lines{"3 copy.fixed", "3 copy.update", "3 copy.late", "3 copy.gui"}));
}

TEST_F(Lifecycle, CallerSetsFieldsOfACopyBeforeItStarts) {
  auto shell = templ("copy");
  float speedAtStart = 0;
  Probe::script = [&](Probe& p, const std::string& hook) {
    if (hook == "start") speedAtStart = p.speed;
  };
  Object* o = engine.world().instantiate(*shell, {}, Quat());
  auto* p = o->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->wasCreated()) << "creation hooks run inside instantiate";
  EXPECT_FALSE(p->wasStarted());
  p->speed = 42;
  frame();
  EXPECT_EQ(speedAtStart, 42);
}

TEST_F(Lifecycle, DestroyedObjectIsLiveUntilTheEndOfTheFrame) {
  Probe* x = probe("X");
  Probe* y = probe("Y", &x->object());
  Ref<Object> xRef = &x->object(), yRef = &y->object();
  Ref<Probe> xProbe = x, yProbe = y;
  std::vector<bool> liveInLate;
  probe("S");
  Probe::script = [&](Probe& p, const std::string& hook) {
    if (p.label != "S" || engine.time().frameCount() != 2) return;
    if (hook == "update") {
      engine.world().destroy(xRef.get());
      engine.world().destroy(xRef.get());  // asking twice changes nothing
    }
    if (hook == "late") liveInLate = {xRef.live(), yRef.live(), xProbe.live(), yProbe.live(), xRef->destroyPending()};
  };
  frames(2);
  EXPECT_EQ(liveInLate, (std::vector<bool>{true, true, true, true, true}));
  EXPECT_EQ(journal.with("2 X"),
            (Lines{"2 X.fixed", "2 X.update", "2 X.late", "2 X.gui", "2 X.disable", "2 X.destroy"}));
  EXPECT_EQ(journal.with("Y.d"), (Lines{"2 Y.disable", "2 Y.destroy"})) << "children go with their parent";
  for (bool live : {xRef.live(), yRef.live(), xProbe.live(), yProbe.live(), static_cast<bool>(xRef)})
    EXPECT_FALSE(live);
  EXPECT_EQ(xRef.get(), nullptr);
  EXPECT_EQ(yProbe.get(), nullptr);
  EXPECT_EQ(engine.world().find("X"), nullptr);
  EXPECT_EQ(engine.world().objectCount(), 1u) << "only S is left";
  journal.lines.clear();
  frame();
  EXPECT_EQ(journal.count("X"), 0u);
  EXPECT_EQ(journal.count("Y"), 0u);
}

TEST_F(Lifecycle, RemovedComponentLeavesItsObjectAndItsReferencesGoNone) {
  Probe* a = probe("A");
  Probe* b = a->object().addComponent<Probe>();
  b->label = "B";
  Ref<Probe> aRef = a, bRef = b;
  engine.world().destroy(b);
  EXPECT_TRUE(bRef.live()) << "live until the end of the frame";
  frame();
  EXPECT_FALSE(bRef.live());
  EXPECT_EQ(bRef.get(), nullptr);
  EXPECT_TRUE(aRef.live());
  EXPECT_EQ(a->object().components().size(), 1u);
  EXPECT_EQ(journal.with("B."),
            (Lines{"1 B.start", "1 B.fixed", "1 B.update", "1 B.late", "1 B.gui", "1 B.disable", "1 B.destroy"}));
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
  struct Row {
    float scale;
    int goneAfterFrame;  // 0: still there after 200 frames
  };
  const Row rows[] = {
      {1.0f, 5},   // 0.1 s at 0.02 s per frame
      {0.5f, 10},  // half speed: twice the frames
      {0.0f, 0},   // paused: never
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scale);
    Engine e;
    Object* o = e.world().createObject("Timed");
    Ref<Object> ref = o;
    e.world().destroy(o, 0.1f);
    e.time().setTimeScale(row.scale);
    int gone = 0;
    for (int f = 1; f <= 200 && !gone; ++f) {
      e.runFrame(0.02);
      if (!ref.live()) gone = f;
    }
    EXPECT_EQ(gone, row.goneAfterFrame);
    if (row.scale == 0.0f) {
      // Time runs again: the remaining 0.1 s of game time pass.
      e.time().setTimeScale(1.0f);
      for (int f = 1; f <= 4; ++f) e.runFrame(0.02);
      EXPECT_TRUE(ref.live());
      e.runFrame(0.02);
      EXPECT_FALSE(ref.live());
    }
  }
}

TEST_F(Lifecycle, DestructionAskedForInsideOnDestroy) {
  // The parent's last hook destroys its own child and its child's component, and asks
  // again for itself. Each goes once, with nothing touched after it is freed.
  Probe* parent = probe("P");
  Probe* child = probe("K", &parent->object());
  Probe* grandchild = probe("G", &child->object());
  Probe::script = [&](Probe& p, const std::string& hook) {
    if (p.label != "P" || hook != "destroy") return;
    engine.world().destroy(&child->object());
    engine.world().destroy(grandchild);
    engine.world().destroy(&parent->object());
    engine.world().destroy(&grandchild->object(), 0.5f);
  };
  engine.world().destroy(&parent->object());
  frames(3);
  EXPECT_EQ(journal.count("destroy"), 3u);
  EXPECT_EQ(engine.world().objectCount(), 0u);
  EXPECT_EQ(Probe::live, 0);
}

TEST_F(Lifecycle, NoMessageReachesAComponentAfterItsOnDestroy) {
  Probe* first = probe("first");
  Probe* second = first->object().addComponent<Probe>();
  second->label = "second";
  Probe* other = probe("other");
  Probe::script = [&](Probe& p, const std::string& hook) {
    if (p.label != "second" || hook != "destroy") return;
    p.object().sendMessage(kPoke);
    other->object().sendMessage(kPoke);
  };
  engine.world().destroy(&first->object());
  frame();
  // The probes fail the test themselves on a Poke after their onDestroy; a live
  // object still gets its message.
  EXPECT_EQ(journal.with("Poke"), (Lines{"1 other.Poke"}));
}

TEST_F(Lifecycle, CopyParentedToADyingObjectGoesWithIt) {
  auto shell = templ("copy");
  Probe* parent = probe("P");
  Probe::script = [&](Probe& p, const std::string& hook) {
    if (p.label == "P" && hook == "destroy") engine.world().instantiate(*shell, {}, Quat(), &p.object());
  };
  engine.world().destroy(&parent->object());
  frames(2);
  EXPECT_EQ(journal.with("copy"), (Lines{"1 copy.create", "1 copy.enable", "1 copy.disable", "1 copy.destroy"}));
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(Lifecycle, SceneLoadReplacesEverythingButSurvivors) {
  TempDir data;
  writeJson(data / "scenes/0_a.json", {{"objects", json::array({objectEntry("A"), objectEntry("Keeper")})}});
  writeJson(data / "scenes/1_b.json", {{"objects", json::array({objectEntry("B")})}});
  Journal j;
  Probe::journal = &j;
  EngineConfig config;
  config.dataDir = data.path();
  Engine e(config);
  e.registry().add<Probe>();
  e.loadData();
  e.openScene(e.sceneFile(0), 0);
  Object* keeper = e.world().find("Keeper");
  e.world().dontDestroyOnLoad(keeper);
  e.world().destroy(keeper, 0.1f);  // a delayed destroy of a survivor still happens
  e.runFrame(0.02);
  e.loadScene(1);
  EXPECT_EQ(e.currentScene(), 0) << "a load waits for the end of the frame";
  e.runFrame(0.02);
  EXPECT_EQ(e.currentScene(), 1);
  EXPECT_EQ(j.with("2 A.d"), (Lines{"2 A.disable", "2 A.destroy"}));
  EXPECT_EQ(j.count("Keeper.d"), 0u);
  EXPECT_NE(e.world().find("Keeper"), nullptr);
  EXPECT_NE(e.world().find("B"), nullptr);
  e.runFrame(0.02);
  EXPECT_EQ(j.with("3 B.start"), (Lines{"3 B.start"}));
  for (int f = 0; f < 3; ++f) e.runFrame(0.02);
  EXPECT_EQ(e.world().find("Keeper"), nullptr);

  // A scene the data does not have: one log line per request, and play goes on.
  const size_t logged = e.log().lines().size();
  e.loadScene(7);
  e.runFrame(0.02);
  e.runFrame(0.02);
  EXPECT_EQ(e.currentScene(), 1);
  EXPECT_NE(e.world().find("B"), nullptr);
  EXPECT_FALSE(e.fatalError());
  ASSERT_EQ(e.log().lines().size(), logged + 1);
  EXPECT_NE(e.log().lines().back().find("no scene 7"), std::string::npos) << e.log().lines().back();
  Probe::journal = &journal;
}

}  // namespace
}  // namespace wf::test
