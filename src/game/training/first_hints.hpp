#pragma once
// First-time hints in level 1: one card at a time near the top of the screen, naming the
// player's own bindings: how to steer, how to fire, how to change to missiles and let
// them lock. A card goes when its action has been done (or with its GOT IT button); NO
// MORE HINTS ends them all. Once the last has gone the store key `doneKey` is set and
// they never show again. Only in the level `level` (0: the first), never while someone
// flies for the player (the autopilot), never behind a screen.
//
// TrainingLauncher is the main menu's TRAINING button: it loads the training scene.
#include <string>

#include "engine/gui/skin.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class FirstHints : public Component {
 public:
  int level = 0;
  std::string doneKey = "Training.FirstHintsDone";
  int fontSize = 18;

  static void describe(TypeBuilder& t);
  void update() override;
  void onGui() override;

  /// The card showing (0 .. kHints - 1), or -1 when none is.
  int showing() const;
  /// Its text, with the player's bindings.
  std::string text(int hint) const;
  static constexpr int kHints = 3;

  void GotIt();
  void NoMoreHints();

 private:
  bool wanted() const;
  void finish();
  int hint_ = 0;
  bool over_ = false;
  GuiStyle style_;
};

class TrainingLauncher : public Component {
 public:
  /// The training scene's index.
  int scene = 4;
  static void describe(TypeBuilder& t);
  void Open();
};

}  // namespace wf
