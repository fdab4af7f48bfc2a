#pragma once
// The on-screen stick: a finger put down on it and dragged gives the "Horizontal" and
// "Vertical" axes (-1..1) while it is held; keys and gamepad sticks feed the same axes
// otherwise. Shown and hidden with its object (the battle shows it only in the
// joystick steering scheme).
#include <string>

#include "core/vec2.hpp"
#include "engine/scene/object.hpp"

namespace wf {

struct Texture;

class VirtualJoystick : public Component {
 public:
  /// Centre of the stick in screen pixels (origin bottom-left).
  Vec2 center{180, 180};
  /// Pixels of travel that give a full axis.
  float radius = 110;
  /// A touch beginning within radius * grabScale of the centre takes the stick.
  float grabScale = 1.3f;
  /// Readings below this length count as zero.
  float deadZone = 0.05f;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  Texture* baseTexture = nullptr;
  Texture* knobTexture = nullptr;

  static void describe(TypeBuilder& t);

  void update() override;
  void onDisable() override;

  Vec2 reading() const { return value; }

 private:
  void release();
  int finger = -1;  // the touch holding the stick, -1 when free
  Vec2 value;
};

class ComponentRegistry;
/// VirtualJoystick.
void registerGuiComponents(ComponentRegistry& registry);

}  // namespace wf
