// The logbook in the menu as shipped: the level list's badges and the pilot log page,
// both made only when first shown and filled from the store each time.
#include "engine/data/loader.hpp"
#include "game/frontend/fixture.hpp"
#include "logbook/logbook_keys.hpp"

namespace wf::test {
namespace {

namespace keys = logbook;

class LogbookMenuTest : public GameDataTest {
 protected:
  // A missing object and an object without a Text both give a marker holding the path, so a failed
  // comparison names what was not found instead of crashing on a null pointer.
  std::string text(const std::string& path) {
    Object* o = find(path);
    auto* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text() : "<no text at " + path + ">";
  }
};

TEST_F(LogbookMenuTest, TheLevelListShowsEachLevelsMedalAndBestTime) {
  PrefStore& p = engine.prefs();
  p.setInts({{keys::medalKey(0), 3}, {keys::bestTimeKey(0), 75360}, {keys::bestTimeKey(1), 121000}});
  open(1);
  seconds(2);
  EXPECT_EQ(find("Canvas/LevelSelect/Level0/LogbookBadge"), nullptr) << "nothing made before the list is shown";
  press("Canvas/Main/Side/Play");
  seconds(2.5);
  ASSERT_TRUE(find("Canvas/LevelSelect")->activeInHierarchy());
  const std::string badge = "Canvas/LevelSelect/Level%/LogbookBadge";
  auto at = [&](int level, const std::string& child) {
    std::string path = badge;
    path.replace(path.find('%'), 1, std::to_string(level));
    return path + "/" + child;
  };
  // Times are stored in milliseconds and cut to tenths, not rounded: 75360 is 75.36 s, shown as
  // 1:15.3 and not 1:15.4.
  EXPECT_EQ(text(at(0, "Line")), "GOLD  best 1:15.3");
  EXPECT_TRUE(find(at(0, "Star"))->activeSelf());
  EXPECT_EQ(text(at(1, "Line")), "best 2:01.0") << "a win without a medal still has its time";
  EXPECT_FALSE(find(at(1, "Star"))->activeSelf());
  EXPECT_EQ(text(at(9, "Line")), "") << "not won yet";

  // A better medal won since shows the next time the list is shown.
  p.setInt(keys::medalKey(1), 2);
  press("Canvas/LevelSelect/Back");
  press("Canvas/Main/Side/Play");
  seconds(2.5);
  EXPECT_EQ(text(at(1, "Line")), "SILVER  best 2:01.0");
}

TEST_F(LogbookMenuTest, ThePilotLogPageShowsTheStatisticsAndGoesBack) {
  PrefStore& p = engine.prefs();
  // The figures fit together: the two jets' 100 and 3625 seconds add up to the 3725 flown, and the
  // three wins and one loss to the four battles.
  p.setInts({{keys::kFlightSeconds, 3725},
             {keys::kBattles, 4},
             {keys::kWon, 3},
             {keys::kLost, 1},
             {keys::jetSecondsKey(0), 100},
             {keys::jetSecondsKey(2), 3625},
             {keys::kKills, 7},
             {keys::kKillsGun, 5},
             {keys::kKillsMissile, 2},
             {keys::kRoundsFired, 80},
             {keys::kRoundsHit, 12},
             {keys::killsOfKindKey("heavy"), 1},
             {keys::kDeathsGround, 1},
             {keys::medalKey(4), 3}});
  open(1);
  seconds(2);
  press("Canvas/Main/PilotLog");
  Object* page = find("Canvas/LogbookPilotPage");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->activeInHierarchy());
  const std::string flying = text("Canvas/LogbookPilotPage/Flying/Values");
  // 3725 s reads 1:02:05, and the jet named is the one flown longest, 3625 s or 1:00:25. 12 hits
  // of 80 rounds make 15%. No missiles are stored as fired, so words replace a percentage that
  // would divide by zero.
  EXPECT_NE(flying.find("1:02:05\n4\n3\n1\n0\nGUARDIAN (1:00:25)\n12 of 80 (15%)\nnone fired\n"), std::string::npos)
      << flying;
  EXPECT_NE(text("Canvas/LogbookPilotPage/Kills/Labels").find("heavies"), std::string::npos);
  // The single heavy kill is the 1 on the ninth line; counts with nothing stored show as 0.
  EXPECT_NE(text("Canvas/LogbookPilotPage/Kills/Values").find("7\n5\n2\n0\n0\n0\n0\n0\n1\n0\n"), std::string::npos);
  // Compared whole, blank line included. The ground death accounts for both 1s above the blank
  // line, the gold medal at level index 4 for the one below.
  EXPECT_EQ(text("Canvas/LogbookPilotPage/Deaths/Values"), "1\n0\n0\n1\n\n1\n0\n0\n");

  key("Cancel");
  EXPECT_FALSE(page->activeInHierarchy()) << "Esc goes back to the main panel";
  press("Canvas/Main/PilotLog");
  int pages = 0;
  // Counts children by name, since a lookup by path would not reveal a second page made by the
  // second press.
  for (const auto& child : find("Canvas")->children()) pages += child->name() == "LogbookPilotPage";
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(page->activeInHierarchy()) << "the same page again";
}

}  // namespace
}  // namespace wf::test
