/*
 * Two camera effects work in fixed steps and one start-up push acts on a rigid body.
 * ShakeThisCamera jitters its target and eases the field of view between a firing and a normal
 * value. CameraSway compares its parent's pose with the one stored in the step before, and turns
 * the difference, plus a wobble that quickens with speed, into an offset from the pose held at
 * creation. AddForce acts once, in start, and does nothing without a body.
 */
#include "flight/camera_effects.hpp"

#include <cmath>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "flight/battle_links.hpp"

namespace wf {

void ShakeThisCamera::describe(TypeBuilder& t) {
  t.name("ShakeThisCamera");
  t.stage(Stage::Camera);
  t.field("shakeTarget", &ShakeThisCamera::shakeTarget);
  t.field("uiManager", &ShakeThisCamera::uiManager);
  t.field("shaking", &ShakeThisCamera::shaking);
  t.field("shakeAmount", &ShakeThisCamera::shakeAmount);
  t.state("restPosition", &ShakeThisCamera::restPosition);
  t.state("ZoomFieldofView", &ShakeThisCamera::ZoomFieldofView);
  t.state("SmoothingFactor", &ShakeThisCamera::SmoothingFactor);
}

void CameraSway::describe(TypeBuilder& t) {
  t.name("CameraSway");
  t.stage(Stage::Camera);
  t.field("swayRate", &CameraSway::swayRate);
  t.state("swayFrequency", &CameraSway::swayFrequency);
  t.state("restPosition", &CameraSway::restPosition);
  t.state("restRotation", &CameraSway::restRotation);
  t.state("parentMotion", &CameraSway::parentMotion);
  t.state("lastParentPosition", &CameraSway::lastParentPosition);
  t.state("parentTurn", &CameraSway::parentTurn);
  t.state("lastParentRotation", &CameraSway::lastParentRotation);
}

void AddForce::describe(TypeBuilder& t) {
  t.name("AddForce");
  t.field("force", &AddForce::force);
  t.field("randomForce", &AddForce::randomForce);
  t.field("torque", &AddForce::torque);
  t.field("randomTorque", &AddForce::randomTorque);
}

// ---- ShakeThisCamera -------------------------------------------------------------------

void ShakeThisCamera::onCreate() {
  // Shakes its own object when the data names no other target.
  if (!shakeTarget) shakeTarget = Ref<Object>(&object());
}

void ShakeThisCamera::onEnable() {
  if (shakeTarget) restPosition = shakeTarget->localPosition();
}

void ShakeThisCamera::fixedUpdate() {
  Engine& e = engine();
  const float h = e.time().deltaTime();
  bool reloadShowing = false;
  if (uiManager)
    if (Object* indicator = uiManager->reloadIndicatorObject()) reloadShowing = indicator->activeInHierarchy();
  float targetFov = 63.5f;
  // Slow motion or a pause stops the shake as well as the reloading notice does; the view then
  // eases back to the normal width.
  if (shaking && e.time().timeScale() >= 1.0f && !reloadShowing) {
    if (Object* t = shakeTarget.get()) {
      restPosition = t->localPosition();
      const Vec3 r = e.random().insideUnitSphere();
      // The step scales the offset: at 0.02 s and a shakeAmount of 0.7 the target moves at most
      // 0.014 units.
      t->setLocalPosition(lerp(t->localPosition(), restPosition + r * shakeAmount, clamp(h, 0.0f, 1.0f)));
    }
    // The zoom follows the firing state even when there is no target to shake.
    targetFov = ZoomFieldofView;
  }
  // Closes a share of the gap each step: at 0.02 s and a factor of 5 that is a tenth, so 63.5
  // heading for 50 goes to 62.15 first.
  if (Camera* cam = getComponent<Camera>()) cam->fieldOfView = lerp(cam->fieldOfView, targetFov, h * SmoothingFactor);
}

// ---- CameraSway ------------------------------------------------------------------------

void CameraSway::onCreate() {
  // The pose that later steps add their offsets to, so the bob does not pile up from step to step.
  restPosition = object().localPosition();
  restRotation = object().localRotation();
}

void CameraSway::fixedUpdate() {
  Object* parent = object().parent();
  if (!parent) return;
  Engine& e = engine();
  const float h = e.time().deltaTime();
  const float t = static_cast<float>(e.time().now());
  // The wobble uses the frequency of the previous step.
  const float c = std::cos(t * swayFrequency), s = std::sin(t * swayFrequency);
  // The clamp keeps a sudden jump of the parent from flinging the camera: at a swayRate of 10 and
  // a 0.02 s step the bob stays within 0.2 units.
  parentMotion = clampLength(parent->position() - lastParentPosition, 1.0f);
  const Vec3 now = parent->localRotation().eulerAngles();
  const Vec3 before = lastParentRotation.eulerAngles();
  parentTurn = now - before;
  // At 200 units a second the wobble runs at 10 radians a second. Without a body the frequency
  // keeps its last value.
  if (auto* rb = parent->getComponent<Rigidbody>()) swayFrequency = 0.05f * rb->velocity().length();
  Object& self = object();
  self.setLocalPosition(restPosition + Vec3{c * swayRate * h * h, swayRate * parentMotion.y * h, s * swayRate * h * h});
  const Vec3 rest = restRotation.eulerAngles();
  const Quat wanted = Quat::euler(rest.x + parentTurn.x + c * h, rest.y + parentTurn.y, rest.z + parentTurn.z + s * h);
  self.setLocalRotation(lerp(self.localRotation(), wanted, h * swayRate));
  // Stored last: any earlier and the differences above would come out as zero.
  lastParentPosition = parent->position();
  lastParentRotation = parent->localRotation();
}

// ---- AddForce --------------------------------------------------------------------------

void AddForce::start() {
  auto* rb = getComponent<Rigidbody>();
  if (!rb) return;
  Random& random = engine().random();
  // Each component is drawn from the span its own size sets, so 10 gives a value between -10 and
  // 10, and the result overwrites the field.
  auto randomise = [&](Vec3& v) { v = {random.range(-v.x, v.x), random.range(-v.y, v.y), random.range(-v.z, v.z)}; };
  if (randomForce) randomise(force);
  rb->addForce(force, ForceMode::Force);
  if (randomTorque) randomise(torque);
  rb->addTorque(torque, ForceMode::Force);
}

}  // namespace wf
