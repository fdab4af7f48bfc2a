#pragma once
// The battle's camera rig. Its own object carries the chase camera that follows the
// player's jet from behind and above; it also keeps the list of cameras the player
// cycles through (the chase camera first, then the jet's mounted cameras) and keeps
// exactly one of them on. A gamepad's right stick swings the chase camera round the jet
// while it is held.
#include <vector>

#include "core/vec2.hpp"

#include "engine/scene/object.hpp"

namespace wf {

class FlightView : public Component {
 public:
  Ref<Object> target;
  std::vector<Ref<Object>> cameras;
  float followRate = 0.5f;
  float offsetSmoothing = 5;
  Vec3 chaseOffset{10, 0.5f, 10};
  /// How far the "LookHorizontal" / "LookVertical" axes (a gamepad's right stick) swing
  /// the chase camera round the jet, degrees across and up or down.
  Vec2 lookAround{160, 60};

  static void describe(TypeBuilder& t);

  void onCreate() override;
  void start() override;
  void fixedUpdate() override;
  void update() override;

  /// Appends a switchable camera object.
  void AddCamera(Object* cameraObject);
  /// Activates the next entry, wrapping after the last.
  void SwitchCameras();
  int current() const { return currentCamera; }

 private:
  int currentCamera = 0;
  Vec3 offsetDirection;
  /// With the player's "camera rolls with the jet" setting on: how fast the view's up
  /// follows the jet's (per second), and the up it has now.
  float rollFollowRate = 4;
  Vec3 rolledUp{0, 1, 0};
};

}  // namespace wf
