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
    text = "Saved progress was damaged and set aside (a copy is kept at " + prefs.movedAside().string() + ")";
  }
  if (text.empty()) return;
  // A strip along the bottom edge, clear of the banner at the top and of the HUD's corners.
  const float h = static_cast<float>(gui.screenHeight());
  const float w = static_cast<float>(gui.screenWidth());
  const int size = std::clamp(static_cast<int>(h / 30), 12, 40);
  GuiStyle style;
  style.fontSize = size;
  style.alignment = TextAnchor::MiddleCenter;
  style.normal.textColor = Color{1, 0.85f, 0.3f, 1};
  style.normal.background = Color{0, 0, 0, 0.6f};
  const float stripH = size * 1.8f;
  gui.label({w * 0.15f, h - stripH - size * 0.5f, w * 0.7f, stripH}, text, style);
}

}  // namespace wf
