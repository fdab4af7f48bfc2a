#pragma once
// What the player is told about the saved progress, over every scene: a small notice that
// stays while progress is not reaching the disk (and the store is asked again every few
// seconds, so the notice goes once the disk takes the values), and once at the start, when
// a damaged store was set aside, where its copy is kept. Drawn by the engine after every
// component's GUI, so no scene has to place it.
#include <string>

namespace wf {

class Gui;
class PrefStore;

class SaveNotice {
 public:
  /// How often a failing store is asked to write its unsaved values again (real seconds).
  static constexpr double kRetrySeconds = 3;
  /// How long the set-aside message stays (real seconds from the start of the run).
  static constexpr double kAsideSeconds = 10;
  static constexpr const char* kNotSaving = "Progress is not being saved - disk full?";

  /// Once a frame, before the GUI: retries a failing store now and then.
  void update(PrefStore& prefs, double realTime);
  /// In the drawing pass, after the components' GUI.
  void draw(Gui& gui, const PrefStore& prefs, double realTime) const;

 private:
  double lastRetry_ = 0;
};

}  // namespace wf
