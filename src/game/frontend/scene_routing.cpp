/*
 * Moves the game between scenes by asking the engine to load one by its index. SplashController
 * schedules its own load when it starts, while MenuController acts only when one of its registered
 * operations is called.
 */
#include "frontend/scene_routing.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/skin.hpp"
#include "engine/render/texture.hpp"

namespace wf {

void SplashController::describe(TypeBuilder& t) { t.name("SplashController"); }

void SplashController::start() {
  invoke([this] { LoadMenuScene(); }, kDelay);
}

void SplashController::LoadMenuScene() { engine().loadScene(scenes::kMenu); }

void MenuController::describe(TypeBuilder& t) {
  t.name("MenuController");
  t.operation("LoadCampaign", &MenuController::LoadCampaign);
  t.operation("LoadWar", &MenuController::LoadWar);
  t.operation("LoadAlienWar", &MenuController::LoadAlienWar);
}

// Goes to the menu scene, not to a battle; LoadWar and LoadAlienWar are the two that start
// fighting.
void MenuController::LoadCampaign() { engine().loadScene(scenes::kMenu); }
void MenuController::LoadWar() { engine().loadScene(scenes::kBattle); }
void MenuController::LoadAlienWar() { engine().loadScene(scenes::kSkirmish); }

void Mainmeu::describe(TypeBuilder& t) {
  t.name("Mainmeu");
  t.field("skin", &Mainmeu::skin);
  t.field("texture", &Mainmeu::texture);
}

void ActiveCanvas::describe(TypeBuilder& t) { t.name("ActiveCanvas"); }
void EmptyCanvas::describe(TypeBuilder& t) { t.name("EmptyCanvas"); }

}  // namespace wf
