#pragma once
// The main menu: one canvas whose panels MainMenuManager shows one at a time (main,
// level list, hangar), with a loading panel held for fixed times between them, and the
// overlays (settings, exit confirmation, not enough coins). It reads and writes the
// saved progress (mission/progress.hpp), buys jets with coins, starts the battle with
// the jet on display, opens the three web links and reports the player's moves.
//
// Forward moves wait on the loading panel (two of them with an interstitial) and are
// reported; the two back moves are immediate and unreported. A control pressed again
// while its sequence runs starts a second sequence beside the first.
#include <string>
#include <vector>

#include "engine/scene/object.hpp"

namespace wf {

class Image;
class PlaneDetails;
class Text;

class MainMenuManager : public Component {
 public:
  /// The jets on display, one per jet index (the battle's jet list has the same order);
  /// each carries a PlaneDetails. Exactly one is active: jet 0 when the menu opens.
  std::vector<Ref<Object>> jets;
  Ref<Object> mainPanel;
  Ref<Object> levelSelectPanel;
  Ref<Object> hangarPanel;
  Ref<Object> notEnoughCoinsPanel;
  Ref<Object> exitPanel;
  Ref<Object> loadingPanel;
  Ref<Object> settingsPanel;
  /// One per level, by level index; buttons above the unlocked ones stay as authored.
  std::vector<Ref<Object>> levelButtons;
  /// The status text under each level button.
  std::vector<Ref<Object>> levelLabels;
  /// Every text that shows the coin total.
  std::vector<Ref<Object>> coinTexts;
  /// The price and buy control, shown while the jet on display is not owned.
  Ref<Object> buyPanel;
  /// The hangar's start control, interactable only for an owned jet.
  Ref<Object> selectButton;
  Ref<Image> speedBar;
  Ref<Image> stat4Bar;
  Ref<Image> stat3Bar;
  Ref<Image> stat2Bar;
  Ref<Text> priceText;
  Ref<Text> invertControlsLabel;
  /// The name of the jet on display (PlaneDetails.displayName).
  Ref<Text> jetNameText;

  static void describe(TypeBuilder& t);
  void start() override;

  // ---- the menu's controls -------------------------------------------------------------
  void PlayBtn();
  void selectLevel(int level);
  void openGame();
  void BackToMenu();
  void BackToLS();
  void OnRight();
  void OnLeft();
  void BuyPlane();
  void CheckPlanes();
  void OpenSettings();
  void InvertUserControls();
  void TouchPadControls();
  void JoystickControl();
  void ExitOpen();
  void exitConfirm();
  void exitCancelled();
  void privacyPolicy();
  void moreGames();
  void RateUs();

  Sequence OpeningSequence();
  Sequence ToLevelSelectSequence();
  Sequence ToHangarSequence();
  Sequence ToBattleSequence();

  /// Index of the jet on display.
  int planeOnDisplay() const { return currentPlane; }

 private:
  void RefreshLevelButtons();
  void RefreshCoins();
  void RefreshBuyPanel();
  void RefreshInvertLabel();
  /// The PlaneDetails of jet `index`, or nullptr.
  PlaneDetails* details(int index) const;
  /// Shows or hides one jet of the display.
  void showJet(int index, bool on);
  void report(const char* event, const char* parameter, const std::string& value);
  /// Opens one of the build's web pages in the browser.
  void openPage(const char* url);
  /// Shows an interstitial when the run has an advertising manager.
  void showInterstitial();

  int currentPlane = 0;
  int levelsUnlocked = 0;
  int coins = 0;
  bool controlsInverted = false;
};

}  // namespace wf
