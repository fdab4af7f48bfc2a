/*
 * Walks a new player through a few cards and drops each one as soon as its action is seen. Both
 * update() and onGui() start from showing(), which joins the conditions in wanted() with the
 * counter hint_, so a card that is hidden cannot be completed by input either. update() polls the
 * input and calls GotIt(), the same step the button takes, and after the last card finish() writes
 * the done flag to the preferences. TrainingLauncher shares no state with the hints.
 */
#include "training/first_hints.hpp"

#include <algorithm>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/bindings.hpp"
#include "engine/time/time.hpp"
#include "flight/battle_links.hpp"
#include "flight/player_controller.hpp"
#include "hud/hud_draw.hpp"
#include "mission/progress.hpp"

namespace wf {

void FirstHints::describe(TypeBuilder& t) {
  t.name("FirstHints");
  t.stage(Stage::Hud);
  t.field("level", &FirstHints::level);
  t.field("doneKey", &FirstHints::doneKey);
  t.field("fontSize", &FirstHints::fontSize);
  t.state("hint", &FirstHints::hint_);
  t.operation("GotIt", &FirstHints::GotIt);
  t.operation("NoMoreHints", &FirstHints::NoMoreHints);
}

// A missing level entry reads as 0, so with level 0 the hints also show to a player with no saved
// progress. Disabled controls or a stopped clock only hide the card: hint_ keeps its value and the
// same card comes back.
bool FirstHints::wanted() const {
  const PrefStore& prefs = engine().prefs();
  if (over_ || prefs.getInt(doneKey, 0) == 1 || prefs.getInt(progress::kCurrentLevel, 0) != level) return false;
  if (world().findObjectOfType<FlyingForThePlayer>()) return false;
  const PlayerController* pc = world().findObjectOfType<PlayerController>();
  return pc && pc->controlsEnabled && engine().time().timeScale() > 0;
}

// The counter is tested as well as wanted(), so text() is never asked by onGui() for a card past
// the last.
int FirstHints::showing() const { return wanted() && hint_ < kHints ? hint_ : -1; }

void FirstHints::finish() {
  over_ = true;
  engine().prefs().setInt(doneKey, 1);
}

// From card 2 the counter reaches 3, which equals kHints, and the hints end for good. The counter
// is not stored, so a new component that finds the key unset starts again at card 0.
void FirstHints::GotIt() {
  if (++hint_ >= kHints) finish();
}

void FirstHints::NoMoreHints() { finish(); }

void FirstHints::update() {
  if (showing() < 0) return;
  // A card goes once its action is done.
  const Input& in = engine().input();
  const PlayerController* pc = world().findObjectOfType<PlayerController>();
  bool done = false;
  switch (hint_) {
    case 0:
      for (const char* k : {"SteerLeft", "SteerRight", "NoseDown", "NoseUp"}) done = done || in.keyDown(k);
      // The axes catch analog steering that presses none of the four keys.
      done = done || in.axis("Horizontal") != 0 || in.axis("Vertical") != 0;
      // A touch must have moved inside the steering pad; a tap, or a drag elsewhere, does not
      // count as steering.
      for (const Touch& t : in.touches())
        done = done || (t.phase == TouchPhase::Moved && pc && pc->steeringPad().area.contains(t.position));
      break;
    case 1:
      // Reads the jet's firing state instead of a key, so the card goes however the firing was
      // started.
      done = pc && pc->isFiring();
      break;
    case 2:
      done = in.keyDown("Weapon");
      break;
  }
  if (done) GotIt();
}

namespace {
// An unknown action and one without a binding give the same words, so the sentence on the card
// never has a gap.
std::string bound(const PrefStore& prefs, const char* action) {
  const ActionInfo* a = findAction(action);
  const std::string text = a ? bindingText(prefs, *a, false) : "";
  return text.empty() ? "(not bound)" : text;
}
}  // namespace

std::string FirstHints::text(int hint) const {
  const PrefStore& p = engine().prefs();
  switch (hint) {
    case 0:
      return "Roll with " + bound(p, "SteerLeft") + " / " + bound(p, "SteerRight") + ", nose down / up with " +
             bound(p, "NoseDown") + " / " + bound(p, "NoseUp") +
             " (touch: drag on the left half). Let go and the jet levels itself.";
    case 1:
      return "Fly to the green rings, then put an enemy in the sight and hold Fire: " + bound(p, "Fire") +
             " (touch: FIRE).";
    case 2:
      return "Missiles: change weapon with " + bound(p, "Weapon") +
             " (touch: WEAPON), keep the enemy in the sight until the mark locks, then fire.";
  }
  return "";
}

void FirstHints::onGui() {
  const int h = showing();
  if (h < 0) return;
  Gui& gui = engine().gui();
  const float k = hudScale(engine());
  const float w = static_cast<float>(gui.screenWidth());
  style_ = gui.skin().label;
  style_.fontSize = std::max(12, static_cast<int>(static_cast<float>(fontSize) * k));
  style_.alignment = TextAnchor::MiddleCenter;
  style_.wordWrap = true;
  style_.normal.textColor = Color::white();
  style_.normal.background = {0.04f, 0.06f, 0.12f, 0.8f};
  style_.padding = {12, 12, 8, 8};
  // Below the pause button, between the counters and the radar.
  const float boxW = std::min(w - 40, 580 * k), x = (w - boxW) / 2, y = 124 * k;
  gui.label({x, y, boxW, 96 * k}, text(h), style_);
  GuiStyle button = gui.skin().button;
  button.fontSize = std::max(12, static_cast<int>(18 * k));
  // Thumb-sized on a phone: 56 GUI pixels tall at 100 %.
  if (gui.button({x + boxW - 380 * k, y + 102 * k, 180 * k, 56 * k}, "GOT IT", button)) GotIt();
  if (gui.button({x + boxW - 190 * k, y + 102 * k, 190 * k, 56 * k}, "NO MORE HINTS", button)) NoMoreHints();
}

void TrainingLauncher::describe(TypeBuilder& t) {
  t.name("TrainingLauncher");
  t.field("scene", &TrainingLauncher::scene);
  t.operation("Open", &TrainingLauncher::Open);
}

void TrainingLauncher::Open() { engine().loadScene(scene); }

}  // namespace wf
