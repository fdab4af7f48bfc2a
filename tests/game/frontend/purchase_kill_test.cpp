// A purchase killed at any moment never takes the coins without giving the jet: the
// coin total and the ownership go to the store as one change.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>

#include "app/boot/boot.hpp"
#include "fixture.hpp"
#include "frontend/main_menu_manager.hpp"
#include "mission/progress.hpp"
#include "support/files.hpp"
#include "support/kill_timer.hpp"

namespace wf::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStartCoins = 5000;
constexpr int kPrice = 1000;

// The menu with two jets for sale and nothing on screen.
const char* const kShop = R"([
  {"name": "Menu", "components": [{"type": "MainMenuManager", "jets": ["Jet0", "Jet1"]}]},
  {"name": "Jet0", "components": [{"type": "PlaneDetails"}]},
  {"name": "Jet1", "active": false, "components": [{"type": "PlaneDetails", "price": 1000}]}
])";

// In a child process: opens the shop on the store in `dir`, then buys jet 1 with a kill
// armed `killAfterUs` ahead (none when negative). Writes how long the purchase took on
// `out` and waits to be killed.
[[noreturn]] void buyInChild(const fs::path& dir, double killAfterUs, int out) try {
  Engine engine(gameConfig(dir));
  registerEveryComponent(engine);
  SceneData scene = buildScene("shop.json", {{"objects", nlohmann::json::parse(kShop)}}, engine.registry(),
                               engine.templates(), &engine.assets());
  engine.world().adoptScene(std::move(scene.roots));
  engine.runFrameMicros(16667);
  auto* menu = engine.world().find("Menu")->getComponent<MainMenuManager>();
  menu->OnRight();
  if (killAfterUs >= 0) killMeIn(killAfterUs);
  const auto start = Clock::now();
  menu->BuyPlane();
  const double took = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  if (write(out, &took, sizeof took) != sizeof took) _exit(1);
  for (;;) pause();
} catch (const DataError& e) {
  std::cerr << e.message << "\n";
  _exit(2);
}

struct Trial {
  double tookUs = -1;  // how long the purchase took, when it returned before the kill
  int coins = 0, owned = 0;
};

// One purchase from a store holding 5000 coins and jet 1 not owned, killed
// `killAfterUs` after it began (when negative, only once it has returned).
Trial runTrial(const fs::path& dir, double killAfterUs) {
  {
    Log quiet;
    PrefStore::open(dir, quiet)->setInts({{progress::kCoins, kStartCoins}, {progress::planeKey(1), 0}});
  }
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    buyInChild(dir, killAfterUs, fds[1]);
  }
  close(fds[1]);
  Trial t;
  if (read(fds[0], &t.tookUs, sizeof t.tookUs) != sizeof t.tookUs) t.tookUs = -1;  // killed first
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child failed on its own: " << status;

  Log log;
  auto store = PrefStore::open(dir, log);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  t.coins = store->getInt(progress::kCoins, -1);
  t.owned = store->getInt(progress::planeKey(1), 0);
  return t;
}

TEST(PurchaseKill, AKilledPurchaseNeverTakesTheCoinsWithoutTheJet) {
  TempDir dir;
  // How long a purchase takes here; kills are spread over twice that.
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    const Trial t = runTrial(dir.path(), -1);
    EXPECT_EQ(t.coins, kStartCoins - kPrice);
    EXPECT_EQ(t.owned, progress::kOwned);
    times.push_back(t.tookUs);
  }
  std::sort(times.begin(), times.end());
  const double window = 2 * times[2];

  std::mt19937 random(14);
  std::uniform_real_distribution<double> delay(0, window);
  int bought = 0, notBought = 0;
  constexpr int kTrials = 200;
  for (int i = 0; i < kTrials; ++i) {
    const double after = delay(random);
    const Trial t = runTrial(dir.path(), after);
    const bool paid = t.coins == kStartCoins - kPrice, owned = t.owned == progress::kOwned;
    ASSERT_TRUE(paid == owned && (paid || t.coins == kStartCoins))
        << "trial " << i << ", killed " << after << " us into the purchase: " << t.coins
        << " coins, Plane1 = " << t.owned;
    if (t.tookUs >= 0) {
      EXPECT_TRUE(owned) << "trial " << i << ": a purchase that returned is kept";
    }
    (owned ? bought : notBought) += 1;
  }
  // Kills landed on both sides of the write, so the moments in between were tried too.
  EXPECT_GT(bought, 0);
  EXPECT_GT(notBought, 0);
  std::cout << "a purchase takes " << times[2] << " us; " << kTrials << " kills within " << window << " us: " << bought
            << " bought, " << notBought << " not\n";
}

}  // namespace
}  // namespace wf::test
