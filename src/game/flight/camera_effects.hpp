#pragma once
// Camera effects: the main battle camera shakes and zooms while the player fires, and
// cameras mounted on a jet lean and bob with it. AddForce gives a body one push at start.
#include "engine/scene/object.hpp"

namespace wf {

class BattleScreens;

class ShakeThisCamera : public Component {
 public:
  Ref<Object> shakeTarget;
  /// The battle screens (the mission's UIManager): is their reloading notice up?
  Ref<BattleScreens> uiManager;
  bool shaking = false;
  float shakeAmount = 0.7f;

  static void describe(TypeBuilder& t);
  void onCreate() override;
  void onEnable() override;
  void fixedUpdate() override;

 private:
  Vec3 restPosition;
  float ZoomFieldofView = 50;
  float SmoothingFactor = 5;
};

class CameraSway : public Component {
 public:
  float swayRate = 10;

  static void describe(TypeBuilder& t);
  void onCreate() override;
  void fixedUpdate() override;

 private:
  float swayFrequency = 0;
  Vec3 restPosition;
  // "Zero" rotations, as the fields start before creation fills them in.
  Quat restRotation{0, 0, 0, 0};
  Vec3 parentMotion;
  Vec3 lastParentPosition;
  Vec3 parentTurn;
  Quat lastParentRotation{0, 0, 0, 0};
};

class AddForce : public Component {
 public:
  Vec3 force;
  bool randomForce = false;
  Vec3 torque;
  bool randomTorque = false;

  static void describe(TypeBuilder& t);
  void start() override;
};

}  // namespace wf
