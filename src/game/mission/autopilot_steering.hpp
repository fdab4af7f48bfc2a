#pragma once
// How the autopilot holds the stick: the "Horizontal" and "Vertical" axes that turn the
// jet's nose toward a direction, the way a pilot flies it in the joystick scheme. It
// banks so the direction lies above the canopy (or below it, when pushing the nose down
// saves a long roll) and pulls toward it, and levels the wings when the nose is on it.
// The jet answers the stick slowly (its roll and pitch commands close on the stick's
// value at the frame time's rate), so both axes brake on the command already built up.
#include "core/vec2.hpp"
#include "core/vec3.hpp"

namespace wf {

class FlightSystem;

class StickSteering {
 public:
  /// The axes (x "Horizontal", y "Vertical", each in -1..1, y positive noses down as
  /// the uninverted stick does) that turn `flight`'s jet toward the world `direction`.
  /// `sensitivity` is the player controller's, `physicsStep` the length of a step. With
  /// `levelWings` the wings come level once the nose is on the direction; without, the
  /// nose stays on it more tightly (a gun run). `turning` is how fast the direction
  /// itself turns (its change per second, a target crossing the sky): the nose is kept
  /// turning with it instead of lagging behind.
  Vec2 toward(const FlightSystem& flight, Vec3 direction, float sensitivity, float physicsStep, bool levelWings = true,
              Vec3 turning = {});

  /// The direction is being reached with the nose pushed down (it lies below the canopy).
  bool pushing() const { return pushing_; }

 private:
  /// Near the nose: the stick whose held response keeps the nose nearest the direction.
  Vec2 tryNear(const FlightSystem& flight, Vec3 direction, float sensitivity, float physicsStep, bool levelWings,
               Vec3 turning) const;

  bool pushing_ = false;
  bool trying_ = false;
  Vec2 last_;
  float rollingRight_ = 1;  // +1 or -1: the sense of the last roll asked for
};

}  // namespace wf
