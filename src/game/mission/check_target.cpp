#include "mission/check_target.hpp"

#include "combat/game_tags.hpp"
#include "engine/audio/audio_components.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/scene/world.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_controller.hpp"
#include "mission/ui_manager.hpp"

namespace wf {

void CheckTarget::describe(TypeBuilder& t) {
  t.name("CheckTarget");
  t.stage(Stage::Battle);
  t.field("spawnsWave", &CheckTarget::spawnsWave);
  t.field("waveSize", &CheckTarget::waveSize);
  t.state("levelController", &CheckTarget::levelController);
  t.state("uiManager", &CheckTarget::uiManager);
}

void CheckTarget::onEnable() {
  uiManager = Ref<UIManager>(world().findObjectOfType<UIManager>());
  Object* parent = object().parent();
  Object* level = parent ? parent->parent() : nullptr;
  levelController = Ref<LevelController>(level ? level->getComponent<LevelController>() : nullptr);
}

void CheckTarget::onTriggerEnter(Collider& other) {
  // Only the player's jet: enemy jets and rounds fly through.
  if (!other.object().compareTag(kPlayerTag)) return;
  if (auto* battle = world().findObjectOfType<GameManager>())
    if (auto* chime = battle->getComponent<AudioSource>()) chime->play();
  ReachCheckpoint();
  // Closed for good: a second collider of the same jet finds it gone.
  object().setActive(false);
}

void CheckTarget::ReachCheckpoint() {
  LevelController* level = levelController.get();
  if (!level) return;
  level->OpenCheckPoint();
  // The wave belongs to the level script and outlives this checkpoint.
  if (spawnsWave) level->startSequence(level->SpawnWave(waveSize));
}

void CheckTarget::lateUpdate() {
  UIManager* ui = uiManager.get();
  Object* camera = ui ? ui->activeCamera.get() : nullptr;
  if (camera) object().lookAt(camera->position());
}

}  // namespace wf
