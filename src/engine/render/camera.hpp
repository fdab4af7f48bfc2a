#pragma once
// A camera on a scene object: it looks along the object's forward axis (+z) with the
// object's up. Switching the component on and off switches the camera; all enabled
// cameras render in `depth` order, the highest last (on top).
//
// Screen points are pixels with the origin at the bottom left; the screen size is the
// engine input's screenWidth/screenHeight (the window sets it, the sim uses 1280x720).
#include "core/vec3.hpp"
#include "engine/data/enum_names.hpp"
#include "engine/render/mat4.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class World;
enum class CameraClear { Sky, DepthOnly };
template <>
struct EnumNames<CameraClear> {
  static constexpr const char* names[] = {"Sky", "DepthOnly"};
};

/// A ray from a screen point into the scene.
struct ScreenRay {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

class Camera : public RenderListed<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 4000.0f;
  float depth = 0.0f;
  /// Sky: draws the sky first (a full view); DepthOnly: draws over the cameras before it.
  CameraClear clearFlags = CameraClear::Sky;

  static void describe(TypeBuilder& t);

  // ---- projection --------------------------------------------------------------------
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  /// x, y in pixels (origin bottom-left); z the distance along the view axis, negative
  /// for points behind the camera.
  Vec3 worldToScreenPoint(Vec3 world) const;
  /// x, y in 0..1 across the view (origin bottom-left); z as above.
  Vec3 worldToViewportPoint(Vec3 world) const;
  /// The world point at screen (x, y) and distance z along the view axis.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  /// The ray from the camera through a screen point (its z is ignored).
  ScreenRay screenPointToRay(Vec3 screen) const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  // ---- which camera ------------------------------------------------------------------
  /// The enabled camera tagged "MainCamera", else the first enabled camera; or nullptr.
  static Camera* main(World& world);
  /// The camera rendering `world` now (the last one drawn in the window); in the sim,
  /// where nothing is drawn, the main camera. nullptr when no camera is on.
  static Camera* current(World& world);
  /// Set by the renderer while and after it draws a world with a camera.
  static void setCurrent(World& world, Camera* camera);
  /// Keeps a view camera (a HUD's, a sight's) on the camera drawing now: when `held` is
  /// empty it takes the main camera (or, without one, the current); then the current
  /// camera if there is one and it differs.
  static void follow(Ref<Camera>& held, World& world);
};

}  // namespace wf
