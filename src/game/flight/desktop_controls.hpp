#pragma once
// Keys, gamepad buttons and the mouse on the player's jet: the "Fire", "Boost", "Weapon"
// and "Camera" actions call the same controller operations as the battle's on-screen
// buttons (in a battle those buttons carry the keys themselves, as hotkeys, so these
// controls leave the actions to them); "ThrottleUp" / "ThrottleDown" move the throttle
// the throttle band sets. The steering keys fly the jet in the controller's keyboard
// scheme, by the player's keyboard flying setting: straight in (as a stick held hard
// over), or eased in and turning at a set pace with the auto-level assist
// (desktop_flight.hpp). Mouse flying either steers toward the pointer wherever it is
// (the flight model's target steering), or, once a click has captured the mouse, moves
// an aim reticle the nose follows; Esc, a pause or a screen over the battle lets go, and
// nothing flying in the player's place is ever overridden. A steering key or a captured
// mouse picks the keyboard scheme, moving the stick the joystick scheme, a finger put
// down on the steering pad (not on a button over it) the pad.
#include <string>
#include <vector>

#include "engine/scene/object.hpp"
#include "engine/scene/tag_list.hpp"
#include "flight/desktop_flight.hpp"

namespace wf {

class PlayerController;
class FlightSystem;

class DesktopControls : public Component {
 public:
  /// Let the keys, the axes and the pad choose the steering scheme.
  bool switchSchemes = true;
  /// How far the keys move the throttle in a second (0..1 is the whole band).
  float throttleRate = 0.6f;
  /// How far ahead of the jet the mouse picks the point to steer for (world units).
  float mouseAimDistance = 300;
  /// What the auto-level assist's ground guard counts as ground.
  std::vector<std::string> groundTags{"Scene", "Airport"};

  static void describe(TypeBuilder& t);
  void start() override;
  void update() override;

  /// The keyboard scheme's steering, called by the controller in its frame update.
  void Steer(PlayerController& pc, FlightSystem& f);

  /// The steering keys held now (x right, y nose down; -1, 0 or 1 each).
  Vec2 heldKeys() const;
  /// The aim reticle is up (the mouse captured for flying); its world direction.
  bool aiming() const { return aiming_; }
  Vec3 aimDirection() const { return reticle_.direction(); }
  /// The eased keys (-1..1), as they reach the jet.
  Vec2 easedKeys() const { return {rampX_.value(), rampY_.value()}; }

  DesktopFlightTuning tuning;

 private:
  void steerByMouse(PlayerController& pc);
  void aimByMouse(PlayerController& pc);
  bool mayTakeTheJet(const PlayerController& pc) const;
  /// The ground or the sea lies along the velocity within the ground guard's time.
  bool groundAhead();

  Ref<PlayerController> controller;
  Ref<FlightSystem> flight;
  bool mouseSteering = false;
  bool aiming_ = false;
  AimReticle reticle_;
  KeyRamp rampX_, rampY_;
  float pitchHeld_ = 0;
  TagIdList groundTagIds_;  // seconds the present pitch key has been held
};

}  // namespace wf
