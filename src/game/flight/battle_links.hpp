#pragma once
// What the flight cameras and camera effects need of the battle around them. The
// mission implements both (UIManager the battle screens, PlayerManager the player's
// jet); flight finds the scene's single component implementing each, so flight never
// needs the mission's headers.

namespace wf {

class Object;

/// The battle screens, as the flight cameras see them.
class BattleScreens {
 public:
  virtual ~BattleScreens() = default;
  /// The flight cameras switched: the object of the camera that is on now.
  virtual void setActiveCamera(Object* camera) = 0;
  /// The object of the flight camera that is on now, as last written (nullptr when none).
  virtual Object* activeCameraObject() const = 0;
  /// The reloading notice (nullptr when there is none); the camera shake holds still
  /// while it shows.
  virtual Object* reloadIndicatorObject() const = 0;
};

/// Carried by the player's jet: the chase camera follows the object carrying it.
class PlayerJet {
 public:
  virtual ~PlayerJet() = default;
};

/// Carried by whatever flies the player's jet in the player's place (the autopilot, the
/// novice): while one is in the scene the mouse leaves the jet alone.
class FlyingForThePlayer {
 public:
  virtual ~FlyingForThePlayer() = default;
};

}  // namespace wf
