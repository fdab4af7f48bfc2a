#include "hud/ground_warning.hpp"

#include <cmath>
#include "engine/data/type_builder.hpp"

#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"

namespace wf {

void GroundWarning::describe(TypeBuilder& t) {
  t.name("GroundWarning");
  // It reads the jet's flight and the ground ahead, as the flight model left them, before
  // anything fires this frame (a round just fired hides the ground for a ray); it draws with the HUD.
  t.stage(Stage::Flight);
  t.stage(Stage::Hud, kHookGui);
  t.field("lookAhead", &GroundWarning::lookAhead);
  t.field("seaLevel", &GroundWarning::seaLevel);
  t.field("groundTags", &GroundWarning::groundTags);
  t.field("text", &GroundWarning::text);
  t.field("fontSize", &GroundWarning::fontSize);
  t.field("color", &GroundWarning::color);
  t.field("blinkRate", &GroundWarning::blinkRate);
  t.state("warning", &GroundWarning::warning);
}

void GroundWarning::update() {
  warning = false;
  const Rigidbody* body = getComponent<Rigidbody>();
  if (!body || lookAhead <= 0) return;
  const Vec3 v = body->velocity(), p = object().position();
  const float speed = v.length();
  if (speed < 1) return;
  if (v.y < 0 && (p.y - seaLevel) <= -v.y * lookAhead) {
    warning = true;
    return;
  }
  // Triggers (checkpoints) are no ground; an aircraft ahead hides the ground for that frame.
  auto hit = physicsOf(*this).raycast(p, v / speed, speed * lookAhead, kDefaultRaycastLayers, false);
  if (!hit || !hit->object) return;
  for (TagId tag : groundTagIds_.of(groundTags))
    if (hit->object->compareTag(tag)) warning = true;
}

void GroundWarning::onGui() {
  if (!warning) return;
  const double now = engine().time().realTime();
  if (blinkRate > 0 && std::fmod(now * blinkRate, 1.0) >= 0.6) return;
  Gui& gui = engine().gui();
  style_ = gui.skin().label;
  style_.fontSize = fontSize;
  style_.alignment = TextAnchor::MiddleCenter;
  style_.wordWrap = false;
  style_.normal.textColor = Color::white();
  style_.normal.background = {0, 0, 0, 0.45f};
  gui.setColor(color);
  const float w = static_cast<float>(gui.screenWidth()), h = static_cast<float>(gui.screenHeight());
  gui.label({w / 2 - 110, h * 0.28f - 24, 220, 48}, text, style_);
}

}  // namespace wf
