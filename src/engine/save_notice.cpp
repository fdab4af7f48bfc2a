#include "engine/save_notice.hpp"

#include <algorithm>

#include "engine/gui/gui.hpp"
#include "engine/prefs/pref_store.hpp"

namespace wf {

void SaveNotice::update(PrefStore& prefs, double realTime) {
  if (!prefs.saveFailing()) {
    lastRetry_ = realTime;
    return;
  }
  if (realTime - lastRetry_ < kRetrySeconds) return;
  lastRetry_ = realTime;
  prefs.retryUnsaved();
}

void SaveNotice::draw(Gui& gui, const PrefStore& prefs, double realTime) const {
  std::string text;
  if (prefs.saveFailing()) {
    text = kNotSaving;
  } else if (!prefs.movedAside().empty() && realTime < kAsideSeconds) {
    text = "Saved progress was damaged and set aside; a copy is kept at " + prefs.movedAside().string();
  }
  if (text.empty()) return;
  // A strip low on the screen between the corners (the throttle strip on the left, the
  // fire and boost buttons on the right), clear of the banner at the top.
  const float h = static_cast<float>(gui.screenHeight());
  const float w = static_cast<float>(gui.screenWidth());
  const int size = std::clamp(static_cast<int>(h / 38), 12, 36);
  GuiStyle style;
  style.fontSize = size;
  style.alignment = TextAnchor::MiddleCenter;
  style.normal.textColor = Color{1, 0.85f, 0.3f, 1};
  style.normal.background = Color{0, 0, 0, 0.6f};
  style.wordWrap = true;  // a long path goes on a second line
  const float stripH = size * 3.0f;
  gui.label({w * 0.22f, h - stripH - size * 0.4f, w * 0.46f, stripH}, text, style);
}

}  // namespace wf
