// Copying templates and live objects: tuning fields travel, private state starts fresh,
// references into the copied tree point at the copy, references out of it stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "support/probes.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;

class Copying : public Recording {
 protected:
  // What every copy of the "Jet" tree below must look like. `outside` is what the
  // gun's target pointed at in the source (a scene object or another template).
  static void expectCopyOf(Object& copy, Object& source, Object* outside) {
    EXPECT_NE(&copy, &source);
    EXPECT_EQ(copy.name(), "Jet");
    EXPECT_EQ(copy.tagName(), "Player");
    EXPECT_EQ(copy.layer(), 5);
    EXPECT_EQ(copy.localScale(), Vec3(2, 2, 2));
    Object* gun = copy.find("Gun");
    Object* wing = copy.find("Wing");
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(wing, nullptr);
    auto* jet = copy.getComponent<Probe>();
    auto* gunProbe = gun->getComponent<Probe>();
    ASSERT_NE(jet, nullptr);
    ASSERT_NE(gunProbe, nullptr);
    EXPECT_EQ(jet->label, "jet");
    EXPECT_EQ(jet->speed, 7);
    EXPECT_EQ(jet->counter, 0) << "state starts at its default";
    EXPECT_EQ(jet->target.get(), gun) << "a reference into the tree points at the copy";
    EXPECT_EQ(jet->buddy.get(), gunProbe);
    EXPECT_EQ(gunProbe->target.get(), outside) << "a reference out of the tree is kept";
    EXPECT_EQ(gunProbe->buddy.get(), jet);
    EXPECT_FALSE(gunProbe->enabled()) << "the enabled flag travels";
    EXPECT_FALSE(wing->activeSelf());
    EXPECT_FALSE(wing->getComponent<Probe>()->wasCreated()) << "an inactive child waits";
  }

  static json jetEntry(const json& gunTarget) {
    return {{"name", "Jet"},
            {"tag", "Player"},
            {"layer", 5},
            {"scale", {2, 2, 2}},
            {"components",
             json::array({{{"type", "Probe"}, {"label", "jet"}, {"speed", 7}, {"target", "Gun"}, {"buddy", "Gun"}}})},
            {"children",
             json::array({{{"name", "Gun"},
                           {"components", json::array({{{"type", "Probe"},
                                                        {"label", "gun"},
                                                        {"enabled", false},
                                                        {"target", gunTarget},
                                                        {"buddy", "."}}})}},
                          {{"name", "Wing"}, {"active", false}, {"components", json::array({{{"type", "Probe"}}})}}})}};
  }
};

TEST_F(Copying, FromATemplate) {
  engine.templates().loadDocuments(
      {{"jet.json", {{"templates", json::array({jetEntry({{"template", "Decoy"}}), {{"name", "Decoy"}}})}}}},
      engine.registry(), &engine.assets());
  Object* source = engine.templates().find("Jet");
  ASSERT_NE(source, nullptr);
  Object* copy = engine.world().instantiate(*source, {10, 0, 0}, Quat::euler(0, 90, 0));
  expectCopyOf(*copy, *source, engine.templates().find("Decoy"));
  EXPECT_EQ(copy->position(), Vec3(10, 0, 0));
  EXPECT_NEAR(copy->eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(copy->world(), &engine.world());
  EXPECT_EQ(source->world(), nullptr) << "the template stays detached";
}

TEST_F(Copying, FromALiveObject) {
  json jet = jetEntry("Outside");
  // Scene references are paths from the scene's roots.
  jet["components"][0]["target"] = "Jet/Gun";
  jet["components"][0]["buddy"] = "Jet/Gun";
  jet["children"][0]["components"][0]["buddy"] = "Jet";
  openScene({{"objects", json::array({jet, {{"name", "Outside"}}})}});
  Object* source = engine.world().find("Jet");
  ASSERT_NE(source, nullptr);
  frame();
  source->getComponent<Probe>()->counter = 5;
  Object* copy = engine.world().instantiate(*source, {}, Quat());
  expectCopyOf(*copy, *source, engine.world().find("Outside"));

  // A copy of a copy takes what the caller set on the first one.
  copy->getComponent<Probe>()->speed = 3;
  Object* second = engine.world().instantiate(*copy, {}, Quat());
  EXPECT_EQ(second->getComponent<Probe>()->speed, 3);
  EXPECT_EQ(second->getComponent<Probe>()->target.get(), second->find("Gun"));
}

TEST_F(Copying, UnderAParentKeepsTheWorldPose) {
  Object* parent = engine.world().createObject("Parent");
  parent->setPosition({100, 0, 0});
  parent->setRotation(Quat::euler(0, 90, 0));
  auto shell = templ("copy");
  Object* copy = engine.world().instantiate(*shell, {0, 5, 0}, Quat(), parent);
  EXPECT_EQ(copy->parent(), parent);
  Vec3 p = copy->position();
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 5, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  EXPECT_NEAR(copy->eulerAngles().y, 0, 1e-3);
}

// Copies that would take the world past its object budget are not made: instantiate and
// adopt give nothing, the log says so once in the scene, and a new scene starts afresh.
TEST_F(Copying, PastTheObjectBudgetNoCopyIsMadeAndOneLineSaysSo) {
  World& w = engine.world();
  auto shell = templ("shell");
  shell->addDetachedChild(templ("inner"));  // two objects a copy
  w.setObjectBudget(w.objectCount() + 5);
  EXPECT_NE(w.instantiate(*shell, {}, Quat()), nullptr);
  EXPECT_NE(w.instantiate(*shell, {}, Quat()), nullptr);
  EXPECT_EQ(w.instantiate(*shell, {}, Quat()), nullptr) << "two more would make six";
  EXPECT_EQ(w.adopt(World::cloneTree(*shell)), nullptr);
  EXPECT_NE(w.createObject("single"), nullptr);
  frame();
  EXPECT_EQ(w.instantiate(*shell, {}, Quat()), nullptr);
  frame();
  auto budgetLines = [&] {
    return std::count_if(engine.log().lines().begin(), engine.log().lines().end(), [](const std::string& l) {
      return l.find("objects, the most a scene holds; copies beyond are not made") != std::string::npos;
    });
  };
  ASSERT_EQ(budgetLines(), 1);
  EXPECT_EQ(engine.log().lines().back(), "world: " + std::to_string(w.objectBudget()) +
                                             " objects, the most a scene holds; copies beyond are not made");

  openScene({{"objects", json::array()}});
  EXPECT_NE(w.instantiate(*shell, {}, Quat()), nullptr);
  w.setObjectBudget(w.objectCount());
  EXPECT_EQ(w.instantiate(*shell, {}, Quat()), nullptr);
  frame();
  EXPECT_EQ(budgetLines(), 2) << "a new scene says it again";
}

// A big tree (here 100 children, each pointing at the root and the next one) remaps as a
// small one does, copy after copy.
TEST_F(Copying, ABigTreeRemapsEveryReferenceIntoTheCopy) {
  constexpr int kChildren = 100;
  json kids = json::array();
  for (int i = 0; i < kChildren; ++i)
    kids.push_back(
        {{"name", "K" + std::to_string(i)},
         {"components",
          json::array({{{"type", "Probe"}, {"target", "."}, {"buddy", "K" + std::to_string((i + 1) % kChildren)}}})}});
  engine.templates().loadDocuments(
      {{"big.json", {{"templates", json::array({{{"name", "Big"}, {"children", kids}}})}}}}, engine.registry(),
      &engine.assets());
  for (int round = 0; round < 2; ++round) {  // the second copy sees nothing of the first
    Object* copy = engine.world().instantiate(*engine.templates().find("Big"), {}, Quat());
    for (int i = 0; i < kChildren; ++i) {
      auto* p = copy->find("K" + std::to_string(i))->getComponent<Probe>();
      EXPECT_EQ(p->target.get(), copy) << i;
      EXPECT_EQ(p->buddy.get(), copy->find("K" + std::to_string((i + 1) % kChildren))->getComponent<Probe>()) << i;
    }
  }
}

// A copy made where another went away takes its storage: the old copy's handles must
// read as gone, the new one must start as fresh as any copy, and a stream of copies
// must not make the storage grow.
TEST_F(Copying, ACopyInTheStorageOfADestroyedOneStartsFreshAndOldHandlesReadAsGone) {
  World& w = engine.world();
  auto shell = templ("shell");
  shell->getComponent<Probe>()->speed = 4;
  Object* first = w.instantiate(*shell, {}, Quat());
  frame();
  Probe* firstProbe = first->getComponent<Probe>();
  firstProbe->counter = 9;
  Ref<Object> oldObject = first;
  Ref<Probe> oldProbe = firstProbe;
  w.destroy(first);
  frame();

  Object* second = w.instantiate(*shell, {}, Quat());
  ASSERT_EQ(second, first) << "the copy reuses the storage (else this test shows nothing)";
  Probe* secondProbe = second->getComponent<Probe>();
  ASSERT_EQ(secondProbe, firstProbe);
  EXPECT_FALSE(oldObject.live());
  EXPECT_EQ(oldObject.get(), nullptr);
  EXPECT_FALSE(oldProbe.live());
  EXPECT_TRUE(Ref<Object>(second).live());
  EXPECT_EQ(secondProbe->counter, 0) << "state starts at its default";
  EXPECT_EQ(secondProbe->speed, 4);
  EXPECT_TRUE(secondProbe->wasCreated());
  frame();
  EXPECT_TRUE(secondProbe->wasStarted()) << "start runs again for the new copy";

  const size_t slabs = recycled::usage().slabBytes;
  for (int i = 0; i < 1000; ++i) {
    w.destroy(w.instantiate(*shell, {}, Quat()));
    frame();
  }
  EXPECT_EQ(recycled::usage().slabBytes, slabs) << "copies that come and go reuse what the first ones left";
}

}  // namespace
}  // namespace wf::test
