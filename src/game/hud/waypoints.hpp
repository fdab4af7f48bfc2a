#pragma once
// On-screen waypoint markers. A WaypointTarget on an object asks to be marked while it
// is active and enabled (an enemy jet, the open checkpoint); the scene's WaypointIndicator
// draws every one of them through the camera it holds: on screen an icon beside the
// object with its distance, off screen an arrow at the screen's edge pointing the way,
// with the icon and distance beside it.
//
// The camera: the main camera until something binds another; while the bound camera is
// switched off the camera drawing now stands in for it, so the marks never come from a
// view the player does not see. OnCameraChange re-binds it to the battle's active flight
// camera (the battle screens call it when the player changes the view).
#include "core/color.hpp"
#include "core/vec2.hpp"
#include "engine/gui/skin.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class Camera;
class Gui;
struct Texture;

class WaypointTarget : public RenderListed<WaypointTarget> {
 public:
  /// Drawn while the object is on screen, centred iconOffset pixels from it (none: no mark).
  Texture* icon = nullptr;
  Vec2 iconOffset;
  /// Drawn at the screen's edge while the object is off screen, turned toward it; the
  /// texture points right (none: no mark off screen).
  Texture* arrow = nullptr;
  Color color = Color::white();
  bool showDistance = true;
  /// Farther than this from the player, no mark; 0 for any distance.
  float range = 0;

  static void describe(TypeBuilder& t);
};

class WaypointIndicator : public Component {
 public:
  /// The camera the marks are projected with.
  Ref<Camera> camera;
  /// Distances are measured from it; the object tagged "Player" when empty.
  Ref<Object> player;
  /// Arrows keep this many pixels from the screen's edges.
  float edgeMargin = 40;
  float hudAlpha = 0.9f;
  int fontSize = 13;
  bool showHud = true;

  static void describe(TypeBuilder& t);

  void update() override;
  void onGui() override;

  /// The camera-change hook: if the scene has battle screens, their active camera object
  /// is present and it carries a camera, the marks are projected with that camera;
  /// otherwise nothing changes.
  void OnCameraChange();

  /// The camera the marks are drawn with this frame (see above), or nullptr.
  Camera* drawingCamera() const;

 private:
  void mark(Gui& gui, const Camera& cam, const WaypointTarget& target, Vec3 from);
  void distanceLabel(Gui& gui, Vec2 centre, float metres);
  float labelScale_ = 1;  // the distance label's, this GUI pass
  GuiStyle labelStyle_;
};

}  // namespace wf
