#pragma once
// The jet's head-up display: a crosshair that depends on the view (chase or cockpit)
// and a marker over every object of the target tags that lies ahead of the jet and in
// range, projected through the camera that is drawing. It also owns the list of cameras
// mounted on the jet, which the player's jet hands to the flight cameras.
#include <string>
#include <vector>

#include "core/vec2.hpp"
#include "engine/data/enum_names.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/tag_list.hpp"

namespace wf {

class Camera;
class FlightSystem;
class Gui;
struct Texture;

/// Which view the HUD draws for. `None` is never chosen by the indicator itself.
enum class ViewMode : int32_t { Third = 0, Cockpit = 1, None = 2 };
template <>
struct EnumNames<ViewMode> {
  static constexpr const char* names[] = {"Third", "Cockpit", "None"};
};

class Indicator : public Component {
 public:
  /// Tags of the objects to mark, and one marker texture per tag, same order.
  TagNames targetTags;
  std::vector<Texture*> markerTextures;
  Texture* thirdPersonCrosshair = nullptr;
  Texture* cockpitCrosshair = nullptr;
  /// Pixel offsets of the crosshairs from the centred place (GUI pixels, y down).
  Vec2 thirdPersonCrosshairOffset;
  Vec2 cockpitCrosshairOffset;
  /// Objects at this distance from the jet or farther are not marked.
  float markerRange = 800;
  float hudAlpha = 0.7f;
  /// Cameras mounted on the jet; filled from the jet's descendants when left empty.
  std::vector<Ref<Camera>> mountedCameras;
  int cockpitCameraIndex = 0;
  bool showHud = true;
  /// Recomputed every frame from which camera is on.
  ViewMode viewMode = ViewMode::Third;
  /// The camera marked objects are projected through; chosen every frame.
  Ref<Camera> viewCamera;

  static void describe(TypeBuilder& t);

  void onCreate() override;
  void update() override;
  void onGui() override;

  /// Marks every object of the target tags that lies within 0.7 of the nose and closer
  /// than markerRange.
  void DrawNavEnemy();
  /// Draws marker `index` centred on the target, if it is inside the view camera's cone.
  void DrawTargetLockon(const Object& target, int index);

  /// The jet's flight model, found when the component is created.
  FlightSystem* flightSystem() const { return flight.get(); }

 protected:
  /// The crosshair texture drawn unscaled at the screen's centre plus `offset`.
  void DrawCrosshair(Gui& gui, const Texture* crosshair, Vec2 offset);

  Ref<FlightSystem> flight;

 private:
  TagIdList tagIds_;
};

}  // namespace wf
