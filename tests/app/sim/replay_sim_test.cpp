// `wingfire sim --record` and `--replay`: a battle replayed gives the recording's report
// byte for byte; another build's replay, a damaged one and one that goes another way are
// each refused or reported with one line.
#include <gtest/gtest.h>

#include "replays/replay.hpp"
#include "support/files.hpp"

namespace wf::test {
namespace {

struct Recorded {
  RunResult run;
  fs::path file;
};

Recorded recordBattle(const TempDir& dir, std::vector<std::string> scene, const std::string& name) {
  Recorded r{{}, dir / name};
  std::vector<std::string> args{"sim"};
  args.insert(args.end(), scene.begin(), scene.end());
  for (const char* a : {"--autopilot", "--seed", "3", "--record"}) args.push_back(a);
  args.push_back(r.file.string());
  r.run = runWingfire(args, dir.path());
  return r;
}

TEST(SimReplay, AnAutopilotBattleAndTheSkirmishReplayByteForByte) {
  TempDir dir;
  const std::vector<std::pair<std::vector<std::string>, const char*>> battles = {
      {{"--scene", "2", "--pref", "CurrentLevel=0", "--seconds", "300", "--battles", "1"}, "level1.wfreplay"},
      {{"--scene", "3", "--seconds", "20", "--watch", "Player.transform.position"}, "skirmish.wfreplay"},
  };
  for (auto& [scene, name] : battles) {
    Recorded rec = recordBattle(dir, scene, name);
    ASSERT_EQ(rec.run.status, 0) << rec.run.err;
    std::vector<std::string> args{"sim", "--replay", rec.file.string()};
    if (std::string(name) == "skirmish.wfreplay") args.insert(args.end(), {"--watch", "Player.transform.position"});
    RunResult again = runWingfire(args, dir.path());
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, rec.run.out) << name;
    ASSERT_EQ(again.errLines().size(), 1u) << again.err;
    EXPECT_NE(again.err.find("matches the recording"), std::string::npos) << again.err;
  }
}

TEST(SimReplay, AnotherBuildADamagedFileAndADivergenceEachSayOneLine) {
  TempDir dir;
  Recorded rec = recordBattle(dir, {"--scene", "2", "--seconds", "4"}, "short.wfreplay");
  ASSERT_EQ(rec.run.status, 0) << rec.run.err;
  const Replay good = Replay::load(rec.file);

  Replay otherBuild = good;
  otherBuild.header.build = "feedfacefeedface";
  Replay wentAnotherWay = good;
  wentAnotherWay.frames[99].check ^= 1;
  std::string damaged = good.encode();
  damaged.resize(damaged.size() / 2);
  writeFile(dir / "other.wfreplay", otherBuild.encode());
  writeFile(dir / "diverged.wfreplay", wentAnotherWay.encode());
  writeFile(dir / "damaged.wfreplay", damaged);

  struct Case {
    const char* file;
    int status;
    const char* says;
  };
  for (const Case& c : {Case{"other.wfreplay", 2, "was recorded by build feedfacefeedface"},
                        Case{"damaged.wfreplay", 2, "damaged.wfreplay: damaged"},
                        Case{"diverged.wfreplay", 3, "diverges from the recording at frame 100"}}) {
    RunResult r = runWingfire({"sim", "--replay", (dir / c.file).string(), "--report", (dir / "report.json").string()},
                              dir.path());
    EXPECT_EQ(r.status, c.status) << c.file << ": " << r.err;
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // A replay holds its own scene and seed.
  RunResult both = runWingfire({"sim", "--replay", rec.file.string(), "--seed", "4"}, dir.path());
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("--seed cannot go with --replay"), std::string::npos) << both.err;
}

// The Hornet over level 10 (seed 2) is shot down after its third checkpoint; the failure
// screen's retry plays the battle again up to that checkpoint: the same enemies, where
// they were, the same coins and kills, the same clocks; and the battle so retried still
// replays to the same end.
TEST(SimReplay, ARetryFromTheThirdCheckpointResumesItExactly) {
  TempDir dir;
  const fs::path script =
      writeFile(dir / "retry.json", R"({"events": [{"frame": 17060, "button": "BattleUI/Failed/CheckpointRetry"}]})");
  const std::vector<std::string> watched = {"Battle.GameManager.enemiesLeft",      "Battle.GameManager.battleCoins",
                                            "Battle.GameManager.enemiesDestroyed", "tag:Enemy[0].transform.position",
                                            "tag:Player[0].transform.position",    "time.gameTime"};
  std::vector<std::string> args{
      "sim",    "--scene",     "2",       "--frames",       "17100",    "--seed",
      "2",      "--autopilot", "--pref",  "CurrentLevel=9", "--pref",   "CurrentPlane=4",
      "--pref", "Plane4=10",   "--input", script.string(),  "--record", (dir / "retried.wfreplay").string()};
  for (const std::string& w : watched) args.insert(args.end(), {"--watch", w});
  RunResult run = runWingfire(args, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(run.out.find("the retry went another way"), std::string::npos);

  const Replay retried = Replay::load(dir / "retried.wfreplay");
  ASSERT_EQ(retried.header.checkpoints.size(), 3u);  // the third was the last one reached
  const uint64_t atCheckpoint = retried.header.checkpoints.back();
  EXPECT_EQ(retried.header.retriedAt, atCheckpoint);
  for (const std::string& w : watched) {
    const nlohmann::json& values = report["watch"][w];
    // After the frame that pressed the retry, the battle stands where it stood then.
    EXPECT_EQ(values[atCheckpoint - 1], values[17060 - 1]) << w;
    EXPECT_NE(values[17060 - 2], values[17060 - 1]) << w << " (the failure screen is not the checkpoint)";
  }
  RunResult again =
      runWingfire({"sim", "--replay", (dir / "retried.wfreplay").string(), "--report", "/dev/null"}, dir.path());
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.err.find("matches the recording"), std::string::npos) << again.err;
}

// Every level's winning battle, recorded and replayed (a few minutes).
TEST(SimReplay, LongEveryLevelReplaysByteForByte) {
  TempDir dir;
  for (int level = 0; level < 10; ++level) {
    const std::string name = "level" + std::to_string(level + 1) + ".wfreplay";
    Recorded rec = recordBattle(
        dir, {"--scene", "2", "--pref", "CurrentLevel=" + std::to_string(level), "--seconds", "900", "--battles", "1"},
        name);
    ASSERT_EQ(rec.run.status, 0) << rec.run.err;
    EXPECT_NE(rec.run.out.find("\"won\": true"), std::string::npos) << name;
    RunResult again = runWingfire({"sim", "--replay", rec.file.string()}, dir.path());
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, rec.run.out) << name;
  }
}

}  // namespace
}  // namespace wf::test
