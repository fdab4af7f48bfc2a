/*
 * Turns its own object about the pivot by a smoothed angle every frame. The first half of the
 * update picks the spin and the camera's field of view from the touch state, and the second half
 * applies the spin.
 */
#include "frontend/main_menu.hpp"

#include "core/mathf.hpp"
#include "core/quat.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "frontend/main_menu_manager.hpp"

namespace wf {

void MainMenu::describe(TypeBuilder& t) {
  t.name("MainMenu");
  t.stage(Stage::Ui);
  t.field("menuManager", &MainMenu::menuManager);
  t.field("spinScale", &MainMenu::spinScale);
  t.field("pivot", &MainMenu::pivot);
  t.state("spin", &MainMenu::spin);
}

void MainMenu::update() {
  const Input& input = engine().input();
  const float dt = engine().time().deltaTime();
  const MainMenuManager* menu = menuManager.get();
  const Object* hangar = menu ? menu->hangarPanel.get() : nullptr;
  Camera* camera = Camera::main(world());

  if (input.touchCount() == 1 && hangar && hangar->activeInHierarchy()) {
    const Touch& touch = input.touch(0);
    if (touch.phase == TouchPhase::Moved) {
      // The clamp caps a fast swipe: at a spinScale of 5 the spin heads for at most 10 degrees a
      // frame. A finger held still skips this branch and keeps the current spin.
      spin = lerp(spin, clamp(touch.deltaPosition.x, -2.0f, 2.0f) * spinScale, dt * 3);
      if (camera) camera->fieldOfView = lerp(clamp(camera->fieldOfView, 50.0f, 60.0f), 50.0f, dt);
    }
  } else {
    spin = lerp(spin, spinScale * 0.02f, dt * 3);
    if (camera) camera->fieldOfView = lerp(camera->fieldOfView, 60.0f, dt);
  }

  const Object* around = pivot.get();
  if (!around) return;
  const Quat turn = Quat::angleAxis(spin, Vec3::up());
  const Vec3 centre = around->position();
  Object& self = object();
  // Position and rotation take the same turn, so the object keeps its side to the pivot;
  // normalizing stops rounding errors from building up.
  self.setPositionAndRotation(centre + turn * (self.position() - centre), (turn * self.rotation()).normalized());
}

}  // namespace wf
