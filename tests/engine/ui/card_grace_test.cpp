// A modal card that opens just after a screen appeared does not take the tap the player
// had already aimed at that screen: touches that begin in the card's first moments, and
// a press under way when it opens, reach the screen below. Later touches, and every touch
// on a card that opens on its own, meet the card.
#include "fixture.hpp"

namespace wf::test {
namespace {

class CardGrace : public UiTest {
 protected:
  void SetUp() override {
    json screenBox = {{"name", "Failed"},
                      {"active", false},
                      {"components", json::array({{{"type", "Panel"}}})},
                      {"children", json::array({buttonEntry("Restart", 500, 300, 200, 100)})}};
    json card = canvasEntry(json::array({buttonEntry("Close", 0, 0, 1280, 720)}), {{"modal", true}, {"sortOrder", 10}});
    card["name"] = "Card";
    card["active"] = false;
    open(json::array({canvasEntry(json::array({screenBox})), card}));
    frame();
  }
  // The failure screen, then `after` seconds later the card.
  void screenThenCard(double after) {
    at("Canvas/Failed").setActive(true);
    frame();
    for (double t = 1.0 / 60.0; t < after; t += 1.0 / 60.0) frame();
    at("Card").setActive(true);
    frame();
    journal.clear();
  }
  std::vector<std::string> clicks() {
    std::vector<std::string> out;
    for (const std::string& j : journal)
      if (j.ends_with(".click")) out.push_back(j);
    return out;
  }
};

using Clicks = std::vector<std::string>;

TEST_F(CardGrace, ATapBeginningInTheCardsFirstMomentsReachesTheScreenJustShown) {
  struct Row {
    const char* what;
    double cardAfter;  // seconds after the screen
    int waitFrames;    // frames between the card opening and the touch
    Clicks clicked;
  };
  const Row rows[] = {
      {"the card's first frame", 0.125, 0, {"Restart.click"}},
      {"0.2 s into the card", 0.125, 12, {"Restart.click"}},
      {"0.4 s into the card: the card takes it", 0.125, 24, {"Close.click"}},
      {"a card a second after the screen takes it at once", 1.0, 0, {"Close.click"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();  // a fresh screen and card
    screenThenCard(r.cardAfter);
    frames(r.waitFrames);
    tap({600, 350});
    EXPECT_EQ(clicks(), r.clicked);
    engine.world().destroy(&at("Canvas"));
    engine.world().destroy(&at("Card"));
    frame();
  }
}

TEST_F(CardGrace, APressUnderWayWhenTheCardOpensCompletesOnTheScreen) {
  at("Canvas/Failed").setActive(true);
  frame();
  down({600, 350});
  at("Card").setActive(true);
  frames(40);  // held well past the card's first moments
  up({600, 350});
  EXPECT_EQ(clicks(), (Clicks{"Restart.click"}));
  journal.clear();
  tap({600, 350});
  EXPECT_EQ(clicks(), (Clicks{"Close.click"})) << "the next tap is the card's";
}

}  // namespace
}  // namespace wf::test
