// The warnings of a threat to the player's jet, on the missile range: a site 600 m
// behind locks on, launches after its delay, and its missile closes on the slow jet.
// Through the binary: the LOCK and MISSILE states frame by frame. In the engine: what
// the HUD draws and the beeps in the sound log.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.hpp"
#include "engine/gui/gui.hpp"
#include "game/frontend/fixture.hpp"
#include "support/bounded_run.hpp"
#include "threats/lead_pipper.hpp"
#include "threats/threat_warning.hpp"

namespace wf::test {
namespace {

const std::filesystem::path kRange = std::filesystem::path(WINGFIRE_TEST_DATA_DIR) / "threats" / "missile_range.json";

TEST(ThreatWarnings, LockThenMissileFromTheLaunchFrameUntilTheFrameItIsGone) {
  TempDir dir;
  const BoundedRun r = runBounded({"--data",
                                   WINGFIRE_DATA_DIR,
                                   "sim",
                                   "--scene-file",
                                   kRange.string(),
                                   "--seconds",
                                   "14",
                                   "--fps",
                                   "50",
                                   "--watch",
                                   "Player.ThreatWarning.locked",
                                   "--watch",
                                   "Player.ThreatWarning.incoming",
                                   "--watch",
                                   "Player.ThreatWarning.beepInterval",
                                   "--watch",
                                   "Site/Rail.WeaponLauncher.ammo",
                                   "--watch",
                                   "Site/Rail.WeaponLauncher.lockedTarget",
                                   "--watch",
                                   "tag:EnemyMissile[0].transform.position",
                                   "--watch",
                                   "Player.DamageManager.hitPoints"},
                                  dir.path(), 120);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto report = nlohmann::json::parse(r.out);
  const auto& w = report["watch"];
  const auto& locked = w["Player.ThreatWarning.locked"];
  const auto& incoming = w["Player.ThreatWarning.incoming"];
  const auto& missile = w["tag:EnemyMissile[0].transform.position"];
  const auto& lockedTarget = w["Site/Rail.WeaponLauncher.lockedTarget"];
  const auto& ammo = w["Site/Rail.WeaponLauncher.ammo"];
  const size_t n = locked.size();

  // LOCK follows the site's lock frame by frame.
  size_t firstLock = n;
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(locked[i].get<bool>(), !lockedTarget[i].is_null()) << "frame " << i;
    if (firstLock == n && locked[i].get<bool>()) firstLock = i;
  }
  ASSERT_LT(firstLock, n);

  // MISSILE: from the frame the missile is fired (ammo 1 -> 0) to the last frame it exists.
  size_t launch = n, gone = n;
  for (size_t i = 1; i < n; ++i) {
    if (launch == n && ammo[i] == 0 && ammo[i - 1] == 1) launch = i;
    if (launch != n && gone == n && missile[i].is_null()) gone = i;
  }
  ASSERT_LT(launch, n);
  ASSERT_LT(gone, n) << "the missile should strike or burn out within the run";
  EXPECT_GT(launch, firstLock);
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(incoming[i].get<int>(), i >= launch && i < gone ? 1 : 0) << "frame " << i;

  // The beep quickens as the missile closes, and the jet was struck.
  const auto& interval = w["Player.ThreatWarning.beepInterval"];
  EXPECT_GT(interval[launch].get<float>(), interval[gone - 1].get<float>() + 0.3f);
  EXPECT_LT(w["Player.DamageManager.hitPoints"][n - 1].get<int>(), 100);
}

class RangeInEngine : public GameDataTest {
 protected:
  void SetUp() override {
    engine.openScene(kRange, -1);
    frame();
  }
  ThreatWarning& warning() { return get<ThreatWarning>("Player"); }
};

TEST_F(RangeInEngine, TheCuesAreDrawnAndTheBeepsComeFasterAsTheMissileCloses) {
  bool sawLock = false, sawMissile = false, sawArrow = false;
  for (int i = 0; i < 60 * 14 && !(sawMissile && warning().incomingMissiles() == 0); ++i) {
    frame();
    const GuiTrace& t = engine.gui().trace();
    if (warning().lockWarning()) sawLock |= t.findText("LOCK") != nullptr;
    if (warning().incomingMissiles() > 0) {
      sawMissile |= t.findText("MISSILE") != nullptr;
      sawArrow |= !t.textures("edge_arrow").empty();  // behind the jet: on the screen's edge
    }
  }
  EXPECT_TRUE(sawLock);
  EXPECT_TRUE(sawMissile);
  EXPECT_TRUE(sawArrow);

  std::vector<double> beeps;
  bool lockTone = false;
  for (const AudioPlay& p : engine.audio().plays()) {
    if (p.clip == "threat_beep") beeps.push_back(p.time);
    lockTone |= p.clip == "threat_lock" && p.loop;
  }
  EXPECT_TRUE(lockTone);
  ASSERT_GE(beeps.size(), 6u);
  // Each gap at most the one before (a frame's slack), and the last far shorter than the first.
  for (size_t i = 2; i < beeps.size(); ++i) EXPECT_LE(beeps[i] - beeps[i - 1], beeps[i - 1] - beeps[i - 2] + 0.02) << i;
  EXPECT_LT(beeps.back() - beeps[beeps.size() - 2], 0.5 * (beeps[1] - beeps[0]));
}

TEST(LeadPipper, TheInterceptPointIsWhereRoundAndTargetMeet) {
  struct Case {
    Vec3 at, v;
    float speed;
    bool meets;
  };
  for (const Case& c : {Case{{0, 0, 400}, {0, 0, 0}, 400, true}, Case{{0, 0, 400}, {100, 0, 0}, 400, true},
                        Case{{0, 0, 400}, {0, 0, -50}, 400, true}, Case{{0, 0, 400}, {0, 0, 500}, 400, false},
                        Case{{0, 0, 400}, {0, 0, 400}, 400, false}, Case{{300, 0, 0}, {0, 0, 400}, 400, false}}) {
    const auto p = LeadPipper::InterceptPoint({}, c.at, c.v, c.speed);
    ASSERT_EQ(p.has_value(), c.meets) << c.at.x << " " << c.v.x << " " << c.v.z;
    if (!p) continue;
    // The round's flight time to the point equals the target's.
    const float tRound = p->length() / c.speed;
    const Vec3 there = c.at + c.v * tRound;
    EXPECT_NEAR(distance(there, *p), 0.0f, 0.05f);
  }
}

}  // namespace
}  // namespace wf::test
