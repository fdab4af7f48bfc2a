/*
 * Turns a camera's pose and lens fields into matrices, projected points and rays, and picks the
 * camera a world is seen through. The point conversions share one convention: local z is depth,
 * tan(fov/2) scales y, and the aspect ratio widens x. The camera last drawn with is kept per
 * world, written by setCurrent and read by current, which falls back to main when that camera is
 * gone or disabled.
 */
#include "engine/render/camera.hpp"

#include <cmath>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/world.hpp"

namespace wf {

void Camera::describe(TypeBuilder& t) {
  t.name("Camera");
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("nearClipPlane", &Camera::nearClipPlane);
  t.field("farClipPlane", &Camera::farClipPlane);
  t.field("depth", &Camera::depth);
  t.field("clearFlags", &Camera::clearFlags);
}

namespace {
// The camera a world was last drawn with.
struct DrawingCamera {
  Ref<Camera> camera;
};
TagId mainCameraTag() {
  static const TagId t = internTag("MainCamera");
  return t;
}
}  // namespace

int Camera::pixelWidth() const {
  World* w = object().world();
  return w && w->hasEngine() ? w->engine().input().screenWidth() : 1280;
}
int Camera::pixelHeight() const {
  World* w = object().world();
  return w && w->hasEngine() ? w->engine().input().screenHeight() : 720;
}
float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::viewMatrix() const { return Mat4::view(object().position(), object().rotation()); }

Mat4 Camera::projectionMatrix() const {
  // The planes are forced into order, so equal or swapped values cannot give an empty depth range:
  // near 0.3 with far 0.1 yields a far plane of 0.3003.
  float n = std::max(nearClipPlane, 1e-4f);
  float f = std::max(farClipPlane, n * 1.001f);
  return Mat4::perspective(fieldOfView, aspect(), n, f);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec3 v = object().rotation().inverse() * (world - object().position());
  float t = std::tan(fieldOfView * 0.5f * kDegToRad);
  float z = v.z;
  // A point exactly in the camera's plane has no projection; keep it finite.
  float d = std::fabs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z;
  // With a 60 degree view, t is about 0.577, so a point 10 ahead and 5.77 up gives y = 1, the top
  // edge. Behind the camera d is negative and x and y come out mirrored, so callers must check the
  // sign of z before using them.
  float x = v.x / (d * t * aspect());
  float y = v.y / (d * t);
  return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec3 v = worldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
  float t = std::tan(fieldOfView * 0.5f * kDegToRad);
  // Undoes the viewport mapping: pixel 960 of 1280 becomes 0.5, halfway from the centre to the
  // right edge.
  float x = (s.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f) * t * aspect();
  float y = (s.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f) * t;
  Vec3 local{x * s.z, y * s.z, s.z};
  return object().position() + object().rotation() * local;
}

ScreenRay Camera::screenPointToRay(Vec3 s) const {
  // Any positive depth gives the same direction, but depth 0 would map every pixel to the camera's
  // own position and leave no ray.
  Vec3 far = screenToWorldPoint({s.x, s.y, 1.0f});
  Vec3 origin = object().position();
  return {origin, (far - origin).normalized()};
}

Camera* Camera::main(World& world) {
  // The world's list of enabled cameras says at once when there is none (headless, or
  // before the jet's cameras exist), so a launcher without one pays no search.
  if (RenderList<Camera>::of(world).entries().empty()) return nullptr;
  Camera* tagged = nullptr;
  world.forEachWithTag(mainCameraTag(), [&](Object& o) {
    // The first enabled match wins; a disabled tagged camera is passed over, so the search goes on
    // to the next one.
    if (tagged) return;
    Camera* c = o.getComponent<Camera>();
    if (c && c->isActiveAndEnabled()) tagged = c;
  });
  if (tagged) return tagged;
  return world.findObjectOfType<Camera>();
}

Camera* Camera::current(World& world) {
  Camera* r = world.local<DrawingCamera>().camera.get();
  if (r && r->isActiveAndEnabled()) return r;
  // Nothing drawn (the sim) or that camera went off: the world's main camera.
  return main(world);
}

void Camera::setCurrent(World& world, Camera* camera) { world.local<DrawingCamera>().camera = Ref<Camera>(camera); }

void Camera::follow(Ref<Camera>& held, World& world) {
  if (!held.live()) {
    Camera* cam = main(world);
    held = Ref<Camera>(cam ? cam : current(world));
  }
  // Runs even after the step above, so the drawing camera overrides the main one. With no current
  // camera, the held reference stays as it is.
  Camera* now = current(world);
  if (now && now != held.get()) held = Ref<Camera>(now);
}

}  // namespace wf
