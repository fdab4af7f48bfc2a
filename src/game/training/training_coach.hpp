#pragma once
// The training flight (scene 4, the main menu's TRAINING): four steps a newcomer takes
// before level 1, each named with the keys, buttons and touches the player has bound
// now, each waiting until it is done. Fly through the three rings in turn; follow the
// marker, close behind it, for `followSeconds`; shoot a slow target drone down with the
// gun; change to missiles, let the seeker lock the second drone and fire one. A drone
// brought down the other way comes back to be done again. Then "You're ready for level
// 1", with buttons to level 1 and the menu. The coach moves the marker and steers the
// drones (which are plain "Enemy" objects the jet's weapons aim at) and draws its
// instructions in the GUI.
#include <string>
#include <vector>

#include "core/vec3.hpp"
#include "engine/data/enum_names.hpp"
#include "engine/gui/skin.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class PlayerController;

enum class TrainingStep : int32_t { Rings = 0, Follow = 1, Gun = 2, Missile = 3, Done = 4 };
template <>
struct EnumNames<TrainingStep> {
  static constexpr const char* names[] = {"Rings", "Follow", "Gun", "Missile", "Done"};
};

class TrainingCoach : public Component {
 public:
  /// The rings, in the order they are flown; only the next one shows.
  std::vector<Ref<Object>> rings;
  /// Nearer than this to a ring's centre is through it.
  float ringRadius = 24;
  /// The marker to follow, and the round it flies (it goes on from point to point).
  Ref<Object> marker;
  std::vector<Vec3> markerRoute;
  float markerSpeed = 88;
  /// Behind the marker and nearer than this counts as following it.
  float followDistance = 220;
  float followSeconds = 5;
  /// The target drone, where it is put, and the round it flies.
  Ref<Object> droneTemplate;
  std::vector<Vec3> droneRoute;
  /// The weapon rack's index of the gun and of the missile pod on the training jet.
  int gunWeapon = 0;
  int missileWeapon = 1;
  int menuScene = 1;
  int battleScene = 2;
  int fontSize = 22;

  static void describe(TypeBuilder& t);
  void start() override;
  void update() override;
  void onGui() override;

  TrainingStep step() const { return step_; }
  int ringsPassed() const { return ringsPassed_; }
  /// Where the step wants the jet now (the next ring, the marker, the drone); the
  /// training's own pilot flies there.
  Object* goal() const;
  /// The instructions of the step now, with the player's own bindings.
  std::string instructions() const;

  /// The end's buttons.
  void LevelOne();
  void Menu();

 private:
  PlayerController* player() const;
  void show(int ring);
  void spawnDrone();
  void steerDrone(float dt);
  void moveMarker(float dt);
  int missileAmmo() const;

  TrainingStep step_ = TrainingStep::Rings;
  int ringsPassed_ = 0;
  float followed_ = 0;
  int markerLeg_ = 0, droneLeg_ = 0;
  Ref<Object> drone_;
  int missilesAtSpawn_ = 0;
  int missilesSeen_ = 0;
  bool redo_ = false;  // the drone came down the other way
  GuiStyle style_;
};

}  // namespace wf
