/*
 * Each GUI pass first settles who has control, then what the weapon notice shows. A battle state
 * of 1 or 2 ends the pass early with the controls off; a missing jet spends the pass on a new
 * search; otherwise the controls go on and the current weapon's state is copied to the screens.
 * The player and weapon references are kept between passes and renewed together by FindPlayer.
 */
#include "mission/game_ui.hpp"

#include <algorithm>
#include <cmath>

#include "combat/weapon_controller.hpp"
#include "combat/weapon_launcher.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/text.hpp"
#include "flight/player_controller.hpp"
#include "mission/ui_manager.hpp"

namespace wf {

void GameUI::describe(TypeBuilder& t) {
  t.name("GameUI");
  t.stage(Stage::Hud);
  t.field("skin", &GameUI::skin);
  t.field("battleState", &GameUI::battleState);
  t.state("uiManager", &GameUI::uiManager);
  t.state("playerController", &GameUI::playerController);
  t.state("weaponController", &GameUI::weaponController);
}

void GameUI::start() {
  uiManager = Ref<UIManager>(world().findObjectOfType<UIManager>());
  FindPlayer();
}

void GameUI::FindPlayer() {
  playerController = Ref<PlayerController>(world().findObjectOfType<PlayerController>());
  // When no jet is found the old weapon reference stays, but onGui returns before using it as long
  // as there is no player.
  if (PlayerController* pc = playerController.get())
    weaponController = Ref<WeaponController>(pc->getComponent<WeaponController>());
}

// With 0.25 remaining, 0.75 times 100 gives 75; with 1 remaining it gives 0; with 0 remaining the
// result 100 is held to 99.
std::string GameUI::ReloadText(float remaining) {
  // Worked out in double and held to 0..99 before it becomes an int, so a reload of no
  // length (whose fraction is infinite or not a number) still reads as a percentage.
  double done = std::floor((1.0 - static_cast<double>(remaining)) * 100.0);
  // Must come before the clamp: comparisons with NaN are false, so clamp would pass it through,
  // and converting it to int is undefined.
  if (std::isnan(done)) done = 0;
  return "RELOADING " + std::to_string(static_cast<int>(std::clamp(done, 0.0, 99.0))) + "%";
}

void GameUI::onGui() {
  if (skin) engine().gui().setSkin(skin);
  PlayerController* pc = playerController.get();
  if (battleState == 1 || battleState == 2) {
    if (pc) pc->controlsEnabled = false;
    return;
  }
  if (!pc) {
    FindPlayer();
    return;
  }
  pc->controlsEnabled = true;
  WeaponController* rack = weaponController.get();
  WeaponLauncher* current = rack ? rack->GetCurrentWeapon() : nullptr;
  if (!current) return;
  UIManager* ui = uiManager.get();
  // rack needs no test here, since current can only be set when rack is.
  if (current->icon && ui) ui->ChangeGunIcon(rack->currentWeapon);
  Object* notice = ui ? ui->reloadIndicator.get() : nullptr;
  if (current->ammo <= 0 && current->reloadRemaining > 0) {
    // A weapon with endless ammunition leaves the notice as it was, neither shown nor hidden.
    if (current->infiniteAmmo) return;
    if (notice) notice->setActive(true);
    if (Text* text = ui ? ui->reloadText.get() : nullptr) text->setText(ReloadText(current->reloadRemaining));
  } else if (!current->infiniteAmmo) {
    if (notice) notice->setActive(false);
  }
}

}  // namespace wf
