// Named messages, the per-tag index and finding the single component of a type.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "support/probes.hpp"

namespace wf::test {
namespace {

using Lines = std::vector<std::string>;
using json = nlohmann::json;

// A type derived from Ticker, for the lookup tests below: it must be found as a Ticker only when
// no Ticker proper qualifies.
class LoudTicker : public Ticker {
 public:
  template <class B>
  static void describe(B& t) {
    // The base describes itself first, so the name given after it is the one that stays.
    Ticker::describe(t);
    t.name("LoudTicker");
  }
};

class Messages : public Recording {};

TEST_F(Messages, ReachEveryHandlerOfTheObjectInsideTheCall) {
  Probe* first = probe("first");
  Object& o = first->object();
  o.addComponent<Ticker>();  // handles nothing
  auto* second = o.addComponent<Probe>();
  second->label = "second";
  second->setEnabled(false);  // disabled components still hear messages
  // Adding, enabling and disabling the probes may have left lines of their own; from here the
  // journal holds only message deliveries.
  journal.lines.clear();

  o.sendMessage(kPing, 3);
  EXPECT_EQ(journal.lines, (Lines{"0 first.Ping", "0 second.Ping"})) << "delivered before sendMessage returns";
  EXPECT_EQ(first->counter, 3);
  EXPECT_EQ(second->counter, 3);
  // The same name interned again is the same message.
  o.sendMessage(MessageKey<int>{"Ping"}, 2);
  // The handler adds the payload to the counter, so 3 + 2 gives 5 although the key was built anew.
  EXPECT_EQ(first->counter, 5);
  o.sendMessage(kPoke);
  EXPECT_EQ(journal.count("Poke"), 2u);

  // No receiver needed.
  Object* bare = engine.world().createObject("Bare");
  bare->addComponent<Ticker>();
  bare->sendMessage(kPing, 1);
  bare->sendMessage(MessageKey<int>{"NobodyHandlesThis"}, 1);
  // Two pings to two probes make 4 lines; the ping to Bare adds none.
  EXPECT_EQ(journal.count("Ping"), 4u);
}

TEST_F(Messages, SkipObjectsThatWereNeverActive) {
  Object* hidden = engine.world().createObject("Hidden");
  // Hidden before the probe is added, so that adding it does not run the creation hook.
  hidden->setActive(false);
  auto* p = hidden->addComponent<Probe>();
  hidden->sendMessage(kPing, 1);
  EXPECT_EQ(p->counter, 0) << "a component that was never created hears nothing";
  // One activation is enough to create the probe, and hiding the object again does not undo that.
  // The first ping was dropped, not queued, so the counter ends at 1 and not 2.
  hidden->setActive(true);
  hidden->setActive(false);
  hidden->sendMessage(kPing, 1);
  EXPECT_EQ(p->counter, 1) << "once created, an inactive object still hears";
}

class Tags : public Recording {};

std::vector<std::string> names(const std::vector<Object*>& objects) {
  std::vector<std::string> out;
  for (Object* o : objects) out.push_back(o->name());
  return out;
}

TEST_F(Tags, IndexHoldsLiveActiveObjectsInCreationOrder) {
  openScene({{"objects", json::array({{{"name", "A"}, {"tag", "Enemy"}},
                                      {{"name", "B"}, {"tag", "Enemy"}, {"active", false}},
                                      {{"name", "D"}, {"children", json::array({{{"name", "C"}, {"tag", "Enemy"}}})}},
                                      {{"name", "E"}, {"tag", "Player"}}})}});
  World& w = engine.world();
  EXPECT_EQ(names(w.findWithTag("Enemy")), (Lines{"A", "C"}));
  EXPECT_EQ(names(w.findWithTag("Player")), (Lines{"E"}));
  EXPECT_TRUE(w.findWithTag("NoSuchTag").empty());

  w.find("B")->setActive(true);
  Object* copy = w.instantiate(*w.find("A"), {}, Quat());
  // A copy takes its source's name; the new one tells the two apart in the lists below.
  copy->setName("A2");
  w.find("E")->setTag("Enemy");
  // B had its tag from loading, so once shown it stands between A and C. E is older than the copy
  // but took the tag after it, and so comes last.
  EXPECT_EQ(names(w.findWithTag("Enemy")), (Lines{"A", "B", "C", "A2", "E"}));
  EXPECT_TRUE(w.findWithTag("Player").empty());

  // A destroyed object stays in the index until the end of the frame.
  w.destroy(w.find("A"));
  w.find("D")->setActive(false);  // hides its child C
  EXPECT_EQ(names(w.findWithTag("Enemy")), (Lines{"A", "B", "A2", "E"}));
  frame();
  EXPECT_EQ(names(w.findWithTag("Enemy")), (Lines{"B", "A2", "E"}));
  // B, A2 and E count here; the report below adds C, which is hidden but still live.
  EXPECT_EQ(w.countWithTag("Enemy"), 3u);
  EXPECT_EQ(w.countByTag().at("Enemy"), 4) << "the report counts live objects, active or not";
}

TEST_F(Tags, WalkSurvivesCopiesWithNewTagsMadeInside) {
  World& w = engine.world();
  for (int i = 0; i < 3; ++i) w.createObject("Pilot")->setTag("Pilot");
  auto shot = std::make_unique<Object>("Shot");
  TagId pilot = internTag("Pilot");
  int visited = 0, made = 0;
  w.forEachWithTag(pilot, [&](Object&) {
    ++visited;
    // Each copy carries a tag the index has never seen, so the index grows under the walk.
    for (int k = 0; k < 40; ++k) {
      // The counter runs on across visits, so 3 visits of 40 copies make 120 different tags,
      // WalkTag0 to WalkTag119.
      shot->setTag("WalkTag" + std::to_string(made++));
      w.instantiate(*shot, {}, Quat());
    }
    w.instantiate(*w.findWithTag("Pilot").front(), {}, Quat());  // a pilot made during the walk
  });
  EXPECT_EQ(visited, 3) << "objects tagged during the walk wait for the next one";
  // The 3 pilots from before the walk plus one copy made on each of the 3 visits.
  EXPECT_EQ(w.countWithTag("Pilot"), 6u);
  EXPECT_EQ(w.countWithTag("WalkTag7"), 1u);
}

class Finding : public Recording {};

TEST_F(Finding, TheFirstActiveEnabledComponentOfAType) {
  World& w = engine.world();
  EXPECT_EQ(w.findObjectOfType<Ticker>(), nullptr);
  Object* off = w.createObject("Off");
  off->addComponent<Ticker>()->setEnabled(false);
  Object* hidden = w.createObject("Hidden");
  hidden->addComponent<Ticker>();
  hidden->setActive(false);
  EXPECT_EQ(w.findObjectOfType<Ticker>(), nullptr) << "disabled and inactive ones do not count";

  Object* loud = w.createObject("Loud");
  auto* derived = loud->addComponent<LoudTicker>();
  EXPECT_EQ(w.findObjectOfType<Ticker>(), derived) << "a derived type counts";
  EXPECT_EQ(w.findObjectOfType<LoudTicker>(), derived);

  auto* plain = w.createObject("Plain")->addComponent<Ticker>();
  // Plain was created after Loud and still wins, so an exact match outranks creation order.
  EXPECT_EQ(w.findObjectOfType<Ticker>(), plain) << "the exact type first";
  hidden->setActive(true);
  EXPECT_EQ(w.findObjectOfType<Ticker>()->object().name(), "Hidden") << "then creation order";
  EXPECT_EQ(w.findObjectOfType<Probe>(), nullptr);

  w.destroy(hidden);
  w.destroy(plain);
  // Destroyed objects go at the end of the frame. After it the only exact Ticker left is the
  // disabled one on Off, so the lookup falls back to the derived type.
  frame();
  EXPECT_EQ(w.findObjectOfType<Ticker>(), derived);
}

}  // namespace
}  // namespace wf::test
