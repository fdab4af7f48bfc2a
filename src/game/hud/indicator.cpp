/*
 * Draws the crosshair and the target markers of a jet's HUD. Each update settles the view mode,
 * and the GUI pass reads it to pick a crosshair before it walks the tagged objects. A marker has
 * to pass two filters: the jet's own cone and range in DrawNavEnemy, then the drawing camera's
 * cone in DrawTargetLockon, which also projects it to the screen.
 */
#include "hud/indicator.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "flight/flight_system.hpp"
#include "hud/hud_draw.hpp"

namespace wf {

void Indicator::describe(TypeBuilder& t) {
  t.name("Indicator");
  t.stage(Stage::Hud);
  t.field("targetTags", &Indicator::targetTags);
  t.field("markerTextures", &Indicator::markerTextures);
  t.field("thirdPersonCrosshair", &Indicator::thirdPersonCrosshair);
  t.field("cockpitCrosshair", &Indicator::cockpitCrosshair);
  t.field("thirdPersonCrosshairOffset", &Indicator::thirdPersonCrosshairOffset);
  t.field("cockpitCrosshairOffset", &Indicator::cockpitCrosshairOffset);
  t.field("markerRange", &Indicator::markerRange);
  t.field("hudAlpha", &Indicator::hudAlpha);
  t.field("mountedCameras", &Indicator::mountedCameras);
  t.field("cockpitCameraIndex", &Indicator::cockpitCameraIndex);
  t.field("showHud", &Indicator::showHud);
  t.field("viewMode", &Indicator::viewMode);
  t.state("flight", &Indicator::flight);
  t.field("viewCamera", &Indicator::viewCamera);
}

void Indicator::onCreate() {
  // A list filled in beforehand is kept as it is. The search runs only for an empty one, so the
  // order found decides which camera cockpitCameraIndex means.
  if (mountedCameras.empty()) {
    // Every camera on an active object below the jet (the jet's own object excluded).
    std::vector<Camera*> found;
    for (auto& child : object().children())
      if (child->activeInHierarchy()) child->getComponentsInChildren<Camera>(found);
    for (Camera* c : found) mountedCameras.push_back(Ref<Camera>(c));
  }
  flight = Ref<FlightSystem>(getComponent<FlightSystem>());
}

void Indicator::update() {
  Camera::follow(viewCamera, world());
  viewMode = ViewMode::Third;
  // The sign is tested before the cast, since -1 as size_t would be a huge number. An index
  // outside the list, or a camera that is gone or off, leaves the chase view chosen above.
  if (cockpitCameraIndex >= 0 && static_cast<size_t>(cockpitCameraIndex) < mountedCameras.size())
    if (Camera* cockpit = mountedCameras[static_cast<size_t>(cockpitCameraIndex)].get(); cockpit && cockpit->enabled())
      viewMode = ViewMode::Cockpit;
}

void Indicator::onGui() {
  if (!showHud) return;
  Gui& gui = engine().gui();
  gui.setColor({1, 1, 1, hudAlpha});
  switch (viewMode) {
    case ViewMode::Third:
      DrawCrosshair(gui, thirdPersonCrosshair, thirdPersonCrosshairOffset);
      break;
    case ViewMode::Cockpit:
      DrawCrosshair(gui, cockpitCrosshair, cockpitCrosshairOffset);
      break;
    // A mode without a crosshair leaves here, so it gets no markers either.
    default:
      return;
  }
  DrawNavEnemy();
}

void Indicator::DrawCrosshair(Gui& gui, const Texture* crosshair, Vec2 offset) {
  if (!crosshair) return;
  Vec2 centre{static_cast<float>(half(gui.screenWidth())), static_cast<float>(half(gui.screenHeight()))};
  gui.drawTexture(textureAround(centre + offset, *crosshair, hudScale(engine())), crosshair);
}

void Indicator::DrawNavEnemy() {
  const Object& jet = object();
  const Vec3 p = jet.position(), forward = jet.forward();
  // The position of a tag in this list doubles as the index of its marker texture, so the two
  // lists must keep the same order.
  const auto& ids = tagIds_.of(targetTags);
  for (size_t a = 0; a < ids.size(); ++a)
    world().forEachWithTag(ids[a], [&](const Object& o) {
      const Vec3 to = o.position() - p;
      // The dot product of unit vectors is a cosine: 0.7 admits objects up to about 45 degrees off
      // the nose.
      if (dot(to.normalized(), forward) >= 0.7f && to.length() < markerRange) DrawTargetLockon(o, static_cast<int>(a));
    });
}

void Indicator::DrawTargetLockon(const Object& target, int index) {
  const Camera* cam = viewCamera.get();
  if (!cam) return;
  const Object& eye = cam->object();
  // A cosine of 0.5 is a 60 degree half-angle about the camera's axis. This also keeps objects
  // behind the camera away from the projection below.
  if (dot((target.position() - eye.position()).normalized(), eye.forward()) <= 0.5f) return;
  if (index < 0 || static_cast<size_t>(index) >= markerTextures.size() || !markerTextures[static_cast<size_t>(index)])
    return;
  const Texture& marker = *markerTextures[static_cast<size_t>(index)];
  Gui& gui = engine().gui();
  const Vec3 p = cam->worldToScreenPoint(target.position());
  // Screen points count y from the bottom and the GUI from the top: on a 720 line screen, y 500 is
  // drawn at 220.
  gui.drawTexture(textureAround({p.x, static_cast<float>(gui.screenHeight()) - p.y}, marker, hudScale(engine())),
                  &marker);
}

}  // namespace wf
