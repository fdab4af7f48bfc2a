#pragma once
// The battle screens: the in-battle HUD, the pause screen, the level-complete screen and
// the level-failed screen, made of the retained-mode UI in the battle scene. UIManager
// runs the short timed sequences that switch between them and freeze the game, routes
// every button of the battle (each bound in data to the operation of its name), keeps
// the health bars in step with the player's hit points, asks the advertising manager
// for interstitials and rewarded advertisements, and receives their rewards.
#include <vector>

#include "engine/scene/object.hpp"
#include "flight/battle_links.hpp"
#include "mission/battle_record.hpp"
#include "services/reward_ad_listener.hpp"

namespace wf {

class GameManager;
class Image;
class Text;

class UIManager : public Component, public BattleScreens, public RewardAdListener {
 public:
  // ---- the four panels ------------------------------------------------------------------
  Ref<Object> levelCompletePanel;
  Ref<Object> pausePanel;
  Ref<Object> levelFailedPanel;
  Ref<Object> hudPanel;

  // ---- the HUD ------------------------------------------------------------------------
  /// The player's hit points over 100, and the bar trailing it after a loss.
  Ref<Image> healthBar;
  Ref<Image> healthTrailBar;
  /// Fill the trailing bar loses per frame (not per second) while above the health bar.
  float healthTrailStep = 0.015f;
  /// The counters, written by the battle's GameManager.
  Ref<Text> enemiesDestroyedText;
  Ref<Text> battleCoinsText;
  Ref<Text> totalEnemiesText;
  Ref<Text> enemiesLeftText;
  /// The player's jet: found at start, replaced on revival.
  Ref<Object> player;
  /// The flight camera that is on now; written by the flight cameras when they switch.
  Ref<Object> activeCamera;

  // ---- rewards and the completion screen ----------------------------------------------
  /// Inactive object carrying the PlayerRevivalManager.
  Ref<Object> revivalPoint;
  Ref<Object> doubleCoinsButton;
  Ref<Object> reviveButton;
  Ref<Text> levelCoinsText;
  Ref<Text> completeBattleCoinsText;
  Ref<Text> totalCoinsText;

  // ---- controls -----------------------------------------------------------------------
  /// The on-screen stick, shown only in the joystick scheme.
  Ref<Object> joystick;
  Ref<Text> invertControlsLabel;
  /// One icon per weapon of the player's rack, in rack order.
  std::vector<Ref<Object>> gunIcons;
  /// The reloading notice and its text, driven by the weapon status display.
  Ref<Text> reloadText;
  Ref<Object> reloadIndicator;

  static void describe(TypeBuilder& t);

  void onCreate() override;
  void start() override;
  void lateUpdate() override;

  // ---- button operations --------------------------------------------------------------
  void PauseGame();
  void ResumeGame();
  void Restart();
  void Menu();
  void NextLevel();
  void RevivePlayerAD();
  void DoubleCoinsAD();
  void JoystickControl();
  void TouchPadControls();
  void UserControlsInvert();
  void StartShooting();
  void EndShooting();
  void IncreaseSpeed();
  void NormalSpeed();
  void WeaponChange();
  void CameraChange();

  // ---- called by the rest of the battle -----------------------------------------------
  /// No enemy is left: the completion screen, its coins, an interstitial, then a freeze.
  void LevelComplete();
  /// The player's jet is gone: the failure screen, at most one interstitial, a freeze.
  void LevelFailed();
  /// Shows the icon of weapon `index` instead of the one shown now.
  void ChangeGunIcon(int index);
  void OnRewardAdCompleted() override;

  Sequence PauseSequence();
  Sequence LevelCompleteSequence();
  Sequence LevelFailedSequence();

  // ---- what flight sees of the battle screens -----------------------------------------
  void setActiveCamera(Object* camera) override { activeCamera = Ref<Object>(camera); }
  Object* activeCameraObject() const override { return activeCamera.get(); }
  Object* reloadIndicatorObject() const override { return reloadIndicator.get(); }

 private:
  void RevivePlayer();
  void GrantDoubleCoins();
  void ShowCompletionCoins();
  /// Sends a "LevelDesignEvents" or "LevelProgression" event tagged with the level.
  void Report(const char* event, const char* parameter);
  /// Stores what the scene's BattleRecord (the pilot's logbook) adds for `outcome`, as
  /// one change, or as part of the caller's.
  void RecordBattleEnd(BattleOutcome outcome);
  /// Shows one panel over the HUD, or the HUD again.
  void ShowPanel(const Ref<Object>& panel, bool on);

  Ref<GameManager> gameManager;
  Ref<Object> shakeCameraObject;
  bool failInterstitialShown = false;
  bool reviveRequested = false;
  bool doubleCoinsRequested = false;
  bool controlsInverted = false;
  int currentGunIcon = 0;
};

}  // namespace wf
