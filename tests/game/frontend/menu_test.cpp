// The main menu as shipped (data/scenes/1_menu.json): what it shows from the saved
// progress, its timed moves and their reports, the hangar, purchases and settings.
#include <string>
#include <vector>

#include "fixture.hpp"
#include "frontend/main_menu_manager.hpp"
#include "frontend/plane_details.hpp"
#include "mission/progress.hpp"
#include "services/ads_in_app_manager.hpp"
#include "services/web_links.hpp"

namespace wf::test {
namespace {

const char* const kMain = "Canvas/Main";
const char* const kLevels = "Canvas/LevelSelect";
const char* const kHangar = "Canvas/Hangar";
const char* const kLoading = "Canvas/Loading";
const char* const kBuy = "Canvas/Hangar/Deal/Buy";
const char* const kStart = "Canvas/Hangar/Deal/Start";
const std::vector<std::string> kCoinTexts = {"Canvas/Main/Coins/Amount", "Canvas/LevelSelect/Coins/Amount",
                                             "Canvas/Hangar/Coins/Amount"};

std::string level(int i) { return "Canvas/LevelSelect/Level" + std::to_string(i); }

class Menu : public GameDataTest {
 protected:
  /// Opens the menu and lets the opening sequence end (the main panel is up).
  void openMenu() {
    open(1);
    frame();  // the menu starts
    seconds(1.5);
    ASSERT_TRUE(shown(kMain));
  }
  MainMenuManager& menu() { return get<MainMenuManager>("Menu"); }
  /// Goes from the main panel to the hangar through level `n`.
  void toHangar(int n = 0) {
    press("Canvas/Main/Side/Play");
    seconds(2);
    press(level(n));
    seconds(2);
    ASSERT_TRUE(shown(kHangar));
  }
  /// The jets of the display that are shown.
  std::vector<int> jetsShown() {
    std::vector<int> out;
    const auto& jets = menu().jets;
    for (size_t i = 0; i < jets.size(); ++i)
      if (jets[i].get()->activeInHierarchy()) out.push_back(static_cast<int>(i));
    return out;
  }
};

TEST_F(Menu, FirstStartShowsAnEmptyStore) {
  openMenu();
  for (const auto& t : kCoinTexts) EXPECT_EQ(textOf(t), "0") << t;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(interactable(level(i)), i == 0) << i;
    EXPECT_EQ(textOf(level(i) + "/Status"), i == 0 ? "Unlocked" : "Locked") << i;
  }
  EXPECT_EQ(pref(progress::planeKey(0)), progress::kOwned);
  EXPECT_EQ(engine.prefs().all().size(), 1u) << "the menu writes nothing but Plane0 on its own";
  EXPECT_EQ(jetsShown(), std::vector<int>{0});
  EXPECT_FALSE(at(kBuy).activeSelf());
  EXPECT_TRUE(interactable(kStart));
  EXPECT_EQ(textOf("Canvas/Settings/Box/Invert/Label"), "INVERT CONTROLS");
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

// "LevelsUnlocked" + 1 buttons are enabled and labelled; the rest stay as authored.
TEST_F(Menu, UnlockedLevelsEnableTheirButtons) {
  for (int unlocked : {0, 4, 9}) {
    SCOPED_TRACE(unlocked);
    engine.prefs().setInt(progress::kLevelsUnlocked, unlocked);
    openMenu();
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(interactable(level(i)), i <= unlocked) << i;
      EXPECT_EQ(textOf(level(i) + "/Status"), i <= unlocked ? "Unlocked" : "Locked") << i;
    }
  }
}

TEST_F(Menu, ABuyNeedsMoreCoinsThanThePrice) {
  struct Case {
    int coins;
    bool bought;
    int left;
  };
  for (Case c : {Case{1000, false, 1000}, Case{1001, true, 1}}) {
    SCOPED_TRACE(c.coins);
    engine.prefs().setInt(progress::kCoins, c.coins);
    engine.prefs().setInt(progress::planeKey(1), 0);
    openMenu();
    toHangar();
    const size_t reportsBefore = reports().size();
    press("Canvas/Hangar/Right");
    get<PlaneDetails>("Display/Jet1").price = 1000;
    EXPECT_TRUE(at(kBuy).activeSelf());
    EXPECT_FALSE(interactable(kStart));
    press("Canvas/Hangar/Deal/Buy/BuyButton");

    EXPECT_EQ(shown("Canvas/NotEnoughCoins"), !c.bought);
    EXPECT_EQ(pref(progress::kCoins), c.left);
    EXPECT_EQ(pref(progress::planeKey(1)), c.bought ? progress::kOwned : 0);
    for (const auto& t : kCoinTexts) EXPECT_EQ(textOf(t), std::to_string(c.left)) << t;
    EXPECT_EQ(at(kBuy).activeSelf(), !c.bought);
    EXPECT_EQ(interactable(kStart), c.bought);
    const std::vector<std::string> all = reports();
    const std::vector<std::string> sent(all.begin() + static_cast<long>(reportsBefore), all.end());
    EXPECT_EQ(sent, c.bought ? std::vector<std::string>{"PurchaseEvents/PurchaseSuccessful/Plane1"}
                             : std::vector<std::string>{});
  }
}

// The arrows stop at both ends (no wrap-around) and refresh the buy panel even then.
TEST_F(Menu, ArrowsStopAtBothEndsAndStillRefreshTheBuyPanel) {
  engine.prefs().setInt(progress::planeKey(4), progress::kOwned);
  openMenu();
  toHangar();
  const int last = static_cast<int>(menu().jets.size()) - 1;
  ASSERT_GE(last, 4) << "the hangar has at least five jets";

  at(kBuy).setActive(true);  // out of step on purpose: the arrow must put it right
  press("Canvas/Hangar/Left");
  EXPECT_EQ(menu().planeOnDisplay(), 0);
  EXPECT_EQ(jetsShown(), std::vector<int>{0});
  EXPECT_FALSE(at(kBuy).activeSelf());

  for (int i = 1; i <= last; ++i) {
    press("Canvas/Hangar/Right");
    EXPECT_EQ(jetsShown(), std::vector<int>{i});
    EXPECT_EQ(textOf("Canvas/Hangar/Heading/JetName"),
              get<PlaneDetails>("Display/Jet" + std::to_string(i)).displayName);
  }
  at(kBuy).setActive(true);
  press("Canvas/Hangar/Right");
  EXPECT_EQ(menu().planeOnDisplay(), last);
  EXPECT_EQ(jetsShown(), std::vector<int>{last});
  EXPECT_FALSE(at(kBuy).activeSelf()) << "jet " << last << " is owned here";
}

// Each forward move shows the loading panel at once and the next panel after its exact
// wait, reporting in order; the back moves are immediate and silent.
TEST_F(Menu, TimedMovesAndTheirReports) {
  engine.prefs().setInt(progress::kLevelsUnlocked, 3);
  open(1);
  frame();  // the menu starts
  EXPECT_TRUE(shown(kLoading));
  frames(89);
  EXPECT_FALSE(shown(kMain));
  frame();  // 1.5 s later
  EXPECT_TRUE(shown(kMain));
  EXPECT_FALSE(shown(kLoading));
  EXPECT_EQ(reports(), std::vector<std::string>{"MainMenuEvents/DesignEvent/MainScreen-First"});

  struct Move {
    const char* button;
    const char* from;
    const char* to;
    const char* report;  // sent at once, before the wait
    const char* reportAfter;
  };
  for (Move m : {Move{"Canvas/Main/Side/Play", kMain, kLevels, "MainMenuEvents/ButtonClicked/PlayButton",
                      "MainMenuEvents/DesignEvent/LSScreen"},
                 Move{"Canvas/LevelSelect/Level3", kLevels, kHangar, nullptr, "MainMenuEvents/DesignEvent/JSScreen"}}) {
    SCOPED_TRACE(m.button);
    std::vector<std::string> want = reports();
    press(m.button);
    EXPECT_FALSE(shown(m.from));
    EXPECT_TRUE(shown(kLoading));
    if (m.report) want.push_back(m.report);
    EXPECT_EQ(reports(), want);
    frames(119);
    EXPECT_FALSE(shown(m.to));
    frame();  // 2 s after the press
    EXPECT_TRUE(shown(m.to));
    EXPECT_FALSE(shown(kLoading));
    want.push_back(m.reportAfter);
    EXPECT_EQ(reports(), want);
  }
  EXPECT_EQ(pref(progress::kCurrentLevel), 3);

  const std::vector<std::string> before = reports();
  press("Canvas/Hangar/Back");
  EXPECT_TRUE(shown(kLevels));
  EXPECT_FALSE(shown(kHangar));
  press("Canvas/LevelSelect/Back");
  EXPECT_TRUE(shown(kMain));
  EXPECT_FALSE(shown(kLevels));
  EXPECT_EQ(reports(), before);
}

// The jet is stored before the two seconds of loading, so leaving during them keeps it;
// the battle is asked for after the report.
TEST_F(Menu, StartingStoresTheJetFirstAndLoadsTheBattleAfterTwoSeconds) {
  engine.prefs().setInt(progress::planeKey(2), progress::kOwned);
  openMenu();
  toHangar();
  press("Canvas/Hangar/Right");
  press("Canvas/Hangar/Right");
  press(kStart);
  EXPECT_EQ(pref(progress::kCurrentPlane), 2);
  EXPECT_TRUE(shown(kLoading));
  EXPECT_FALSE(shown(kHangar));
  frames(119);
  EXPECT_EQ(reports().back(), "MainMenuEvents/DesignEvent/JSScreen");
  EXPECT_TRUE(shown(kLoading)) << "the loading panel stays up until the scene changes";
  frame();
  EXPECT_EQ(reports().back(), "MainMenuEvents/DesignEvent/GPScreen");
  EXPECT_EQ(engine.currentScene(), 2);
}

// With an advertising manager the transitions to the level list and to the battle show
// an interstitial half-way, and so does the exit question; the timings stay.
TEST_F(Menu, InterstitialsComeHalfWayThroughTheirMoves) {
  open(1);
  engine.world().createObject("Ads")->addComponent<AdsInAppManager>();
  frame();
  seconds(1.5);
  auto interstitials = [&] {
    int n = 0;
    for (const auto& line : engine.log().lines()) n += line == "Interstitial Not Loaded";
    return n;
  };
  press("Canvas/Main/Side/Play");
  frames(59);
  EXPECT_EQ(interstitials(), 0);
  frame();
  EXPECT_EQ(interstitials(), 1);
  frames(60);
  EXPECT_TRUE(shown(kLevels));
  press(level(0));
  seconds(2);
  EXPECT_EQ(interstitials(), 1) << "none on the way to the hangar";
  press(kStart);
  seconds(1);
  EXPECT_EQ(interstitials(), 2);
  seconds(1);
  EXPECT_EQ(engine.currentScene(), 2);

  engine.loadScene(1);
  frame();
  frame();
  seconds(1.5);
  press("Canvas/Main/Side/Exit");
  EXPECT_EQ(interstitials(), 3);
}

// Whatever the last battle flew, the menu opens again with its opening and jet 0.
TEST_F(Menu, ComingBackShowsTheOpeningAndJetZero) {
  for (int plane = 1; plane <= 4; ++plane) engine.prefs().setInt(progress::planeKey(plane), progress::kOwned);
  engine.prefs().setInt(progress::kCurrentPlane, 3);
  openMenu();
  toHangar();
  press("Canvas/Hangar/Right");
  EXPECT_EQ(jetsShown(), std::vector<int>{1});

  engine.loadScene(1);
  frame();  // the load, at the end of the frame
  frame();  // the menu starts again
  EXPECT_TRUE(shown(kLoading));
  EXPECT_FALSE(shown(kHangar));
  seconds(1.5);
  EXPECT_TRUE(shown(kMain));
  EXPECT_EQ(reports().back(), "MainMenuEvents/DesignEvent/MainScreen-First");
  EXPECT_EQ(menu().planeOnDisplay(), 0);
  EXPECT_EQ(jetsShown(), std::vector<int>{0});
  EXPECT_EQ(pref(progress::kCurrentPlane), 3) << "the menu only writes it when a battle starts";
}

TEST_F(Menu, SettingsWriteTheirKeysAndCloseThemselves) {
  struct Case {
    const char* button;
    const char* key;
    int value;
    const char* label;
  };
  // In order: the inversion twice, then both steering schemes.
  const Case cases[] = {
      {"Invert", "ControlsInvert", 1001, "RESET CONTROLS"},
      {"Invert", "ControlsInvert", 0, "INVERT CONTROLS"},
      {"Joystick", "IsJoyStick", 10, "INVERT CONTROLS"},
      {"TouchPad", "IsJoyStick", 0, "INVERT CONTROLS"},
  };
  openMenu();
  const size_t reportsBefore = reports().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.value));
    press("Canvas/Main/Side/Settings");
    ASSERT_TRUE(shown("Canvas/Settings"));
    press(std::string("Canvas/Settings/Box/") + c.button);
    EXPECT_EQ(pref(c.key), c.value);
    EXPECT_EQ(textOf("Canvas/Settings/Box/Invert/Label"), c.label);
    EXPECT_FALSE(shown("Canvas/Settings"));
    EXPECT_TRUE(shown(kMain));
  }
  EXPECT_EQ(reports().size(), reportsBefore) << "settings choices are not reported";
}

// Only 1001 reads as inverted when the menu starts.
TEST_F(Menu, TheInversionLabelFollowsTheStore) {
  for (auto [stored, label] : {std::pair{1001, "RESET CONTROLS"}, std::pair{1, "INVERT CONTROLS"}}) {
    engine.prefs().setInt(progress::kControlsInvert, stored);
    openMenu();
    EXPECT_EQ(textOf("Canvas/Settings/Box/Invert/Label"), label) << stored;
  }
}

TEST_F(Menu, ExitAndLinks) {
  openMenu();
  press("Canvas/Main/Side/Exit");
  EXPECT_TRUE(shown("Canvas/Exit"));
  press("Canvas/Exit/Box/No");
  EXPECT_FALSE(shown("Canvas/Exit"));
  press("Canvas/Main/Side/Privacy");
  press("Canvas/Main/Side/MoreGames");
  press("Canvas/Main/Side/RateUs");
  press("Canvas/Main/Side/Exit");
  press("Canvas/Exit/Box/Yes");

  const std::vector<std::string> want = {
      "MainMenuEvents/DesignEvent/MainScreen-First", "MainMenuEvents/DesignEvent/ExitScreen",
      "MainMenuEvents/ButtonClicked/ExitCancelled",  "MainMenuEvents/ButtonClicked/MoreGames",
      "MainMenuEvents/DesignEvent/ExitScreen",       "MainMenuEvents/ButtonClicked/ExitConfirm"};
  EXPECT_EQ(reports(), want);
  std::vector<std::string> requests;
  for (const auto& r : engine.device().requests()) requests.push_back(r.kind + " " + r.argument);
  const std::vector<std::string> wantRequests = {"openURL " + std::string(links::privacyPolicy()),
                                                 "openURL " + std::string(links::developerPage()),
                                                 "openURL " + std::string(links::storePage()), "quit "};
  EXPECT_EQ(requests, wantRequests);
}

// Esc goes back: level list to main, hangar to level list, main to the exit question;
// and the whole way to a battle takes only keys.
TEST_F(Menu, KeysReachEveryPanelAndEscGoesBack) {
  openMenu();
  key(kCancelKey);
  EXPECT_TRUE(shown("Canvas/Exit"));
  key(kCancelKey);
  EXPECT_FALSE(shown("Canvas/Exit"));

  key(kSubmitKey);  // Play has the focus
  seconds(2);
  ASSERT_TRUE(shown(kLevels));
  key(kCancelKey);
  EXPECT_TRUE(shown(kMain));
  key(kSubmitKey);
  seconds(2);
  key(kSubmitKey);  // level 1, the only one open
  seconds(2);
  ASSERT_TRUE(shown(kHangar));
  key(kCancelKey);
  EXPECT_TRUE(shown(kLevels));
  key(kSubmitKey);
  seconds(2);
  ASSERT_TRUE(shown(kHangar));
  // Focus starts on the right arrow: down to the start control, Enter.
  key(kUiDownKey);
  key(kSubmitKey);
  EXPECT_EQ(pref(progress::kCurrentPlane), 0);
  EXPECT_TRUE(shown(kLoading));
}

}  // namespace
}  // namespace wf::test
