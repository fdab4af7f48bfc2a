/*
 * Creation fixes the level and jet and then activates the level object, whose script reads
 * selectedJet back from here. From then on kills arrive through AddScore and deaths through
 * lowerEnemiesLeft, two separate paths into the counters. The end of the battle is noticed in
 * lateUpdate, not at the death itself, and texts are written only through references that still
 * resolve.
 */
#include "mission/game_manager.hpp"

#include <string>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/text.hpp"
#include "mission/game_ui.hpp"
#include "mission/level_controller.hpp"
#include "mission/progress.hpp"
#include "mission/ui_manager.hpp"

namespace wf {

void GameManager::describe(TypeBuilder& t) {
  t.name("GameManager");
  t.stage(Stage::Battle);
  t.state("battleCoins", &GameManager::battleCoins);
  t.state("enemiesDestroyed", &GameManager::enemiesDestroyed);
  t.state("enemiesLeft", &GameManager::enemiesLeft);
  t.field("uiManager", &GameManager::uiManager);
  t.field("levels", &GameManager::levels);
  t.field("jets", &GameManager::jets);
  t.state("currentJet", &GameManager::currentJet);
  t.state("currentLevel", &GameManager::currentLevel);
  t.state("selectedJet", &GameManager::selectedJet);
  t.state("levelObject", &GameManager::levelObject);
  t.state("completionReported", &GameManager::completionReported);
  t.field("environmentMaterials", &GameManager::environmentMaterials);
  t.field("environmentRenderers", &GameManager::environmentRenderers);
}

namespace {
/// The item of `list` at `index`, or none when the index is outside it.
template <class T>
T at(const std::vector<T>& list, int index) {
  // The sign is tested before the cast, since a negative index would turn into a huge size_t. T{}
  // gives a null pointer or an empty reference.
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : T{};
}

}  // namespace

void GameManager::onCreate() {
  Engine& e = engine();
  currentLevel = progress::readIndex(e, progress::kCurrentLevel, levels.size());
  currentJet = progress::readIndex(e, progress::kCurrentPlane, jets.size());
  // The level script copies the jet when its object is activated below.
  selectedJet = at(jets, currentJet);
  levelObject = at(levels, currentLevel);
  // Needs levelObject, which is set just above, and reads the level's script while the level may
  // still be inactive.
  ApplyEnvironment();
  if (Object* level = levelObject.get()) level->setActive(true);
  battleCoins = 0;
  enemiesDestroyed = 0;
  // Without a level script enemiesLeft keeps its initial 0, which lateUpdate takes as a finished
  // battle.
  if (Object* level = levelObject.get())
    if (auto* script = level->getComponent<LevelController>()) enemiesLeft = script->totalEnemies;
  RefreshCounters();
}

void GameManager::ApplyEnvironment() {
  Object* level = levelObject.get();
  auto* script = level ? level->getComponent<LevelController>() : nullptr;
  if (!script) return;
  // An index outside the list yields null, and the scenery then keeps the materials it has.
  Material* m = at(environmentMaterials, script->environmentMaterialIndex);
  if (!m) return;
  for (auto& r : environmentRenderers)
    if (Renderer* renderer = r.get()) renderer->setMaterial(m);
}

void GameManager::start() {
  if (UIManager* ui = uiManager.get())
    if (Text* total = ui->totalEnemiesText.get()) total->setText("TOTAL ENEMIES: " + std::to_string(enemiesLeft));
  engine().analytics().logEvent("LevelProgression", "Started", progress::levelTag(currentLevel));
}

void GameManager::lateUpdate() {
  RefreshCounters();
  // Tests for zero or less because the count can drop past 0 when several deaths fall between two
  // frames. The flag is raised before the screen is asked for, so the request is made at most once
  // per battle.
  if (enemiesLeft <= 0 && !completionReported) {
    completionReported = true;
    if (UIManager* ui = uiManager.get()) ui->LevelComplete();
  }
}

void GameManager::RefreshCounters() {
  UIManager* ui = uiManager.get();
  if (!ui) return;
  auto write = [](const Ref<Text>& text, const char* prefix, int value) {
    if (Text* t = text.get()) t->setText(prefix + std::to_string(value));
  };
  write(ui->enemiesLeftText, "ENEMIES LEFT: ", enemiesLeft);
  write(ui->enemiesDestroyedText, "ENEMIES DESTROYED: ", enemiesDestroyed);
  write(ui->battleCoinsText, "BATTLE COINS: ", battleCoins);
}

// Leaves enemiesLeft alone: that count falls through lowerEnemiesLeft, so lowering it here as well
// would count a player's kill twice.
void GameManager::AddScore(int coins) {
  battleCoins = battleCoins + coins;
  enemiesDestroyed = enemiesDestroyed + 1;
  RefreshCounters();
  startSequence(HitFeedback());
}

// Both waits run at half speed, so the slow motion lasts two seconds of real time, about one
// second of game time, with the vibration in the middle. The waits use real time so that the
// slowed clock does not stretch them. The scale is set to fixed values, not multiplied, so
// overlapping kills never slow the game below 0.5.
Sequence GameManager::HitFeedback() {
  Engine& e = engine();
  e.time().setTimeScale(0.5f);
  co_await realSeconds(1);
  e.device().vibrate();
  co_await realSeconds(1);
  e.time().setTimeScale(1);
}

void GameManager::GameOver() {
  // Only sets the state; GameUI::onGui acts on it at its next pass.
  if (auto* display = world().findObjectOfType<GameUI>()) display->battleState = 1;
}

int GameManager::lowerEnemiesLeft() {
  enemiesLeft -= 1;
  return enemiesLeft;
}

}  // namespace wf
