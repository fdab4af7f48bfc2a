#pragma once
// The jet's attitude drawn round the sight, so a player always knows which way is up:
// a horizon line that banks and slides with the jet (amber when upside down, with a
// word to say so), pitch marks every ladderStep degrees, a bank scale over the sight
// with a pointer, and the speed, throttle and altitude beside it. Sizes follow the HUD
// scale setting. The cockpit of a glass-cockpit jet has its own horizon, ladder and
// speed, so nothing is drawn there. Also the aim reticle of mouse flying, where it
// points (desktop_controls.hpp).
#include <string>

#include "core/color.hpp"
#include "engine/gui/skin.hpp"
#include "engine/scene/object.hpp"

namespace wf {

struct Texture;
class Gui;

class AttitudeCues : public Component {
 public:
  bool showCues = true;
  Texture* lineTexture = nullptr;     // a plain white texture the lines are cut from
  Texture* reticleTexture = nullptr;  // the mouse's aim reticle
  Color color{0.6f, 1, 0.65f, 0.85f};
  Color invertedColor{1, 0.72f, 0.2f, 0.95f};
  float horizonHalfWidth = 170;  // pixels at 100 % HUD scale
  float horizonGap = 46;         // left clear round the sight
  float ladderStep = 10;         // degrees between pitch marks
  float ladderHalfWidth = 56;
  float bankRadius = 120;     // of the bank scale over the sight
  float readoutOffset = 230;  // of the speed and altitude from the sight
  int fontSize = 15;
  float noseDistance = 1000;  // the cues centre on this point ahead of the nose

  static void describe(TypeBuilder& t);
  void onGui() override;

  /// Pixels per degree of pitch on a screen `height` high seen at `fieldOfView`.
  static float pixelsPerDegree(float height, float fieldOfView) { return fieldOfView > 0 ? height / fieldOfView : 0; }

 private:
  void bar(Gui& gui, float x, float y, float w, float h);
  void text(Gui& gui, float x, float y, float w, const std::string& s, TextAnchor align, float scale, bool boxed);

  GuiStyle style_;
};

}  // namespace wf
