/*
 * Draws lines and numbers round the point ahead of the jet's nose, worked out afresh in each onGui
 * call from the jet's rotation, its velocity and the current camera. The centre, the HUD scale and
 * the pixels per degree are found first, and the later parts are laid out from them. Parts that
 * follow the bank are drawn under a turned GUI matrix, which must be put back before the fixed
 * parts. bar and text do the line and label drawing.
 */
#include "hud/attitude_cues.hpp"

#include <cmath>
#include <cstdio>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "flight/attitude.hpp"
#include "flight/desktop_controls.hpp"
#include "flight/player_controller.hpp"
#include "hud/hud_draw.hpp"
#include "hud/indicator.hpp"
#include "hud/modern_indicator.hpp"

namespace wf {

void AttitudeCues::describe(TypeBuilder& t) {
  t.name("AttitudeCues");
  t.stage(Stage::Hud);
  t.field("showCues", &AttitudeCues::showCues);
  t.field("lineTexture", &AttitudeCues::lineTexture);
  t.field("reticleTexture", &AttitudeCues::reticleTexture);
  t.field("color", &AttitudeCues::color);
  t.field("invertedColor", &AttitudeCues::invertedColor);
  t.field("horizonHalfWidth", &AttitudeCues::horizonHalfWidth);
  t.field("horizonGap", &AttitudeCues::horizonGap);
  t.field("ladderStep", &AttitudeCues::ladderStep);
  t.field("ladderHalfWidth", &AttitudeCues::ladderHalfWidth);
  t.field("bankRadius", &AttitudeCues::bankRadius);
  t.field("readoutOffset", &AttitudeCues::readoutOffset);
  t.field("fontSize", &AttitudeCues::fontSize);
  t.field("noseDistance", &AttitudeCues::noseDistance);
}

void AttitudeCues::bar(Gui& gui, float x, float y, float w, float h) {
  if (lineTexture) gui.drawTexture({x, y, w, h}, lineTexture);
}

void AttitudeCues::text(Gui& gui, float x, float y, float w, const std::string& s, TextAnchor align, float scale,
                        bool boxed) {
  style_ = gui.skin().label;
  style_.fontSize = std::max(8, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  style_.alignment = align;
  style_.wordWrap = false;
  if (boxed) style_.normal.background = {0.1f, 0.1f, 0.1f, 0.55f};  // readable over a bright sky
  const float h = static_cast<float>(style_.fontSize) * 1.6f;
  gui.label({x, y - h / 2, w, h}, s, style_);
}

void AttitudeCues::onGui() {
  if (!showCues) return;
  // An Indicator is optional: without one the cues are drawn, with one they follow its showHud and
  // view mode.
  const Indicator* hud = getComponent<Indicator>();
  if (hud && (!hud->showHud || hud->viewMode == ViewMode::None)) return;
  // The glass cockpit has its own horizon, ladder and speed.
  if (hud && hud->viewMode == ViewMode::Cockpit && dynamic_cast<const ModernIndicator*>(hud)) return;
  Gui& gui = engine().gui();
  const float H = static_cast<float>(gui.screenHeight());
  Vec2 c{static_cast<float>(half(gui.screenWidth())), static_cast<float>(half(gui.screenHeight()))};
  const float k = hudScale(engine());
  const Object& jet = object();
  const Attitude a = attitudeOf(jet.rotation());
  // The margin beyond 90 degrees keeps a jet flying on its wingtip from flipping between the two
  // colours.
  const bool inverted = std::fabs(a.bank) > 100;
  Camera* cam = Camera::current(world());
  // Round the place the nose points at (the chase camera sees it above the jet), else
  // the middle of the screen.
  if (cam) {
    const Vec3 nose = cam->worldToScreenPoint(jet.position() + jet.forward() * noseDistance);
    // A z above 0 means the point lies ahead of the camera. Screen y counts up from the bottom and
    // GUI y down from the top, hence the H - nose.y.
    if (nose.z > 0 && nose.x >= 0 && nose.x <= static_cast<float>(gui.screenWidth()) && nose.y >= 0 && nose.y <= H)
      c = {nose.x, H - nose.y};
  }
  // A screen 1080 high at a field of view of 60 gives 18 pixels per degree.
  const float perDegree = pixelsPerDegree(H, cam ? cam->fieldOfView : 60);

  {
    // The horizon and the pitch marks turn about the sight against the bank and slide
    // down as the nose comes up; the horizon stays on the screen when it would leave.
    gui.setColor(inverted ? invertedColor : color);
    const GuiMatrix saved = gui.matrix();
    gui.rotateAroundPivot(-a.bank, c);
    const float limit = H * 0.42f;
    // At 18 pixels per degree a pitch of 10 puts the horizon 180 pixels below the sight. On a
    // screen 1080 high the limit is 453.6 pixels, reached at 25.2 degrees.
    const float horizonY = c.y + clamp(a.pitch * perDegree, -limit, limit);
    // This half hides the half() helper for the rest of the block. Each arm of the horizon is 170
    // - 46 = 124 pixels long at scale 1.
    const float half = horizonHalfWidth * k, gap = horizonGap * k, thick = std::max(2.0f, 2 * k);
    bar(gui, c.x - half, horizonY - thick / 2, half - gap, thick);
    bar(gui, c.x + gap, horizonY - thick / 2, half - gap, thick);
    // A step of 0 would keep the loop below from ending.
    if (ladderStep > 0) {
      const float lw = ladderHalfWidth * k;
      for (float m = -90 + ladderStep; m < 90; m += ladderStep) {
        // Leaves out 0, where the horizon is, with a tolerance for the rounding of summed steps.
        // At a pitch of 10 and a step of 10 the marks drawn are -10, 10, 20 and 30.
        if (std::fabs(m) < 1e-3f || std::fabs(m - a.pitch) > 25) continue;
        const float y = c.y + (a.pitch - m) * perDegree;
        if (m > 0) {  // above the horizon: solid
          bar(gui, c.x - gap - lw, y - thick / 2, lw, thick);
          bar(gui, c.x + gap, y - thick / 2, lw, thick);
        } else {  // below: broken
          // Two dashes of 0.4 of the length each, from 0 to 0.4 and from 0.6 to 1.
          for (float s : {0.0f, 0.6f}) {
            bar(gui, c.x - gap - lw + s * lw, y - thick / 2, lw * 0.4f, thick);
            bar(gui, c.x + gap + s * lw, y - thick / 2, lw * 0.4f, thick);
          }
        }
        char number[8];
        std::snprintf(number, sizeof number, "%d", static_cast<int>(std::lround(m)));
        text(gui, c.x + gap + lw + 4 * k, y, 40 * k, number, TextAnchor::MiddleLeft, k * 0.8f, false);
      }
    }
    gui.setMatrix(saved);

    // The bank scale over the sight, and its pointer at the bank.
    gui.setColor(color);
    const float r = bankRadius * k;
    for (float tick : {-60.0f, -45.0f, -30.0f, -20.0f, -10.0f, 0.0f, 10.0f, 20.0f, 30.0f, 45.0f, 60.0f}) {
      const GuiMatrix before = gui.matrix();
      gui.rotateAroundPivot(tick, c);
      // 0, 30 and 60 are multiples of 30 and get the long tick; 10, 20 and 45 get the short one.
      const float len = (std::fmod(std::fabs(tick), 30.0f) < 1e-3f ? 14 : 8) * k;
      bar(gui, c.x - thick / 2, c.y - r - len, thick, len);
      // Without this the turn of each tick would add to those before it.
      gui.setMatrix(before);
    }
    gui.setColor(inverted ? invertedColor : color);
    const GuiMatrix before = gui.matrix();
    gui.rotateAroundPivot(-a.bank, c);
    // The pointer sits just inside the radius. A bank of 30 brings it to the tick drawn at -30,
    // and past 60 degrees it runs on beyond the scale.
    bar(gui, c.x - 5 * k, c.y - r + 2 * k, 10 * k, 10 * k);
    gui.setMatrix(before);
    if (inverted)
      text(gui, c.x - 100 * k, c.y - r - 34 * k, 200 * k, "UPSIDE DOWN", TextAnchor::MiddleCenter, k * 1.2f, true);
  }

  // The readouts beside the sight.
  gui.setColor(color);
  const Rigidbody* body = getComponent<Rigidbody>();
  const float speed = body ? body->velocity().length() : 0;
  const float off = readoutOffset * k;
  char line[48];
  std::snprintf(line, sizeof line, "SPD %d", static_cast<int>(std::lround(speed)));
  text(gui, c.x - off - 120 * k, c.y - 12 * k, 120 * k, line, TextAnchor::MiddleRight, k, true);
  if (const PlayerController* pc = getComponent<PlayerController>()) {
    std::snprintf(line, sizeof line, "THR %d%%%s", static_cast<int>(std::lround(pc->throttle().position.x * 100)),
                  pc->isBoosting() ? " BOOST" : "");
    text(gui, c.x - off - 160 * k, c.y + 12 * k, 160 * k, line, TextAnchor::MiddleRight, k, true);
  }
  // This is height in world coordinates, not height above the terrain below.
  std::snprintf(line, sizeof line, "ALT %d", static_cast<int>(std::lround(jet.position().y)));
  text(gui, c.x + off, c.y - 12 * k, 120 * k, line, TextAnchor::MiddleLeft, k, true);

  // Where the mouse's reticle points.
  const DesktopControls* desk = getComponent<DesktopControls>();
  if (desk && desk->aiming() && cam && reticleTexture) {
    const Vec3 p = cam->worldToScreenPoint(jet.position() + desk->aimDirection() * desk->mouseAimDistance);
    // A point behind the camera has no true place on the screen, so no reticle is drawn for it.
    if (p.z > 0) gui.drawTexture(textureAround({p.x, H - p.y}, *reticleTexture, k * 1.4f), reticleTexture);
  }
}

}  // namespace wf
