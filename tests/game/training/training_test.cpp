// The training flight: each step waits until it is done (the rings in turn, five seconds
// close behind the marker, a drone down by the gun, one down by a missile; a drone down
// the other way comes back), the steps name the player's own keys, the training's pilot
// flies it to the end through the controls, and the first-time hints of level 1.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "combat/damage_info.hpp"
#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/bindings.hpp"
#include "flight/player_controller.hpp"
#include "mission/progress.hpp"
#include "support/files.hpp"
#include "support/game_test.hpp"
#include "training/first_hints.hpp"
#include "training/training_coach.hpp"

namespace wf::test {
namespace {

class Training : public GameTest {
 protected:
  Training() {
    Engine& e = engine();
    e.templates().loadFolder(std::filesystem::path(WINGFIRE_DATA_DIR) / "templates", e.registry(), &e.assets());
    e.openScene(std::filesystem::path(WINGFIRE_DATA_DIR) / "scenes/4_training.json", 4);
    frame();
    coach = e.world().findObjectOfType<TrainingCoach>();
    jet = &e.world().findObjectOfType<PlayerController>()->object();
  }
  /// Holds the jet at a place (the test's own hand on it: the game never moves it so).
  void holdAt(Vec3 p, int n) {
    for (int i = 0; i < n; ++i) {
      jet->setPosition(p);
      frame();
    }
  }
  Object* drone() { return coach->goal(); }
  void downDrone(bool byMissile) {
    if (byMissile) {
      // A missile leaves the pod: its ammunition goes down by one.
      auto* rack = jet->getComponent<WeaponController>();
      rack->launchers[static_cast<size_t>(coach->missileWeapon)]->ammo -= 1;
      frame();
    }
    Object* d = drone();
    ASSERT_NE(d, nullptr);
    d->sendMessage(kApplyDamage, DamageInfo{1000, jet->ref()});
    frames(2);
  }

  TrainingCoach* coach = nullptr;
  Object* jet = nullptr;
};

TEST_F(Training, EachStepWaitsUntilItIsDone) {
  ASSERT_NE(coach, nullptr);
  const Vec3 far{2000, 300, -2000};
  holdAt(far, 300);
  EXPECT_EQ(coach->step(), TrainingStep::Rings) << "six seconds elsewhere";
  // The rings count only in turn: the third first does nothing.
  holdAt(coach->rings[2]->position(), 3);
  EXPECT_EQ(coach->ringsPassed(), 0);
  for (int i = 0; i < 3; ++i) {
    holdAt(coach->rings[static_cast<size_t>(i)]->position(), 2);
    EXPECT_EQ(coach->ringsPassed(), i + 1);
  }
  ASSERT_EQ(coach->step(), TrainingStep::Follow);

  holdAt(far, 400);
  EXPECT_EQ(coach->step(), TrainingStep::Follow) << "eight seconds far from the marker";
  for (int i = 0; i < 260 && coach->step() == TrainingStep::Follow; ++i) {
    jet->setPosition(coach->marker->position() - jet->forward() * 80);  // the marker ahead of the nose
    frame();
  }
  ASSERT_EQ(coach->step(), TrainingStep::Gun) << "five seconds close behind it";

  struct Down {
    bool byMissile;
    TrainingStep after;
  };
  // A drone down the other way comes back; the right way moves on.
  for (Down d : {Down{true, TrainingStep::Gun}, Down{false, TrainingStep::Missile}, Down{false, TrainingStep::Missile},
                 Down{true, TrainingStep::Done}}) {
    jet->setPosition(far);
    downDrone(d.byMissile);
    EXPECT_EQ(coach->step(), d.after) << (d.byMissile ? "by a missile" : "by the gun");
    if (d.after != TrainingStep::Done) {
      EXPECT_NE(drone(), nullptr) << "a drone to do it with";
    }
  }
  EXPECT_NE(coach->instructions().find("ready for level 1"), std::string::npos);
}

TEST_F(Training, TheStepsNameThePlayersOwnKeys) {
  const std::string before = coach->instructions();
  EXPECT_NE(before.find("A, Left"), std::string::npos) << before;
  engine().prefs().setInt("Keys.SteerLeft.1", key::letter('J'));
  const std::string after = coach->instructions();
  EXPECT_NE(after.find("Roll: J"), std::string::npos) << after;
  EXPECT_NE(after.find("drag on the left half"), std::string::npos) << "and the touch";
}

// Through the built binary: the training's pilot, switched on by a script, flies all
// four steps through the controls.
TEST(TrainingSim, ThePilotFliesItToTheEnd) {
  TempDir dir;
  writeFile(dir / "pilot.json", R"({"events": [{"frame": 1, "activate": "TrainingPilot", "active": true}]})");
  const RunResult run = runWingfire({"sim", "--scene", "4", "--seconds", "90", "--input", (dir / "pilot.json").string(),
                                     "--watch", "Training.TrainingCoach.step", "--report", (dir / "r.json").string()},
                                    dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json r = nlohmann::json::parse(readFile(dir / "r.json"));
  std::vector<std::string> seen;
  for (const auto& s : r["watch"]["Training.TrainingCoach.step"])
    if (seen.empty() || seen.back() != s.get<std::string>()) seen.push_back(s.get<std::string>());
  EXPECT_EQ(seen, (std::vector<std::string>{"Rings", "Follow", "Gun", "Missile", "Done"}));
}

class Hints : public GameTest {
 protected:
  FirstHints* hints() {
    if (!hints_) {
      Object* jet = object("Jet");
      jet->addComponent<PlayerController>();
      hints_ = object("Hints")->addComponent<FirstHints>();
      frame();
    }
    return hints_;
  }
  FirstHints* hints_ = nullptr;
};

TEST_F(Hints, ShowInLevelOneUntilDoneAndNeverAgain) {
  engine().prefs().setInt(progress::kCurrentLevel, 1);
  EXPECT_EQ(hints()->showing(), -1) << "only in level 1";
  engine().prefs().setInt(progress::kCurrentLevel, 0);
  EXPECT_EQ(hints()->showing(), 0);
  EXPECT_NE(hints()->text(0).find("A, Left"), std::string::npos);
  engine().input().setKey("SteerRight", true);
  frame();
  EXPECT_EQ(hints()->showing(), 1) << "steering done";
  hints()->GotIt();
  EXPECT_EQ(hints()->showing(), 2) << "dismissed";
  EXPECT_EQ(engine().prefs().getInt(hints()->doneKey, 0), 0);
  hints()->NoMoreHints();
  EXPECT_EQ(hints()->showing(), -1);
  EXPECT_EQ(engine().prefs().getInt(hints()->doneKey, 0), 1) << "never again";
}

}  // namespace
}  // namespace wf::test
