#pragma once
// A checkpoint of a level's route: a trigger volume two levels below the level object.
// While open it turns to face the flight camera that is on. When the player's jet
// flies in, the battle's chime plays, the level opens its next checkpoint, a wave may
// be released, and this checkpoint closes for good.
#include "engine/scene/object.hpp"

namespace wf {

class LevelController;
class UIManager;

class CheckTarget : public Component {
 public:
  /// Reaching this checkpoint releases a wave of waveSize jets.
  bool spawnsWave = false;
  int waveSize = 0;

  static void describe(TypeBuilder& t);

  void onEnable() override;
  void onTriggerEnter(Collider& other) override;
  void lateUpdate() override;

 private:
  void ReachCheckpoint();

  Ref<LevelController> levelController;
  Ref<UIManager> uiManager;
};

}  // namespace wf
