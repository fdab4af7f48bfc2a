// The whole journey (buy a jet, win a battle, Next to the following level) killed at
// random moments: whatever instant the kill lands on, the store holds a state the game
// could have saved: never a current level that is locked, and never coins that disagree
// with the jets owned (every coin spent bought a jet, every other change was a win).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "journey_data.hpp"
#include "mission/progress.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

using KillClock = std::chrono::steady_clock;
const fs::path kJourneyData = WINGFIRE_TEST_DATA_DIR;
constexpr int kJourneyCoins = 8000;
constexpr int kJourneyUnlocked = 3;
// The hangar's prices (data/scenes/1_menu.json), jet by jet.
constexpr int kHangarPrices[] = {0, 4000, 7000, 10000, 14500};

int trials() {
  const char* n = std::getenv("WINGFIRE_KILL_TRIALS");
  return n ? std::max(1, std::atoi(n)) : 50;
}

struct Journey {
  fs::path data, save;
  std::vector<std::string> args() const {
    return {"--data",
            data.string(),
            "sim",
            "--scene",
            "0",
            "--seconds",
            "40",
            "--save-dir",
            save.string(),
            "--input",
            (kJourneyData / "frontend" / "journey_next_input.json").string(),
            "--report",
            "/dev/null"};
  }
  void reset() const {
    fs::remove_all(save);
    Log quiet;
    PrefStore::open(save, quiet)
        ->setInts({{progress::kCoins, kJourneyCoins}, {progress::kLevelsUnlocked, kJourneyUnlocked}});
  }
};

// Runs the journey, killed `afterUs` after it started (none when negative); its wall time.
double run(const Journey& j, const fs::path& dir, double afterUs) {
  const auto start = KillClock::now();
  const pid_t pid = spawnWingfire(j.args(), dir);
  EXPECT_NE(pid, 0);
  int status = 0;
  if (afterUs >= 0) {
    std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(afterUs));
    kill(pid, SIGKILL);
  }
  waitpid(pid, &status, 0);
  return std::chrono::duration<double, std::micro>(KillClock::now() - start).count();
}

// What the store holds, checked against what the game could have written.
void expectConsistent(const fs::path& save, const std::string& when) {
  SCOPED_TRACE(when);
  Log log;
  auto store = PrefStore::open(save, log);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  const int level = store->getInt(progress::kCurrentLevel, 0), unlocked = store->getInt(progress::kLevelsUnlocked, 0);
  EXPECT_LE(level, unlocked) << "the current level is locked";
  EXPECT_GE(unlocked, kJourneyUnlocked) << "an unlock was lost";
  int spent = 0;
  for (int i = 1; i < 5; ++i)
    if (store->getInt(progress::planeKey(i), 0) == progress::kOwned) spent += kHangarPrices[i];
  const int change = store->getInt(progress::kCoins, 0) - kJourneyCoins + spent;
  EXPECT_TRUE(change >= 0 && change % progress::kLevelCoins == 0)
      << "coins " << store->getInt(progress::kCoins, 0) << " with " << spent << " spent on jets";
}

TEST(JourneyKill, AKillAtAnyMomentLeavesAStateTheGameCouldHaveSaved) {
  TempDir dir;
  Journey j{journeyData(dir.path()), dir / "save"};
  // The journey as a whole, once: it buys a jet, wins and moves on (so the kills below
  // land among real writes), and how long it takes here.
  j.reset();
  std::vector<double> times;
  for (int i = 0; i < 3; ++i) {
    j.reset();
    times.push_back(run(j, dir.path(), -1));
  }
  {
    Log log;
    auto store = PrefStore::open(j.save, log);
    ASSERT_EQ(store->getInt(progress::kCurrentLevel, 0), 4) << "the journey ends on the next level";
    ASSERT_EQ(store->getInt(progress::kLevelsUnlocked, 0), 4);
    ASSERT_EQ(store->getInt(progress::planeKey(2), 0), progress::kOwned);
  }
  std::sort(times.begin(), times.end());
  std::mt19937 random(33);
  std::uniform_real_distribution<double> at(0, 1.2 * times[1]);
  for (int t = 0, n = trials(); t < n; ++t) {
    j.reset();
    const double after = at(random);
    run(j, dir.path(), after);
    expectConsistent(j.save, "killed " + std::to_string(static_cast<int>(after)) + " us in");
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace wf::test
