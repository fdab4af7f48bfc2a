#pragma once
// Small motion behaviours: spinners and the keyboard mover used in test scenes.
#include "engine/scene/object.hpp"

namespace wf {

/// Turns its object by (angleX, angleY, angleZ) degrees about the world axes every frame.
/// The rate is per frame, so it follows the frame rate.
class rotate : public Component {
 public:
  float angleX = 2, angleY = 2, angleZ = 2;

  static void describe(TypeBuilder& t);
  void update() override;
};

/// Spins its object about its own z axis at spinSpeed degrees per second while spinning.
class JustRotate : public Component {
 public:
  bool spinning = true;
  float spinSpeed = 10;

  static void describe(TypeBuilder& t);
  void update() override;
};

/// Spins its object about its own axes by spinRate degrees per second, each physics step.
class Wheel : public Component {
 public:
  Vec3 spinRate{1, 1, 1};

  static void describe(TypeBuilder& t);
  void fixedUpdate() override;
};

/// Keyboard mover for test scenes: one unit per frame per held key
/// (W +z, A +x, S -z, D -x, Q +y, E -y).
class BasicController : public Component {
 public:
  static void describe(TypeBuilder& t);
  void update() override;
};

}  // namespace wf
