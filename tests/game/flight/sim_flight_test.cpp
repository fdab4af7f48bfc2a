// The flight scene in the sim: scripted drags on the steering pad and the throttle band
// steer and speed the player's jet, and the chase camera settles behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "support/files.hpp"

namespace wf::test {
namespace {

using json = nlohmann::json;

struct Vec {
  double x, y, z;
};
Vec vec(const json& j) { return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>()}; }
double signedAngle(double degrees) { return degrees > 180 ? degrees - 360 : degrees; }

class SimFlight : public ::testing::Test {
 protected:
  /// Runs the flight scene for `seconds` with the given input events; returns the report.
  json run(const json& events, double seconds, const std::vector<std::string>& watches,
           const std::string& sceneFile = {}) {
    std::vector<std::string> args{"sim", "--seconds", std::to_string(seconds), "--report", "-"};
    if (sceneFile.empty()) {
      args.insert(args.end(), {"--scene-file", std::string(WINGFIRE_DATA_DIR) + "/scenes/free_flight.json"});
    } else {
      args.insert(args.end(), {"--scene-file", sceneFile});
    }
    if (!events.empty())
      args.insert(args.end(), {"--input", writeJson(dir / "input.json", {{"events", events}}).string()});
    for (auto& w : watches) args.insert(args.end(), {"--watch", w});
    RunResult r = runWingfire(args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out);
  }
  TempDir dir;
};

TEST_F(SimFlight, DraggingRightOnThePadBanksAndTurnsRight) {
  const json drag =
      json::array({{{"frame", 10},
                    {"drag", {{"id", 0}, {"from", {300, 300}}, {"to", {660, 300}}, {"frames", 120}, {"hold", true}}}}});
  json report = run(drag, 2.5, {"Player.transform.rotation", "Player.transform.forward"});
  const json& rotations = report["watch"]["Player.transform.rotation"];
  const json& forwards = report["watch"]["Player.transform.forward"];
  // Half way through the drag: the right wing is down and the nose swings right (+x).
  EXPECT_LT(signedAngle(vec(rotations[45]).z), -2);
  EXPECT_GT(vec(forwards.back()).x, 0.1);
}

TEST_F(SimFlight, DraggingUpPitchesTheNoseDown) {
  const json drag =
      json::array({{{"frame", 10},
                    {"drag", {{"id", 0}, {"from", {300, 200}}, {"to", {300, 380}}, {"frames", 60}, {"hold", true}}}}});
  json report = run(drag, 1.5, {"Player.transform.forward"});
  EXPECT_LT(vec(report["watch"]["Player.transform.forward"].back()).y, -0.05);
}

TEST_F(SimFlight, TheThrottleBandKeepsApplyingAfterTheFingerLifts) {
  const json tap =
      json::array({{{"frame", 5}, {"drag", {{"id", 0}, {"from", {600, 10}}, {"to", {600, 10}}, {"frames", 1}}}}});
  const std::string speed = "Player.FlightSystem.extraSpeed";
  json untouched = run(json::array(), 3, {speed});
  json throttled = run(tap, 3, {speed});
  const json& plain = untouched["watch"][speed];
  const json& pushed = throttled["watch"][speed];
  // Long after the finger lifted (frame 7) the band still pulls toward the boost speed.
  // Without the band the extra speed relaxes toward the base speed (50); held by the band
  // it stays near the boost speed (60).
  EXPECT_LT(plain.back().get<double>(), 55);
  EXPECT_GT(pushed.back().get<double>(), 58.5);
}

TEST_F(SimFlight, TheChaseCameraSettlesAbout11UnitsBehindAndAbove) {
  json report = run(json::array(), 40, {"Player.transform.position", "ChaseCamera.transform.position"},
                    std::string(WINGFIRE_TEST_DATA_DIR) + "/flight/parked.json");
  const Vec p = vec(report["watch"]["Player.transform.position"].back());
  const Vec c = vec(report["watch"]["ChaseCamera.transform.position"].back());
  EXPECT_NEAR(std::hypot(p.x - c.x, p.y - c.y, p.z - c.z), 11.18, 0.15);
  EXPECT_NEAR(c.y - p.y, 5, 0.1);
}

}  // namespace
}  // namespace wf::test
