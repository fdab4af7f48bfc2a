#pragma once
// Camera effects: the main battle camera shakes and zooms while the player fires, and
// cameras mounted on a jet lean and bob with it. AddForce gives a body one push at start.
#include "mission/ui_manager.hpp"
#include "engine/data/type_builder.hpp"

namespace wf {


class ShakeThisCamera : public Component {
 public:
  Ref<Object> shakeTarget;
  Ref<UIManager> uiManager;
  bool shaking = false;
  float shakeAmount = 0.7f;

  template <class B>
  static void describe(B& t) {
    t.name("ShakeThisCamera");
    t.field("shakeTarget", &ShakeThisCamera::shakeTarget);
    t.field("uiManager", &ShakeThisCamera::uiManager);
    t.field("shaking", &ShakeThisCamera::shaking);
    t.field("shakeAmount", &ShakeThisCamera::shakeAmount);
    t.state("restPosition", &ShakeThisCamera::restPosition);
    t.state("ZoomFieldofView", &ShakeThisCamera::ZoomFieldofView);
    t.state("SmoothingFactor", &ShakeThisCamera::SmoothingFactor);
  }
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

  template <class B>
  static void describe(B& t) {
    t.name("CameraSway");
    t.field("swayRate", &CameraSway::swayRate);
    t.state("swayFrequency", &CameraSway::swayFrequency);
    t.state("restPosition", &CameraSway::restPosition);
    t.state("restRotation", &CameraSway::restRotation);
    t.state("parentMotion", &CameraSway::parentMotion);
    t.state("lastParentPosition", &CameraSway::lastParentPosition);
    t.state("parentTurn", &CameraSway::parentTurn);
    t.state("lastParentRotation", &CameraSway::lastParentRotation);
  }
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

  template <class B>
  static void describe(B& t) {
    t.name("AddForce");
    t.field("force", &AddForce::force);
    t.field("randomForce", &AddForce::randomForce);
    t.field("torque", &AddForce::torque);
    t.field("randomTorque", &AddForce::randomTorque);
  }
  void start() override;
};

}  // namespace wf
