// The end of a battle killed at any moment leaves the store as it was or with everything
// the end saves: for a won level the coins, the logbook's statistics, the medal, the best
// time and the achievements; for a lost survival run the statistics and the top-ten table
// (the run entered, the runs below moved down, the old tenth gone), as one change.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>

#include "app/boot/boot.hpp"
#include "engine/data/loader.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/frontend/fixture.hpp"
#include "logbook/battle_tally.hpp"
#include "logbook/survival_table.hpp"
#include "mission/progress.hpp"
#include "support/files.hpp"
#include "support/kill_timer.hpp"

namespace wf::test {
namespace {

using Clock = std::chrono::steady_clock;
using Values = std::vector<std::pair<std::string, int32_t>>;

constexpr int kStartCoins = 5000;

// A battle with no enemy to fight (won at its first frame) on the real battle screens, a
// player and an enemy for the logbook to hear of, and a medal within easy reach.
const char* const kBattle = R"([
  {"name": "Battle", "components": [{"type": "GameManager", "uiManager": "BattleUI", "levels": ["Levels/Level0"]}]},
  {"name": "Levels", "children": [{"name": "Level0", "active": false, "components": [
    {"type": "MedalRules", "seconds": [600, 600, 600], "hitPoints": [0, 0, 0], "accuracy": [0, 0, 0]},
    {"type": "LevelController", "totalEnemies": 0}]}]},
  {"name": "BattleUI", "template": "BattleUI"},
  {"name": "Player", "tag": "Player"},
  {"name": "Enemy", "tag": "Enemy", "components": [{"type": "EnemyKind", "kind": "fighter"}]},
  {"name": "Round"}
])";

struct Reply {
  int frame = -1;      // the frame whose end of battle wrote the store
  double tookUs = -1;  // how long that frame took
};

/// One end of a battle to kill: the store before it, the scene, what happens in a frame,
/// and the key whose change shows the write was made.
struct Scenario {
  const char* name;
  void (*seed)(PrefStore& prefs);
  void (*open)(Engine& engine);
  void (*play)(Engine& engine, int frame);
  const char* writtenKey;
};

void seedCoins(PrefStore& prefs) { prefs.setInt(progress::kCoins, kStartCoins); }

void openBattle(Engine& engine) {
  SceneData scene = buildScene("battle.json", {{"objects", nlohmann::json::parse(kBattle)}}, engine.registry(),
                               engine.templates(), &engine.assets());
  engine.world().adoptScene(std::move(scene.roots));
}

void playBattle(Engine& engine, int frame) {
  if (frame != 2) return;
  // One round fired and one kill with it, as combat would tell them.
  World& w = engine.world();
  auto* tally = w.findObjectOfType<BattleTally>();
  Object *player = w.find("Player"), *enemy = w.find("Enemy"), *round = w.find("Round");
  tally->projectileFired(*player, *round);
  tally->damageTaken(*enemy, DamageInfo{100, player->ref(), round->ref()}, true);
}

// Ten survival records, each beaten by a run that reaches the first wave: the new run
// goes first and pushes the others down.
void seedSurvival(PrefStore& prefs) {
  StoreWrites writes;
  for (int i = 0; i < survival::kTableSize; ++i) {
    survival::Run old{1, 0, 1000 + i, 0, "OLD" + std::to_string(i)};
    writes.clear();
    survival::enter(prefs, old, writes);
    for (const auto& [k, v] : writes) prefs.setInt(k, v);
  }
  prefs.setInt(survival::kNextRunKey, 1);
}

void openArena(Engine& engine) { engine.openScene(engine.sceneFile(3), 3); }

void playArena(Engine& engine, int frame) {
  if (frame == 2)
    if (Object* jet = engine.world().find("Player")) jet->sendMessage(kApplyDamage, DamageInfo{100000, Ref<Object>()});
}

const Scenario kScenarios[] = {
    {"a won level", seedCoins, openBattle, playBattle, progress::kCoins},
    {"a lost survival run", seedSurvival, openArena, playArena, "Logbook.Battles"},
};

// In a child process: plays the scenario on the store in `dir`; when `killAfterUs` is not
// negative, arms a kill that far into frame `killFrame`. Replies and waits to be killed.
[[noreturn]] void battleInChild(const Scenario& sc, const fs::path& dir, int killFrame, double killAfterUs,
                                int out) try {
  Engine engine(gameConfig(dir));
  registerEveryComponent(engine);
  engine.loadData();
  sc.open(engine);
  const int before = engine.prefs().getInt(sc.writtenKey, 0);
  engine.runFrameMicros(16667);
  Reply reply;
  for (int frame = 2; frame < 400 && reply.frame < 0; ++frame) {
    sc.play(engine, frame);
    if (frame == killFrame && killAfterUs >= 0) killMeIn(killAfterUs);
    const auto start = Clock::now();
    engine.runFrameMicros(16667);
    if (engine.prefs().getInt(sc.writtenKey, 0) != before) {
      reply.frame = frame;
      reply.tookUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
  }
  if (write(out, &reply, sizeof reply) != sizeof reply) _exit(1);
  for (;;) pause();
} catch (const DataError& e) {
  std::cerr << e.message << "\n";
  _exit(2);
}

struct Trial {
  Reply reply;  // frame -1: killed before it replied
  Values stored;
};

Trial runTrial(const Scenario& sc, const fs::path& dir, int killFrame, double killAfterUs) {
  fs::remove_all(dir);
  {
    Log quiet;
    auto store = PrefStore::open(dir, quiet);
    PrefStore::Batch one(*store);
    sc.seed(*store);
  }
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    battleInChild(sc, dir, killFrame, killAfterUs, fds[1]);
  }
  close(fds[1]);
  Trial t;
  if (read(fds[0], &t.reply, sizeof t.reply) != sizeof t.reply) t.reply = Reply{};
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child failed on its own: " << status;
  Log log;
  auto store = PrefStore::open(dir, log);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  t.stored = store->all();
  return t;
}

std::string show(const Values& values) {
  std::string s;
  for (const auto& [k, v] : values) s += k + "=" + std::to_string(v) + " ";
  return s;
}

/// Kills the scenario's end of battle 200 times at random moments around its write; the
/// store after each is the one before or the one an unkilled run leaves, which holds
/// every key of `written`.
void killTrials(const Scenario& sc, const std::vector<std::string>& written) {
  SCOPED_TRACE(sc.name);
  TempDir dir;
  Values before;
  {
    Log quiet;
    auto store = PrefStore::inMemory(quiet);
    sc.seed(*store);
    before = store->all();
  }
  // Where the write comes and how long its frame takes here; kills spread over twice that.
  std::vector<double> times;
  Values after;
  int writeFrame = -1;
  for (int i = 0; i < 5; ++i) {
    const Trial t = runTrial(sc, dir.path(), -1, -1);
    ASSERT_GT(t.reply.frame, 0);
    if (writeFrame < 0) writeFrame = t.reply.frame, after = t.stored;
    EXPECT_EQ(t.reply.frame, writeFrame);
    EXPECT_EQ(t.stored, after) << "every unkilled run saves the same";
    times.push_back(t.reply.tookUs);
  }
  for (const std::string& key : written)
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const auto& kv) { return kv.first == key; }) &&
                std::find(before.begin(), before.end(),
                          *std::find_if(after.begin(), after.end(), [&](const auto& kv) { return kv.first == key; })) ==
                    before.end())
        << key << " is written: " << show(after);
  std::sort(times.begin(), times.end());
  const double window = 2 * times[2];

  std::mt19937 random(30);
  std::uniform_real_distribution<double> delay(0, window);
  int saved = 0, notSaved = 0;
  constexpr int kTrials = 200;
  for (int i = 0; i < kTrials; ++i) {
    const double at = delay(random);
    const Trial t = runTrial(sc, dir.path(), writeFrame, at);
    const bool isNew = t.stored == after, isOld = t.stored == before;
    ASSERT_TRUE(isNew || isOld) << "trial " << i << ", killed " << at << " us into the frame: " << show(t.stored);
    if (t.reply.frame > 0) {
      EXPECT_TRUE(isNew) << "trial " << i << ": an end of battle that returned is kept";
    }
    (isNew ? saved : notSaved) += 1;
  }
  EXPECT_GT(saved, 0);
  EXPECT_GT(notSaved, 0);
  std::cout << sc.name << ": the frame of the write takes " << times[2] << " us; " << kTrials << " kills within "
            << window << " us: " << saved << " saved, " << notSaved << " not\n";
}

TEST(EndOfBattleKill, AKilledWinLeavesTheOldValuesOrAllTheNew) {
  killTrials(kScenarios[0], {progress::kCoins, "Logbook.Won", "Logbook.Kills.Gun", "Logbook.Level0.Medal",
                             "Logbook.Level0.BestTime", "Logbook.Achievement.first_win"});
}

TEST(EndOfBattleKill, AKilledSurvivalRecordLeavesTheOldTableOrTheNew) {
  killTrials(kScenarios[1], {"Logbook.Lost", "Logbook.Deaths.Ground", "Logbook.Survival0.Time",
                             "Logbook.Survival0.Name1", "Logbook.Survival9.Time"});
}

}  // namespace
}  // namespace wf::test
