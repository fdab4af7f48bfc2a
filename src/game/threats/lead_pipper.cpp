/*
 * Finds where an unguided round would meet a moving target and draws a marker there. lateUpdate
 * picks the target and solves the meeting point in world space; onGui then projects that point
 * onto the screen. The stored lead is current only while shown is true.
 */
#include "threats/lead_pipper.hpp"

#include <cmath>

#include "combat/mover_bullet.hpp"
#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "hud/hud_draw.hpp"

namespace wf {

void LeadPipper::describe(TypeBuilder& t) {
  t.name("LeadPipper");
  t.stage(Stage::Hud);
  t.field("pipper", &LeadPipper::pipper);
  t.field("color", &LeadPipper::color);
  t.field("cone", &LeadPipper::cone);
  t.field("viewCamera", &LeadPipper::viewCamera);
  t.state("shown", &LeadPipper::shown);
  t.state("lead", &LeadPipper::lead);
  t.state("marked", &LeadPipper::marked);
}

std::optional<Vec3> LeadPipper::InterceptPoint(Vec3 from, Vec3 at, Vec3 v, float speed) {
  // |p + v t| = speed t: (v·v − s²) t² + 2 (p·v) t + p·p = 0, the smallest t > 0.
  const Vec3 p = at - from;
  // For a target 100 away crossing at 30 and a round at 50: a = -1600, b = 0, c = 10000, so the
  // roots are 2.5 and -2.5 and the round meets it after 2.5 seconds.
  const float a = dot(v, v) - speed * speed, b = 2 * dot(p, v), c = dot(p, p);
  float t;
  // Equal speeds make the equation linear; with b >= 0 the target is not closing, so there is no
  // meeting.
  if (std::fabs(a) < 1e-6f) {
    if (b >= 0) return std::nullopt;
    t = -c / b;
  } else {
    const float disc = b * b - 4 * a * c;
    if (disc < 0) return std::nullopt;
    const float r = std::sqrt(disc);
    const float t1 = (-b - r) / (2 * a), t2 = (-b + r) / (2 * a);
    // A negative a swaps the order of the roots, so both are compared. If neither is positive, the
    // test below rejects the result.
    t = t1 > 0 && (t1 < t2 || t2 <= 0) ? t1 : t2;
  }
  if (!(t > 0)) return std::nullopt;
  return at + v * t;
}

void LeadPipper::lateUpdate() {
  // Cleared first, so every early return leaves nothing to draw.
  shown = false;
  marked.reset();
  auto* rack = getComponent<WeaponController>();
  WeaponLauncher* gun = rack ? rack->GetCurrentWeapon() : nullptr;
  if (!gun || gun->seeker) return;
  const Object* round = gun->projectileTemplate.get();
  const MoverBullet* bullet = round ? round->getComponent<MoverBullet>() : nullptr;
  if (!bullet || bullet->speed <= 0 || bullet->lifetime <= 0) return;
  const float range = bullet->speed * static_cast<float>(bullet->lifetime);
  const Vec3 from = gun->object().position(), nose = gun->object().forward();
  // Starting from the cone limit lets one comparison serve as both the limit and the best so far.
  float best = cone;
  Object* pick = nullptr;
  for (TagId tag : gun->targetTagIds()) {
    world().forEachWithTag(tag, [&](Object& c) {
      const Vec3 to = c.position() - from;
      // A target exactly at the gun counts as dead ahead, which avoids dividing by zero.
      const float d = to.length(), cos = d > 0 ? dot(to / d, nose) : 1;
      if (d < range && cos >= best) {
        best = cos;
        pick = &c;
      }
    });
  }
  if (!pick) return;
  const auto* body = pick->getComponent<Rigidbody>();
  const Vec3 v = body ? body->velocity() : Vec3{};
  const auto at = InterceptPoint(from, pick->position(), v, bullet->speed);
  // A target in range now may be out of range by the time the round arrives.
  if (!at || distance(*at, from) > range) return;
  marked = pick->ref();
  lead = *at;
  shown = true;
}

void LeadPipper::onGui() {
  if (!shown || !pipper) return;
  Camera::follow(viewCamera, world());
  const Camera* cam = viewCamera.get();
  if (!cam) return;
  const Vec3 s = cam->worldToScreenPoint(lead);
  if (s.z <= 0) return;
  Gui& gui = engine().gui();
  gui.setColor(color);
  // GUI y runs down from the top: at height 1080, a screen y of 300 becomes 780.
  const Vec2 g{s.x, static_cast<float>(gui.screenHeight()) - s.y};
  gui.drawTexture(textureAround(g, *pipper, hudScale(engine())), pipper);
}

}  // namespace wf
