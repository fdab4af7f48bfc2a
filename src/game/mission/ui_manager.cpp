/*
 * Turns button presses and the battle's end calls into panel switches, time-scale changes, stored
 * progress and analytics events. Pausing and both endings run as sequences that show their panel
 * first and set the time scale to 0 near their end; ResumeGame and RevivePlayer set it back to 1.
 * Rewarded ads answer through OnRewardAdCompleted, which picks the reward from the request flags
 * set before the ad was asked for. The jet, its controller and the ads manager may be absent, and
 * the steps that need them are then skipped.
 */
#include "mission/ui_manager.hpp"

#include "combat/damage_manager.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_refs.hpp"
#include "flight/camera_effects.hpp"
#include "flight/player_controller.hpp"
#include "hud/waypoints.hpp"
#include "mission/game_manager.hpp"
#include "mission/progress.hpp"
#include "services/ads_in_app_manager.hpp"

namespace wf {

// Members given as state are the ones this class assigns while the battle runs, such as player and
// the request flags. Those given as field are panels, texts and tuning that it reads but does not
// reassign.
void UIManager::describe(TypeBuilder& t) {
  t.name("UIManager");
  t.stage(Stage::Battle);
  t.state("gameManager", &UIManager::gameManager);
  t.field("levelCompletePanel", &UIManager::levelCompletePanel);
  t.field("pausePanel", &UIManager::pausePanel);
  t.field("levelFailedPanel", &UIManager::levelFailedPanel);
  t.field("hudPanel", &UIManager::hudPanel);
  t.field("healthBar", &UIManager::healthBar);
  t.field("healthTrailBar", &UIManager::healthTrailBar);
  t.field("healthTrailStep", &UIManager::healthTrailStep);
  t.field("enemiesDestroyedText", &UIManager::enemiesDestroyedText);
  t.field("battleCoinsText", &UIManager::battleCoinsText);
  t.field("totalEnemiesText", &UIManager::totalEnemiesText);
  t.field("enemiesLeftText", &UIManager::enemiesLeftText);
  t.state("player", &UIManager::player);
  t.state("shakeCameraObject", &UIManager::shakeCameraObject);
  t.state("activeCamera", &UIManager::activeCamera);
  t.state("failInterstitialShown", &UIManager::failInterstitialShown);
  t.state("reviveRequested", &UIManager::reviveRequested);
  t.state("doubleCoinsRequested", &UIManager::doubleCoinsRequested);
  t.field("revivalPoint", &UIManager::revivalPoint);
  t.field("doubleCoinsButton", &UIManager::doubleCoinsButton);
  t.field("reviveButton", &UIManager::reviveButton);
  t.field("levelCoinsText", &UIManager::levelCoinsText);
  t.field("completeBattleCoinsText", &UIManager::completeBattleCoinsText);
  t.field("totalCoinsText", &UIManager::totalCoinsText);
  t.field("joystick", &UIManager::joystick);
  t.field("invertControlsLabel", &UIManager::invertControlsLabel);
  t.state("controlsInverted", &UIManager::controlsInverted);
  t.field("gunIcons", &UIManager::gunIcons);
  t.state("currentGunIcon", &UIManager::currentGunIcon);
  t.field("reloadText", &UIManager::reloadText);
  t.field("reloadIndicator", &UIManager::reloadIndicator);

  // Button data refers to these strings, so renaming one means changing the data that uses it as
  // well.
  t.operation("PauseGame", &UIManager::PauseGame);
  t.operation("ResumeGame", &UIManager::ResumeGame);
  t.operation("Restart", &UIManager::Restart);
  t.operation("Menu", &UIManager::Menu);
  t.operation("NextLevel", &UIManager::NextLevel);
  t.operation("RevivePlayerAD", &UIManager::RevivePlayerAD);
  t.operation("DoubleCoinsAD", &UIManager::DoubleCoinsAD);
  t.operation("JoystickControl", &UIManager::JoystickControl);
  t.operation("TouchPadControls", &UIManager::TouchPadControls);
  t.operation("UserControlsInvert", &UIManager::UserControlsInvert);
  t.operation("StartShooting", &UIManager::StartShooting);
  t.operation("EndShooting", &UIManager::EndShooting);
  t.operation("IncreaseSpeed", &UIManager::IncreaseSpeed);
  t.operation("NormalSpeed", &UIManager::NormalSpeed);
  t.operation("WeaponChange", &UIManager::WeaponChange);
  t.operation("CameraChange", &UIManager::CameraChange);
}

namespace {
// Restart and NextLevel load the same scene number, so a change of level travels through the
// preference store, not through loadScene.
constexpr int kBattleScene = 2;
constexpr int kMenuScene = 1;

// Lets a failed lookup become an empty reference instead of a call on a null component.
Object* objectOf(Component* c) { return c ? &c->object() : nullptr; }
}  // namespace

// ---- creation, start, each frame --------------------------------------------------------

void UIManager::onCreate() {
  // A first value only: setActiveCamera replaces it when the flight cameras switch.
  activeCamera = Ref<Object>(objectOf(world().findObjectOfType<ShakeThisCamera>()));
  gameManager = Ref<GameManager>(world().findObjectOfType<GameManager>());
  controlsInverted = engine().prefs().getInt(progress::kControlsInvert, 0) == progress::kInverted;
  // The label names what the next press does, not the present state, so inverted controls show
  // "RESET CONTROLS".
  setText(invertControlsLabel, controlsInverted ? "RESET CONTROLS" : "INVERT CONTROLS");
}

void UIManager::start() {
  engine().time().setTimeScale(1);
  player = Ref<Object>(objectOf(world().findObjectOfType<PlayerController>()));
  shakeCameraObject = Ref<Object>(objectOf(world().findObjectOfType<ShakeThisCamera>()));
  // Both end in ResumeGame, so every battle starts on the HUD with one "ResumeClicked".
  if (engine().prefs().getInt(progress::kIsJoyStick, 0) == progress::kJoystick)
    JoystickControl();
  else
    TouchPadControls();
}

// 60 hit points fill the bar to 0.6. With no jet or no DamageManager the bar keeps its last fill,
// and the trail still closes on it.
void UIManager::lateUpdate() {
  Image* health = healthBar.get();
  if (Object* jet = player.get(); jet && health)
    if (auto* hp = jet->getComponent<DamageManager>())
      health->setFillAmount(static_cast<float>(hp->hitPoints) / 100.0f);
  // The trail follows a loss by a fixed step per frame and a gain at once.
  if (Image* trail = healthTrailBar.get(); trail && health) {
    // A drop from 1.0 to 0.7 at a step of 0.015 takes about 20 frames. The last step may land
    // slightly below the health bar; the next frame then takes the other branch and sets the two
    // equal.
    if (trail->fillAmount() > health->fillAmount())
      trail->setFillAmount(trail->fillAmount() - healthTrailStep);
    else
      trail->setFillAmount(health->fillAmount());
  }
}

// ---- screens ----------------------------------------------------------------------------

void UIManager::ShowPanel(const Ref<Object>& panel, bool on) {
  // The HUD gets the opposite of the panel, so hiding a panel that was not open still brings the
  // HUD up, as happens at start.
  setShown(hudPanel, !on);
  setShown(panel, on);
}

// The level comes from GameManager, not from the stored index, which NextLevel has already
// advanced when it reports. Level 3 is sent as "Level31"; without a GameManager the tag is that of
// level 0.
void UIManager::Report(const char* event, const char* parameter) {
  const GameManager* battle = gameManager.get();
  engine().analytics().logEvent(event, parameter, progress::levelTag(battle ? battle->currentLevel : 0));
}

void UIManager::PauseGame() { startSequence(PauseSequence()); }

// Shows the panel first, then after the wait asks for the interstitial and stops time. Without an
// ads manager the freeze and the event still follow.
Sequence UIManager::PauseSequence() {
  ShowPanel(pausePanel, true);
  // Real time: a pause pressed while the game already stands still (paused and resumed
  // within the wait) must still end, or every resume would freeze again.
  co_await realSeconds(0.1f);
  if (AdsInAppManager* ads = AdsInAppManager::instance(world())) ads->ShowInterstitial();
  engine().time().setTimeScale(0);
  Report("LevelDesignEvents", "PauseClicked");
}

void UIManager::ResumeGame() {
  ShowPanel(pausePanel, false);
  engine().time().setTimeScale(1);
  Report("LevelDesignEvents", "ResumeClicked");
}

// battleEnded only fills the list of writes, and storeTogether then stores them; without a
// BattleRecord nothing is stored. One battle can come here more than once: a win sends Won, and
// the Next press afterwards sends Left to the same record.
void UIManager::RecordBattleEnd(BattleOutcome outcome) {
  auto* record = world().findObjectOfType<BattleRecord>();
  if (!record) return;
  StoreWrites writes;
  record->battleEnded(outcome, writes);
  storeTogether(engine().prefs(), writes);
}

void UIManager::Restart() {
  RecordBattleEnd(BattleOutcome::Left);
  engine().time().setTimeScale(1);
  Report("LevelDesignEvents", "RestartClicked");
  engine().loadScene(kBattleScene);
}

void UIManager::Menu() {
  RecordBattleEnd(BattleOutcome::Left);
  // The pause and end screens leave time stopped, so it is set running before the menu scene
  // loads.
  engine().time().setTimeScale(1);
  Report("LevelDesignEvents", "MainMenuClicked");
  engine().loadScene(kMenuScene);
}

void UIManager::NextLevel() {
  RecordBattleEnd(BattleOutcome::Left);
  progress::advanceLevel(engine().prefs());
  // Tagged with the level just played; the new battle's start sets the time scale.
  Report("LevelDesignEvents", "NextClicked");
  engine().loadScene(kBattleScene);
}

void UIManager::LevelComplete() { startSequence(LevelCompleteSequence()); }

// The waits add up to 1.625 s from call to freeze: 1 s until the panel, 0.125 s until the
// interstitial and 0.5 s more until time stops. They use seconds where the pause uses realSeconds,
// because time is still meant to run here.
Sequence UIManager::LevelCompleteSequence() {
  co_await seconds(1);
  setShown(hudPanel, false);
  setShown(levelCompletePanel, true);
  {
    // A fixed sum, whatever the battle coins came to; stored as one change with the record.
    PrefStore::Batch oneChange(engine().prefs());
    // The coins are added as the screen appears, not on Next, so leaving through Menu keeps them.
    // The enclosing block ends the batch before the next co_await, so no change stays open while
    // the sequence waits.
    progress::addCoins(engine().prefs(), progress::kLevelCoins);
    RecordBattleEnd(BattleOutcome::Won);
  }
  co_await seconds(0.125f);
  if (AdsInAppManager* ads = AdsInAppManager::instance(world())) ads->ShowInterstitial();
  co_await seconds(0.5f);
  engine().time().setTimeScale(0);
  Report("LevelProgression", "Completed");
}

void UIManager::LevelFailed() { startSequence(LevelFailedSequence()); }

// Freezes 1.125 s after the call. RevivePlayer is the way back from this screen into the same
// battle, so the sequence can run again for a later death.
Sequence UIManager::LevelFailedSequence() {
  co_await seconds(1);
  setShown(hudPanel, false);
  setShown(levelFailedPanel, true);
  RecordBattleEnd(BattleOutcome::Lost);
  co_await seconds(0.125f);
  // At most one per battle, even after a revival and a second death.
  if (AdsInAppManager* ads = AdsInAppManager::instance(world()); ads && !failInterstitialShown) {
    // Set only when an ads manager is there, so a failure without one does not use up the battle's
    // single interstitial.
    failInterstitialShown = true;
    ads->ShowInterstitial();
  }
  engine().time().setTimeScale(0);
  Report("LevelProgression", "Failed");
}

// ---- controls ---------------------------------------------------------------------------

void UIManager::JoystickControl() {
  if (auto* controls = world().findObjectOfType<PlayerController>()) {
    controls->joystickControl = true;
    setShown(joystick, true);
    engine().prefs().setInt(progress::kIsJoyStick, progress::kJoystick);
  }
  ResumeGame();
}

// The stored 0 is also what an unset key reads as, which makes the touch pad the scheme of a first
// run.
void UIManager::TouchPadControls() {
  if (auto* controls = world().findObjectOfType<PlayerController>()) {
    controls->joystickControl = false;
    setShown(joystick, false);
    engine().prefs().setInt(progress::kIsJoyStick, 0);
  }
  ResumeGame();
}

// controlsInverted holds the old state until both the store and the label are changed, then flips.
// PlayerController is not called; the new choice leaves this method through the preference.
void UIManager::UserControlsInvert() {
  if (controlsInverted) {
    engine().prefs().setInt(progress::kControlsInvert, 0);
    setText(invertControlsLabel, "INVERT CONTROLS");
  } else {
    engine().prefs().setInt(progress::kControlsInvert, progress::kInverted);
    setText(invertControlsLabel, "RESET CONTROLS");
  }
  controlsInverted = !controlsInverted;
  ResumeGame();
}

namespace {
// Looked up on each press instead of being kept, because a revival replaces the jet. Gives null
// when the jet is gone or carries no controller, and the button then does nothing to it.
PlayerController* controlsOf(const Ref<Object>& player) {
  Object* jet = player.get();
  return jet ? jet->getComponent<PlayerController>() : nullptr;
}
ShakeThisCamera* shakeOf(const Ref<Object>& camera) {
  Object* o = camera.get();
  return o ? o->getComponent<ShakeThisCamera>() : nullptr;
}
}  // namespace

// The shake goes to the camera found at start, not to activeCamera. Without a controller neither
// the guns nor the shake start.
void UIManager::StartShooting() {
  if (PlayerController* controls = controlsOf(player)) {
    controls->StartShoot();
    if (ShakeThisCamera* shake = shakeOf(shakeCameraObject)) shake->shaking = true;
  }
}

void UIManager::EndShooting() {
  if (PlayerController* controls = controlsOf(player)) {
    controls->EndShoot();
    if (ShakeThisCamera* shake = shakeOf(shakeCameraObject)) shake->shaking = false;
  }
}

void UIManager::IncreaseSpeed() {
  if (PlayerController* controls = controlsOf(player)) controls->IncreaseSpeed();
}

void UIManager::NormalSpeed() {
  if (PlayerController* controls = controlsOf(player)) controls->NormalSpeed();
}

void UIManager::WeaponChange() {
  if (PlayerController* controls = controlsOf(player)) {
    controls->ChangeWeapons();
    // Keeps a reload notice for the weapon just left from staying up over the new one.
    setShown(reloadIndicator, false);
  }
}

void UIManager::CameraChange() {
  if (!player) return;
  // The switch is asked for before the waypoint marks hear of it; a jet without a controller skips
  // the switch, but the marks are still told.
  if (PlayerController* controls = controlsOf(player)) controls->SwitchCamera();
  if (auto* marks = world().findObjectOfType<WaypointIndicator>()) marks->OnCameraChange();
}

// An index outside gunIcons is accepted and shows nothing. With three icons, index 5 hides the
// current one and is remembered; a following call with 1 finds nothing to hide and shows icon 1.
void UIManager::ChangeGunIcon(int index) {
  auto icon = [&](int i) -> Object* {
    return i >= 0 && static_cast<size_t>(i) < gunIcons.size() ? gunIcons[static_cast<size_t>(i)].get() : nullptr;
  };
  // Hiding comes before showing, so a call with the index already shown ends with its icon on.
  if (Object* shown = icon(currentGunIcon)) shown->setActive(false);
  if (Object* next = icon(index)) next->setActive(true);
  currentGunIcon = index;
}

// ---- rewarded advertisements ------------------------------------------------------------

void UIManager::RevivePlayerAD() {
  // The reward callback carries no argument, so exactly one flag is left up to say what was asked
  // for. Both are set before the request, so they are right however soon the callback comes.
  reviveRequested = true;
  doubleCoinsRequested = false;
  if (AdsInAppManager* ads = AdsInAppManager::instance(world())) ads->ShowRewardedAds(this);
}

void UIManager::DoubleCoinsAD() {
  reviveRequested = false;
  doubleCoinsRequested = true;
  if (AdsInAppManager* ads = AdsInAppManager::instance(world())) ads->ShowRewardedAds(this);
}

// Grants nothing if neither button was pressed before the reward arrives.
void UIManager::OnRewardAdCompleted() {
  // The request flags stay set: a later reward grants the most recent request again.
  if (reviveRequested) {
    engine().log().write("Reward Revive Should Be Given");
    RevivePlayer();
    setShown(reviveButton, false);
  } else if (doubleCoinsRequested) {
    engine().log().write("Reward Double Coins Should Be Given");
    GrantDoubleCoins();
    setShown(doubleCoinsButton, false);
  }
}

// Undoes the freeze and screen of LevelFailedSequence. Activating revivalPoint is what brings the
// jet, since PlayerRevivalManager acts in its onEnable.
void UIManager::RevivePlayer() {
  engine().time().setTimeScale(1);
  setShown(revivalPoint, true);
  setShown(levelFailedPanel, false);
  setShown(hudPanel, true);
}

// Adds the level's 1500 a second time, making 3000 for the win; battle coins play no part. The sum
// must be stored before the texts are set, because the total shown is read back from the store.
void UIManager::GrantDoubleCoins() {
  progress::addCoins(engine().prefs(), progress::kLevelCoins);
  ShowCompletionCoins();
}

void UIManager::ShowCompletionCoins() {
  // All three texts or none: one missing reference leaves the other two as they were.
  if (!levelCoinsText || !completeBattleCoinsText || !totalCoinsText) return;
  const GameManager* battle = gameManager.get();
  setText(levelCoinsText, "Level Coins: " + std::to_string(progress::kLevelCoins));
  setText(completeBattleCoinsText, "Battle Coins: " + std::to_string(battle ? battle->battleCoins : 0));
  setText(totalCoinsText, "Total Coins: " + std::to_string(engine().prefs().getInt(progress::kCoins, 0)));
}

}  // namespace wf
