#pragma once
// The weapon status display: the link between the player's weapons and the battle
// screens. Each GUI pass it keeps the screen's weapon icon on the current weapon, shows
// the reloading notice with its percentage while that weapon reloads, and switches the
// player's controls on while the battle is played and off once it is lost. It draws
// nothing of its own.
#include <string>

#include "engine/scene/object.hpp"

namespace wf {

struct GuiSkin;
class PlayerController;
class UIManager;
class WeaponController;

class GameUI : public Component {
 public:
  /// Made the GUI skin at each pass when set.
  GuiSkin* skin = nullptr;
  /// 0 in play; 1 battle lost (set when the player's jet dies); 2 also switches the
  /// controls off. Nothing sets it back to 0.
  int battleState = 0;
  /// The player's controls; looked up again whenever the jet is gone while in play.
  Ref<PlayerController> playerController;

  static void describe(TypeBuilder& t);

  void start() override;
  void onGui() override;

  /// The reloading notice's text for a reload with `remaining` of it still to run:
  /// "RELOADING " and the share done in whole percent, 0 at the start up to 99.
  static std::string ReloadText(float remaining);

 private:
  void FindPlayer();

  Ref<UIManager> uiManager;
  Ref<WeaponController> weaponController;
};

}  // namespace wf
