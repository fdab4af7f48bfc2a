/*
 * Drives the menu from the saved progress: start loads the store into the cached members and the
 * widgets, and the controls then change both. Forward moves run as sequences that hide one panel,
 * hold the loading panel and show the next, ending in the battle scene. The level is stored when
 * it is picked, the jet only when the battle is started. Ownership passes from the store through
 * CheckPlanes into each jet's PlaneDetails, and from there through RefreshBuyPanel to the hangar's
 * controls, so those two run in that order.
 */
#include "frontend/main_menu_manager.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_refs.hpp"
#include "frontend/plane_details.hpp"
#include "frontend/scene_routing.hpp"
#include "mission/progress.hpp"
#include "services/ads_in_app_manager.hpp"
#include "services/web_links.hpp"

namespace wf {

namespace {

constexpr const char* kMenuEvents = "MainMenuEvents";
constexpr const char* kDesignEvent = "DesignEvent";
constexpr const char* kButtonClicked = "ButtonClicked";
constexpr const char* kInvertLabel = "INVERT CONTROLS";
constexpr const char* kResetLabel = "RESET CONTROLS";

}  // namespace

// The four members registered as state are set afresh by start: currentPlane to 0, the others from
// the store.
void MainMenuManager::describe(TypeBuilder& t) {
  t.name("MainMenuManager");
  t.field("jets", &MainMenuManager::jets);
  t.state("currentPlane", &MainMenuManager::currentPlane);
  t.field("mainPanel", &MainMenuManager::mainPanel);
  t.field("levelSelectPanel", &MainMenuManager::levelSelectPanel);
  t.field("hangarPanel", &MainMenuManager::hangarPanel);
  t.field("notEnoughCoinsPanel", &MainMenuManager::notEnoughCoinsPanel);
  t.field("exitPanel", &MainMenuManager::exitPanel);
  t.field("loadingPanel", &MainMenuManager::loadingPanel);
  t.field("settingsPanel", &MainMenuManager::settingsPanel);
  t.field("levelButtons", &MainMenuManager::levelButtons);
  t.field("levelLabels", &MainMenuManager::levelLabels);
  t.state("levelsUnlocked", &MainMenuManager::levelsUnlocked);
  t.field("coinTexts", &MainMenuManager::coinTexts);
  t.state("coins", &MainMenuManager::coins);
  t.field("buyPanel", &MainMenuManager::buyPanel);
  t.field("selectButton", &MainMenuManager::selectButton);
  t.field("speedBar", &MainMenuManager::speedBar);
  t.field("stat4Bar", &MainMenuManager::stat4Bar);
  t.field("stat3Bar", &MainMenuManager::stat3Bar);
  t.field("stat2Bar", &MainMenuManager::stat2Bar);
  t.field("priceText", &MainMenuManager::priceText);
  t.state("controlsInverted", &MainMenuManager::controlsInverted);
  t.field("invertControlsLabel", &MainMenuManager::invertControlsLabel);
  t.field("jetNameText", &MainMenuManager::jetNameText);

  t.operation("PlayBtn", &MainMenuManager::PlayBtn);
  t.operation("selectLevel", &MainMenuManager::selectLevel);
  t.operation("openGame", &MainMenuManager::openGame);
  t.operation("BackToMenu", &MainMenuManager::BackToMenu);
  t.operation("BackToLS", &MainMenuManager::BackToLS);
  t.operation("OnRight", &MainMenuManager::OnRight);
  t.operation("OnLeft", &MainMenuManager::OnLeft);
  t.operation("BuyPlane", &MainMenuManager::BuyPlane);
  t.operation("CheckPlanes", &MainMenuManager::CheckPlanes);
  t.operation("OpenSettings", &MainMenuManager::OpenSettings);
  t.operation("InvertUserControls", &MainMenuManager::InvertUserControls);
  t.operation("TouchPadControls", &MainMenuManager::TouchPadControls);
  t.operation("JoystickControl", &MainMenuManager::JoystickControl);
  t.operation("ExitOpen", &MainMenuManager::ExitOpen);
  t.operation("exitConfirm", &MainMenuManager::exitConfirm);
  t.operation("exitCancelled", &MainMenuManager::exitCancelled);
  t.operation("privacyPolicy", &MainMenuManager::privacyPolicy);
  t.operation("moreGames", &MainMenuManager::moreGames);
  t.operation("RateUs", &MainMenuManager::RateUs);
}

// Fills the whole menu before the player can act; the opening sequence runs on beside the rest of
// this method.
void MainMenuManager::start() {
  engine().time().setTimeScale(1);
  // The menu always opens on jet 0, whatever the last battle flew.
  currentPlane = 0;
  // Besides hiding the other jets, this leaves the stat bars, price and name to jet 0, whose
  // PlaneDetails writes them when it is enabled.
  for (size_t i = 0; i < jets.size(); ++i) showJet(static_cast<int>(i), i == 0);
  RefreshLevelButtons();
  RefreshCoins();
  // Jet 0 is free. The write has to come before CheckPlanes, which copies ownership out of the
  // store; otherwise a new player would find the first jet locked behind the buy panel.
  engine().prefs().setInt(progress::planeKey(0), progress::kOwned);
  CheckPlanes();
  RefreshBuyPanel();
  startSequence(OpeningSequence());
  RefreshInvertLabel();
}

// ---- sequences -----------------------------------------------------------------------------

Sequence MainMenuManager::OpeningSequence() {
  setShown(loadingPanel, true);
  co_await seconds(1.5f);
  setShown(loadingPanel, false);
  setShown(mainPanel, true);
  // The advertising SDK is set up only once the main panel is showing, and a run without an
  // advertising manager skips it.
  if (AdsInAppManager* ads = AdsInAppManager::instance(world())) ads->InitializeAdsSdk();
  report(kMenuEvents, kDesignEvent, "MainScreen-First");
}

Sequence MainMenuManager::ToLevelSelectSequence() {
  setShown(mainPanel, false);
  setShown(loadingPanel, true);
  co_await seconds(1.0f);
  // Asked for midway between the two waits, while the loading panel covers the change of screen.
  // The sequence does not wait for the advertisement: its own delays come to 2 seconds either way.
  showInterstitial();
  co_await seconds(1.0f);
  setShown(loadingPanel, false);
  setShown(levelSelectPanel, true);
  report(kMenuEvents, kDesignEvent, "LSScreen");
}

// Keeps the same 2 second pace as the other forward moves, but shows no interstitial.
Sequence MainMenuManager::ToHangarSequence() {
  setShown(levelSelectPanel, false);
  setShown(loadingPanel, true);
  co_await seconds(1.0f);
  co_await seconds(1.0f);
  setShown(loadingPanel, false);
  setShown(hangarPanel, true);
  report(kMenuEvents, kDesignEvent, "JSScreen");
}

// Browsing the hangar changes only currentPlane; this is where the choice reaches the store.
Sequence MainMenuManager::ToBattleSequence() {
  // Stored first: leaving the game during the transition keeps the choice.
  engine().prefs().setInt(progress::kCurrentPlane, currentPlane);
  setShown(hangarPanel, false);
  setShown(loadingPanel, true);
  co_await seconds(1.0f);
  showInterstitial();
  co_await seconds(1.0f);
  report(kMenuEvents, kDesignEvent, "GPScreen");
  engine().loadScene(scenes::kBattle);
}

// ---- panels ----------------------------------------------------------------------------------

void MainMenuManager::PlayBtn() {
  startSequence(ToLevelSelectSequence());
  report(kMenuEvents, kButtonClicked, "PlayButton");
}

// The level is written before the transition, so a player who comes back and picks another simply
// overwrites it.
void MainMenuManager::selectLevel(int level) {
  engine().prefs().setInt(progress::kCurrentLevel, level);
  startSequence(ToHangarSequence());
}

// Ownership is not looked at here: RefreshBuyPanel keeps the select button inactive for a jet that
// is not owned.
void MainMenuManager::openGame() { startSequence(ToBattleSequence()); }

void MainMenuManager::BackToMenu() {
  setShown(levelSelectPanel, false);
  setShown(mainPanel, true);
}

void MainMenuManager::BackToLS() {
  setShown(hangarPanel, false);
  setShown(levelSelectPanel, true);
}

// ---- the hangar ------------------------------------------------------------------------------

PlaneDetails* MainMenuManager::details(int index) const {
  // The sign is tested before the cast, since a negative index would turn into a huge size_t.
  // Callers also get nullptr for an empty reference or a jet without PlaneDetails, and have to
  // check for it.
  if (index < 0 || static_cast<size_t>(index) >= jets.size()) return nullptr;
  Object* jet = jets[static_cast<size_t>(index)].get();
  return jet ? jet->getComponent<PlaneDetails>() : nullptr;
}

// An index outside the list is ignored.
void MainMenuManager::showJet(int index, bool on) {
  if (index >= 0 && static_cast<size_t>(index) < jets.size()) setShown(jets[static_cast<size_t>(index)], on);
}

void MainMenuManager::OnRight() {
  // The size is cast to int before the subtraction: with no jets the limit is -1 and nothing
  // moves, where an unsigned 0 - 1 would wrap to a huge number. With three jets the display stops
  // at index 2 and does not go round.
  if (currentPlane < static_cast<int>(jets.size()) - 1) {
    showJet(currentPlane, false);
    currentPlane += 1;
    // Showing the jet makes its PlaneDetails write the bars, price and name, which leaves only the
    // ownership controls to refresh below.
    showJet(currentPlane, true);
  }
  RefreshBuyPanel();
}

// Mirror of OnRight, stopping at jet 0.
void MainMenuManager::OnLeft() {
  if (currentPlane > 0) {
    showJet(currentPlane, false);
    currentPlane -= 1;
    showJet(currentPlane, true);
  }
  RefreshBuyPanel();
}

void MainMenuManager::BuyPlane() {
  PlaneDetails* jet = details(currentPlane);
  // Without PlaneDetails there is no price, so nothing can be bought.
  if (!jet) return;
  const int price = jet->price;
  // A total equal to the price is not enough.
  if (coins <= price) {
    setShown(notEnoughCoinsPanel, true);
    return;
  }
  // The check above leaves at least one coin: 500 coins and a price of 499 leave 1.
  coins -= price;
  // One change in the store: a crash cannot take the coins without giving the jet.
  const std::string key = progress::planeKey(currentPlane);
  engine().prefs().setInts({{progress::kCoins, coins}, {key, progress::kOwned}});
  // Reads the new total back from the store, so the texts show what was saved.
  RefreshCoins();
  // Has to run before RefreshBuyPanel, which looks at ownedState and not at the store; in the
  // other order the bought jet would still appear as unowned.
  CheckPlanes();
  RefreshBuyPanel();
  report("PurchaseEvents", "PurchaseSuccessful", key);
}

// Copies each jet's saved ownership into its PlaneDetails. A jet with no entry in the store reads
// 0, which is not owned.
void MainMenuManager::CheckPlanes() {
  for (size_t i = 0; i < jets.size(); ++i)
    if (PlaneDetails* d = details(static_cast<int>(i)))
      d->ownedState = engine().prefs().getInt(progress::planeKey(static_cast<int>(i)), 0);
}

// Buying and selecting exclude each other: an owned jet hides the buy panel and enables the select
// button, any other does the reverse. A jet without PlaneDetails counts as not owned.
void MainMenuManager::RefreshBuyPanel() {
  const PlaneDetails* jet = details(currentPlane);
  const bool owned = jet && jet->ownedState == progress::kOwned;
  setShown(buyPanel, !owned);
  if (Object* o = selectButton.get())
    if (Button* b = o->getComponent<Button>()) b->setInteractable(owned);
}

void MainMenuManager::RefreshLevelButtons() {
  levelsUnlocked = engine().prefs().getInt(progress::kLevelsUnlocked, 0);
  // The stored value is the highest open level index, not a count, hence the <=: 0 opens the first
  // level and 3 opens the four at indexes 0 to 3. Buttons are only ever enabled here, so the
  // locked ones must be authored as not interactable.
  for (int i = 0; i <= levelsUnlocked; ++i) {
    const auto at = static_cast<size_t>(i);
    // The saved value may exceed the number of buttons or labels; both lists are checked
    // separately because their lengths can differ.
    if (at < levelButtons.size())
      if (Object* o = levelButtons[at].get())
        if (Button* b = o->getComponent<Button>()) b->setInteractable(true);
    if (at < levelLabels.size())
      if (Object* o = levelLabels[at].get())
        if (Text* text = o->getComponent<Text>()) text->setText("Unlocked");
  }
}

// The store is the source of the total; the coins member is a copy that BuyPlane checks prices
// against. Code that changes the stored coins has to call this afterwards.
void MainMenuManager::RefreshCoins() {
  coins = engine().prefs().getInt(progress::kCoins, 0);
  const std::string shown = std::to_string(coins);
  for (const Ref<Object>& r : coinTexts)
    if (Object* o = r.get())
      if (Text* text = o->getComponent<Text>()) text->setText(shown);
}

// ---- settings ----------------------------------------------------------------------------------

void MainMenuManager::OpenSettings() { setShown(settingsPanel, true); }

void MainMenuManager::RefreshInvertLabel() {
  // Anything but kInverted, including a missing entry, means normal controls. The label names what
  // a press will do, so it offers the reset while the controls are inverted.
  controlsInverted = engine().prefs().getInt(progress::kControlsInvert, 0) == progress::kInverted;
  if (Text* label = invertControlsLabel.get()) label->setText(controlsInverted ? kResetLabel : kInvertLabel);
}

// Toggles from the cached flag without reading the store again, relying on RefreshInvertLabel
// having matched the two in start. Store, label and flag change together here to keep them in
// step.
void MainMenuManager::InvertUserControls() {
  Text* label = invertControlsLabel.get();
  if (controlsInverted) {
    engine().prefs().setInt(progress::kControlsInvert, 0);
    if (label) label->setText(kInvertLabel);
  } else {
    engine().prefs().setInt(progress::kControlsInvert, progress::kInverted);
    if (label) label->setText(kResetLabel);
  }
  controlsInverted = !controlsInverted;
  setShown(settingsPanel, false);
}

void MainMenuManager::TouchPadControls() {
  // One key holds the control scheme: 0 for the touch pad, kJoystick for the stick.
  engine().prefs().setInt(progress::kIsJoyStick, 0);
  setShown(settingsPanel, false);
}

void MainMenuManager::JoystickControl() {
  engine().prefs().setInt(progress::kIsJoyStick, progress::kJoystick);
  setShown(settingsPanel, false);
}

// ---- exit and links ----------------------------------------------------------------------------

void MainMenuManager::ExitOpen() {
  setShown(exitPanel, true);
  showInterstitial();
  report(kMenuEvents, kDesignEvent, "ExitScreen");
}

void MainMenuManager::exitConfirm() {
  engine().device().quit();
  report(kMenuEvents, kButtonClicked, "ExitConfirm");
}

void MainMenuManager::exitCancelled() {
  setShown(exitPanel, false);
  report(kMenuEvents, kButtonClicked, "ExitCancelled");
}

void MainMenuManager::openPage(const char* url) {
  // Only web addresses are handed to the device; anything else leaves a notice in the log and
  // opens nothing.
  if (isWebAddress(url)) {
    engine().device().openURL(url);
  } else {
    engine().log().notice(std::string("link not opened: '") + url + "' is not an http or https address");
  }
}

void MainMenuManager::privacyPolicy() { openPage(links::privacyPolicy()); }

// The press is reported even when openPage turns the address down.
void MainMenuManager::moreGames() {
  openPage(links::developerPage());
  report(kMenuEvents, kButtonClicked, "MoreGames");
}

void MainMenuManager::RateUs() { openPage(links::storePage()); }

// ---- services ----------------------------------------------------------------------------------

void MainMenuManager::report(const char* event, const char* parameter, const std::string& value) {
  engine().analytics().logEvent(event, parameter, value);
}

// Does nothing in a run without an advertising manager, so callers need no check of their own.
void MainMenuManager::showInterstitial() {
  if (AdsInAppManager* ads = AdsInAppManager::instance(world())) ads->ShowInterstitial();
}

}  // namespace wf
