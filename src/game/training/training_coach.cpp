/*
 * Runs the training as a state machine on step_. update() tests the condition of the current step,
 * moves the marker or drone that step needs and advances step_, while goal() and instructions()
 * only read the same state, so the pilot and the text stay in line with it. The gun and missile
 * steps share one branch, which judges a fallen drone by the missiles spent while it flew.
 * spawnDrone() restarts that count, so each drone is judged by itself.
 */
#include "training/training_coach.hpp"

#include <algorithm>

#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "core/mathf.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/bindings.hpp"
#include "engine/time/time.hpp"
#include "flight/flight_system.hpp"
#include "flight/player_controller.hpp"
#include "hud/hud_draw.hpp"
#include "mission/progress.hpp"

namespace wf {

void TrainingCoach::describe(TypeBuilder& t) {
  t.name("TrainingCoach");
  t.stage(Stage::Battle);  // the training's rules, like a battle's
  t.field("rings", &TrainingCoach::rings);
  t.field("ringRadius", &TrainingCoach::ringRadius);
  t.field("marker", &TrainingCoach::marker);
  t.field("markerRoute", &TrainingCoach::markerRoute);
  t.field("markerSpeed", &TrainingCoach::markerSpeed);
  t.field("followDistance", &TrainingCoach::followDistance);
  t.field("followSeconds", &TrainingCoach::followSeconds);
  t.field("droneTemplate", &TrainingCoach::droneTemplate);
  t.field("droneRoute", &TrainingCoach::droneRoute);
  t.field("gunWeapon", &TrainingCoach::gunWeapon);
  t.field("missileWeapon", &TrainingCoach::missileWeapon);
  t.field("menuScene", &TrainingCoach::menuScene);
  t.field("battleScene", &TrainingCoach::battleScene);
  t.field("fontSize", &TrainingCoach::fontSize);
  t.state("step", &TrainingCoach::step_);
  t.state("ringsPassed", &TrainingCoach::ringsPassed_);
  t.state("followed", &TrainingCoach::followed_);
  t.state("drone", &TrainingCoach::drone_);
  t.state("missilesSeen", &TrainingCoach::missilesSeen_);
  t.operation("LevelOne", &TrainingCoach::LevelOne);
  t.operation("Menu", &TrainingCoach::Menu);
}

PlayerController* TrainingCoach::player() const { return world().findObjectOfType<PlayerController>(); }

void TrainingCoach::start() {
  show(0);
  if (Object* m = marker.get()) m->setActive(false);
}

// An index that matches no ring switches them all off, which is how the last pass clears the sky:
// with three rings, show(3) leaves none active.
void TrainingCoach::show(int ring) {
  for (size_t i = 0; i < rings.size(); ++i)
    if (Object* r = rings[i].get()) r->setActive(static_cast<int>(i) == ring);
}

// Can be null, when the object is gone or the training is done, so callers must test it.
Object* TrainingCoach::goal() const {
  switch (step_) {
    case TrainingStep::Rings:
      return ringsPassed_ < static_cast<int>(rings.size()) ? rings[static_cast<size_t>(ringsPassed_)].get() : nullptr;
    case TrainingStep::Follow:
      return marker.get();
    case TrainingStep::Gun:
    case TrainingStep::Missile:
      return drone_.get();
    default:
      return nullptr;
  }
}

// Without a player, a rack, a valid index or a launcher in that slot the answer is 0, so callers
// need no checks of their own.
int TrainingCoach::missileAmmo() const {
  const PlayerController* pc = player();
  const auto* rack = pc ? pc->getComponent<WeaponController>() : nullptr;
  if (!rack || missileWeapon < 0 || static_cast<size_t>(missileWeapon) >= rack->launchers.size()) return 0;
  const WeaponLauncher* pod = rack->launchers[static_cast<size_t>(missileWeapon)].get();
  return pod ? pod->ammo : 0;
}

void TrainingCoach::spawnDrone() {
  const Object* source = droneTemplate.get();
  if (!source || droneRoute.empty()) return;
  Object* d = world().instantiate(*source, droneRoute[0], Quat::identity());
  drone_ = d ? d->ref() : Ref<Object>();
  // The drone appears on point 0, so it heads for point 1 first; a route of one point keeps it on
  // leg 0.
  droneLeg_ = droneRoute.size() > 1 ? 1 : 0;
  // The ammunition now is the baseline that update() compares with. Taking it at each spawn keeps
  // missiles spent on an earlier drone out of this one's count.
  missilesAtSpawn_ = missileAmmo();
  missilesSeen_ = 0;
}

void TrainingCoach::steerDrone(float) {
  Object* d = drone_.get();
  if (!d || droneRoute.empty()) return;
  auto* f = d->getComponent<FlightSystem>();
  if (!f) return;
  // Round its route, slowly, through the flight model's target steering.
  if (distance(d->position(), droneRoute[static_cast<size_t>(droneLeg_)]) < 60)
    droneLeg_ = (droneLeg_ + 1) % static_cast<int>(droneRoute.size());
  f->targetSteering = true;
  f->hasTarget = true;
  f->targetPosition = droneRoute[static_cast<size_t>(droneLeg_)];
}

void TrainingCoach::moveMarker(float dt) {
  Object* m = marker.get();
  if (!m || markerRoute.empty()) return;
  const Vec3 next = markerRoute[static_cast<size_t>(markerLeg_)];
  const Vec3 to = next - m->position();
  // The early return also keeps lookRotation() from getting a direction of almost no length. At 88
  // units a second and a 0.02 s frame a move is 1.76 units, more than this limit, but
  // moveTowards() stops on the point instead of passing it, so the next frame finds the marker
  // arrived.
  if (to.length() < 1) {
    markerLeg_ = (markerLeg_ + 1) % static_cast<int>(markerRoute.size());
    return;
  }
  m->setRotation(Quat::lookRotation(to));
  m->setPosition(moveTowards(m->position(), next, markerSpeed * dt));
}

void TrainingCoach::update() {
  const PlayerController* pc = player();
  if (!pc) return;
  const Object& jet = pc->object();
  const float dt = engine().time().deltaTime();
  switch (step_) {
    case TrainingStep::Rings:
      if (Object* ring = goal(); ring && distance(jet.position(), ring->position()) < ringRadius) {
        // The count goes up before show(), so the index passed is that of the next ring.
        ++ringsPassed_;
        show(ringsPassed_);
        if (ringsPassed_ >= static_cast<int>(rings.size())) {
          step_ = TrainingStep::Follow;
          if (Object* m = marker.get()) {
            // It sets off ahead of the jet, on the jet's heading.
            m->setActive(true);
            // 120 units is inside the default followDistance of 220 and straight ahead, so the
            // following time can start to count at once.
            m->setPosition(jet.position() + jet.forward() * 120);
          }
        }
      }
      break;
    case TrainingStep::Follow: {
      moveMarker(dt);
      const Object* m = marker.get();
      if (!m) break;
      const Vec3 to = m->position() - jet.position();
      // A dot product above 0.7 means the marker lies within about 45 degrees of the jet's nose.
      const bool behind = to.length() < followDistance && dot(to.normalized(), jet.forward()) > 0.7f;
      // Slipping out drains the time at the rate it was gained instead of clearing it: 3 s of
      // following and then 1 s outside leave 2 s. It never falls below 0.
      followed_ = behind ? followed_ + dt : std::max(0.0f, followed_ - dt);
      if (followed_ >= followSeconds) {
        marker->setActive(false);
        step_ = TrainingStep::Gun;
        spawnDrone();
      }
      break;
    }
    case TrainingStep::Gun:
    case TrainingStep::Missile: {
      const int ammo = missileAmmo();
      // Counted before the drone is looked at, so a missile spent in the frame the drone falls is
      // still included. Going from 4 to 3 adds 1; a reload from 3 to 4 adds nothing and only moves
      // the baseline.
      if (ammo < missilesAtSpawn_) missilesSeen_ += missilesAtSpawn_ - ammo;
      missilesAtSpawn_ = ammo;  // a reload does not count as firing
      if (drone_) {
        steerDrone(dt);
        break;
      }
      // Down: the gun step wants it down without missiles, the missile step with one.
      const bool byMissile = missilesSeen_ > 0;
      // With no missile spent the gun step is done and the missile step is repeated; with one or
      // more it is the other way round.
      const bool done = step_ == TrainingStep::Gun ? !byMissile : byMissile;
      redo_ = !done;
      if (done) step_ = step_ == TrainingStep::Gun ? TrainingStep::Missile : TrainingStep::Done;
      // step_ may just have changed, so this one line supplies both the missile step's first drone
      // and the replacement for a repeated step, and none once the training is done.
      if (step_ != TrainingStep::Done) spawnDrone();
      break;
    }
    case TrainingStep::Done:
      break;
  }
}

namespace {

// A question mark means the action itself is unknown, while "(not bound)" means it exists but has
// no key.
std::string keys(const PrefStore& prefs, const char* action) {
  const ActionInfo* a = findAction(action);
  if (!a) return "?";
  const std::string text = bindingText(prefs, *a, false);
  return text.empty() ? "(not bound)" : text;
}

// The result carries its own " or ", so it can be appended straight after keys(); without a
// gamepad binding it is empty and the sentence still reads well.
std::string pad(const PrefStore& prefs, const char* action) {
  const ActionInfo* a = findAction(action);
  const std::string text = a ? bindingText(prefs, *a, true) : "";
  return text.empty() ? "" : " or " + text;
}

}  // namespace

std::string TrainingCoach::instructions() const {
  const PrefStore& p = engine().prefs();
  switch (step_) {
    case TrainingStep::Rings:
      return "STEP 1 OF 4: fly through the three rings (" + std::to_string(ringsPassed_) + " of " +
             std::to_string(rings.size()) + ").\nRoll: " + keys(p, "SteerLeft") + " / " + keys(p, "SteerRight") +
             ". Nose down / up: " + keys(p, "NoseDown") + " / " + keys(p, "NoseUp") +
             " (gamepad: the left stick).\nTouch: drag on the left half of the screen. Let go and the jet levels itself.";
    case TrainingStep::Follow:
      // The cast drops the fraction, so 4.9 s of following shows as 4 of 5.
      return "STEP 2 OF 4: follow the marker, close behind it (" + std::to_string(static_cast<int>(followed_)) +
             " of " + std::to_string(static_cast<int>(followSeconds)) + " s).\nBoost: " + keys(p, "Boost") +
             pad(p, "Boost") + ". Throttle: " + keys(p, "ThrottleUp") + " / " + keys(p, "ThrottleDown") +
             ".\nTouch: BOOST, or the strip along the bottom of the left half.";
    case TrainingStep::Gun:
      return std::string(redo_ ? "That one fell to a missile: this one with the gun.\n" : "") +
             "STEP 3 OF 4: shoot the target drone down with the gun.\nPut it in the sight and hold Fire: " +
             keys(p, "Fire") + pad(p, "Fire") + ". Touch: FIRE.";
    case TrainingStep::Missile:
      return std::string(redo_ ? "That one fell to the gun: this one with a missile.\n" : "") +
             "STEP 4 OF 4: change to missiles (" + keys(p, "Weapon") + pad(p, "Weapon") +
             ", touch WEAPON), keep the drone in the sight until its mark locks, then fire (" + keys(p, "Fire") + ").";
    case TrainingStep::Done:
      return "You're ready for level 1.";
  }
  return "";
}

void TrainingCoach::onGui() {
  Gui& gui = engine().gui();
  const float k = hudScale(engine());
  const float w = static_cast<float>(gui.screenWidth()), h = static_cast<float>(gui.screenHeight());
  style_ = gui.skin().label;
  // Smaller on a small screen, so the words keep to the box.
  const float fit = std::min(1.0f, h / 720.0f);
  style_.fontSize = std::max(12, static_cast<int>(static_cast<float>(fontSize) * k * fit));
  style_.alignment = TextAnchor::MiddleCenter;
  style_.wordWrap = true;
  style_.normal.textColor = Color::white();
  style_.normal.background = {0.04f, 0.06f, 0.12f, 0.78f};
  style_.padding = {12, 12, 8, 8};
  if (step_ != TrainingStep::Done) {
    // Below the menu button and clear of the radar in the top right corner: centred
    // where there is room for it on both sides, else from the left edge.
    const float clear = 280 * k, centred = std::min(900 * k, w - 2 * clear);
    const bool room = centred >= 420 * k;
    const float boxW = room ? centred : w - clear - 20, x = room ? (w - boxW) / 2 : 20;
    gui.label({x, 96 * k, boxW, 130 * k * fit}, instructions(), style_);
    return;
  }
  const float boxW = std::min(w - 40, 900 * k);
  // Replaces the size set above, as the closing line is short and stands alone in the middle.
  style_.fontSize = std::max(16, static_cast<int>(36 * k));
  gui.label({(w - boxW) / 2, h * 0.3f, boxW, 90 * k}, instructions(), style_);
  GuiStyle button = gui.skin().button;
  button.fontSize = std::max(14, static_cast<int>(24 * k));
  const float bw = 240 * k, bh = 72 * k, y = h * 0.3f + 120 * k;
  // The buttons sit 12 pixels either side of the centre line, leaving a gap of 24.
  if (gui.button({w / 2 - bw - 12, y, bw, bh}, "LEVEL 1", button)) LevelOne();
  if (gui.button({w / 2 + 12, y, bw, bh}, "MENU", button)) Menu();
}

void TrainingCoach::LevelOne() {
  // Stored before the scene is loaded, so whatever reads the current level there, as FirstHints
  // does, finds 0.
  engine().prefs().setInt(progress::kCurrentLevel, 0);
  engine().loadScene(battleScene);
}

void TrainingCoach::Menu() { engine().loadScene(menuScene); }

}  // namespace wf
