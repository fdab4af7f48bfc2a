#include "flight/flight_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_components.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/settings.hpp"
#include "engine/time/time.hpp"
#include "flight/battle_links.hpp"

namespace wf {

void FlightView::describe(TypeBuilder& t) {
  t.name("FlightView");
  t.stage(Stage::Camera);
  t.field("target", &FlightView::target);
  t.field("cameras", &FlightView::cameras);
  t.field("followRate", &FlightView::followRate);
  t.field("offsetSmoothing", &FlightView::offsetSmoothing);
  t.state("currentCamera", &FlightView::currentCamera);
  t.field("chaseOffset", &FlightView::chaseOffset);
  t.state("offsetDirection", &FlightView::offsetDirection);
  t.field("rollFollowRate", &FlightView::rollFollowRate);
  t.state("rolledUp", &FlightView::rolledUp);
  t.field("lookAround", &FlightView::lookAround);
}

namespace {
void setListener(Object& o, bool on) {
  if (auto* l = o.getComponent<AudioListener>()) l->setEnabled(on);
}
}  // namespace

void FlightView::onCreate() { AddCamera(&object()); }

void FlightView::start() {
  if (!target)
    if (auto* jet = world().findObjectOfType<PlayerJet>())
      target = Ref<Object>(&dynamic_cast<Component&>(*jet).object());
}

void FlightView::AddCamera(Object* cameraObject) { cameras.push_back(Ref<Object>(cameraObject)); }

void FlightView::SwitchCameras() {
  currentCamera += 1;
  if (currentCamera >= static_cast<int>(cameras.size())) currentCamera = 0;
  for (auto& entry : cameras) {
    if (!entry) continue;
    if (auto* cam = entry->getComponent<Camera>()) cam->setEnabled(false);
    setListener(*entry, false);
  }
  if (currentCamera < static_cast<int>(cameras.size()))
    if (Object* active = cameras[static_cast<size_t>(currentCamera)].get()) {
      if (auto* cam = active->getComponent<Camera>()) cam->setEnabled(true);
      if (auto* screens = world().findObjectOfType<BattleScreens>()) screens->setActiveCamera(active);
      setListener(*active, true);
    }
}

void FlightView::fixedUpdate() {
  Object* jet = target.get();
  if (!jet) return;
  const float h = engine().time().deltaTime();
  Object& rig = object();
  const Vec3 p = jet->position(), f = jet->forward(), u = jet->up();
  Vec3 c = rig.position();
  // A right stick looks around the jet: the place behind it swings round (up to
  // lookAround degrees across, and up or down) and the view turns to the jet itself.
  const Input& in = engine().input();
  const float lookH = in.axis("LookHorizontal"), lookV = in.axis("LookVertical");
  const float looking = std::min(1.0f, std::fabs(lookH) + std::fabs(lookV));
  Vec3 behind = u * chaseOffset.y - f;
  if (looking > 0)
    behind = Quat::angleAxis(lookH * lookAround.x, u) * (Quat::angleAxis(lookV * lookAround.y, jet->right()) * behind);
  // The view's up is the world's, or with the player's camera roll the jet's, followed
  // smoothly (never through a zero vector: a jet upside down turns it round the side).
  Vec3 viewUp = Vec3::up();
  if (readSetting(engine().prefs(), Setting::CameraRoll) == 1) {
    const Vec3 next = lerp(rolledUp, u, h * rollFollowRate);
    if (next.sqrLength() > 1e-4f) rolledUp = next.normalized();
    viewUp = rolledUp;
  } else {
    rolledUp = Vec3::up();
  }
  // Look first, from where the rig stood before this step's move.
  rig.setRotation(Quat::lookRotation(p + f * (chaseOffset.x * (1 - looking)) - c, viewUp));
  offsetDirection = lerp(offsetDirection, behind, h * offsetSmoothing);
  const Vec3 desired = p + offsetDirection * chaseOffset.z;
  const float d = (desired - c).length();
  c = lerp(c, desired, h * d * followRate);
  rig.setPosition(c);
}

void FlightView::update() {
  // Fallback: if no entry has its camera on, the rig's own camera comes back on.
  for (auto& entry : cameras) {
    if (!entry) continue;
    if (auto* cam = entry->getComponent<Camera>(); cam && cam->enabled()) return;
  }
  if (auto* cam = getComponent<Camera>()) cam->setEnabled(true);
  setListener(object(), true);
}

}  // namespace wf
