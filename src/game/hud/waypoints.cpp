#include "hud/waypoints.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include "engine/data/type_builder.hpp"

#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "flight/battle_links.hpp"
#include "hud/hud_draw.hpp"

namespace wf {

void WaypointTarget::describe(TypeBuilder& t) {
  t.name("WaypointTarget");
  t.field("icon", &WaypointTarget::icon);
  t.field("iconOffset", &WaypointTarget::iconOffset);
  t.field("arrow", &WaypointTarget::arrow);
  t.field("color", &WaypointTarget::color);
  t.field("showDistance", &WaypointTarget::showDistance);
  t.field("range", &WaypointTarget::range);
}

void WaypointIndicator::describe(TypeBuilder& t) {
  t.name("WaypointIndicator");
  t.stage(Stage::Hud);
  t.field("camera", &WaypointIndicator::camera);
  t.field("player", &WaypointIndicator::player);
  t.field("edgeMargin", &WaypointIndicator::edgeMargin);
  t.field("hudAlpha", &WaypointIndicator::hudAlpha);
  t.field("fontSize", &WaypointIndicator::fontSize);
  t.field("showHud", &WaypointIndicator::showHud);
}

namespace {
TagId playerTag() {
  static const TagId t = internTag("Player");
  return t;
}
}  // namespace

void WaypointIndicator::update() {
  if (!camera.live()) {
    Camera* c = Camera::main(world());
    camera = Ref<Camera>(c ? c : Camera::current(world()));
  }
  if (!player.live())
    world().forEachWithTag(playerTag(), [&](Object& o) {
      if (!player.live()) player = o.ref();
    });
}

void WaypointIndicator::OnCameraChange() {
  if (const BattleScreens* screens = world().findObjectOfType<BattleScreens>())
    if (Object* active = screens->activeCameraObject())
      if (Camera* c = active->getComponent<Camera>()) camera = Ref<Camera>(c);
}

Camera* WaypointIndicator::drawingCamera() const {
  Camera* c = camera.get();
  return c && c->isActiveAndEnabled() ? c : Camera::current(world());
}

void WaypointIndicator::onGui() {
  if (!showHud) return;
  const Camera* cam = drawingCamera();
  if (!cam) return;
  Gui& gui = engine().gui();
  labelStyle_ = gui.skin().label;
  // The distance grows with the HUD scale and with screens taller than the 720 lines the
  // HUD is drawn for, as the marks and the retained HUD do.
  labelScale_ = hudScale(engine()) * std::max(1.0f, static_cast<float>(gui.screenHeight()) / 720.0f);
  labelStyle_.fontSize =
      labelScale_ == 1.0f ? fontSize : static_cast<int>(std::lround(static_cast<float>(fontSize) * labelScale_));
  labelStyle_.alignment = TextAnchor::MiddleCenter;
  labelStyle_.wordWrap = false;
  const Object* from = player.get();
  const Vec3 origin = from ? from->position() : cam->object().position();
  RenderList<WaypointTarget>::of(world()).forEach([&](const WaypointTarget& t) {
    if (&t.object() != from) mark(gui, *cam, t, origin);
  });
}

void WaypointIndicator::mark(Gui& gui, const Camera& cam, const WaypointTarget& target, Vec3 from) {
  const Vec3 at = target.object().position();
  const float metres = distance(at, from);
  if (target.range > 0 && metres > target.range) return;
  gui.setColor({target.color.r, target.color.g, target.color.b, target.color.a * hudAlpha});
  const float w = static_cast<float>(gui.screenWidth()), h = static_cast<float>(gui.screenHeight());
  const Vec3 s = cam.worldToScreenPoint(at);
  const float k = hudScale(engine());
  if (s.z > 0 && s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h) {
    if (!target.icon) return;
    const Vec2 c = Vec2{s.x, h - s.y} + target.iconOffset;
    gui.drawTexture(textureAround(c, *target.icon, k), target.icon);
    if (target.showDistance)
      distanceLabel(gui, c + Vec2{0, static_cast<float>(half(target.icon->height)) * k + 9}, metres);
    return;
  }
  if (!target.arrow) return;
  // The way to turn: the object's direction across the view, in GUI axes (y down). The
  // same for objects behind the camera, where a projection would point the wrong way.
  const Vec3 local = cam.object().inverseTransformDirection(at - cam.object().position());
  Vec2 way{local.x, -local.y};
  if (way.length() < 1e-4f) way = {0, 1};  // dead ahead or dead astern: point down
  way = way.normalized();
  const Vec2 centre{w / 2, h / 2};
  const float reachX = std::max(w / 2 - edgeMargin, 1.0f), reachY = std::max(h / 2 - edgeMargin, 1.0f);
  const float scale = std::min(std::fabs(way.x) > 1e-6f ? reachX / std::fabs(way.x) : 1e9f,
                               std::fabs(way.y) > 1e-6f ? reachY / std::fabs(way.y) : 1e9f);
  const Vec2 tip = centre + way * scale;
  const GuiMatrix before = gui.matrix();
  gui.rotateAroundPivot(std::atan2(way.y, way.x) * kRadToDeg, tip);
  gui.drawTexture(textureAround(tip, *target.arrow, k), target.arrow);
  gui.setMatrix(before);
  // The icon and the distance sit inward of the arrow, upright.
  const Vec2 inner = tip - way * (static_cast<float>(half(target.arrow->width)) * k + 16);
  if (target.icon) gui.drawTexture(textureAround(inner, *target.icon, k), target.icon);
  // Text is wider than tall: further in when the arrow points sideways.
  if (target.showDistance) distanceLabel(gui, inner - way * (30 + 14 * std::fabs(way.x)), metres);
}

void WaypointIndicator::distanceLabel(Gui& gui, Vec2 centre, float metres) {
  const std::string text = std::to_string(static_cast<long long>(std::floor(metres))) + " m";
  // A dark copy a pixel down and right keeps the text readable over sand and cloud.
  const Color c = gui.color();
  gui.setColor({0, 0, 0, c.a * 0.8f});
  const float halfW = 40 * labelScale_, halfH = 10 * labelScale_;
  gui.label({centre.x - (halfW - 1), centre.y - (halfH - 1), 2 * halfW, 2 * halfH}, text, labelStyle_);
  gui.setColor(c);
  gui.label({centre.x - halfW, centre.y - halfH, 2 * halfW, 2 * halfH}, text, labelStyle_);
}

}  // namespace wf
