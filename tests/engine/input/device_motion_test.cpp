// A phone's motion sensor as the game's acceleration: the browser's reading along the
// phone's own axes, turned to the screen as the player holds it.
#include <gtest/gtest.h>

#include "engine/input/device_motion.hpp"

namespace wf {
namespace {

constexpr float kG = 9.80665f;  // standard gravity, m/s²

TEST(DeviceMotion, TheReadingIsTurnedToTheScreenAsThePlayerSeesIt) {
  struct Row {
    const char* what;
    Vec3 reading;  // m/s², the push that holds the phone up (face up: +z)
    int angle;     // the screen orientation angle
    bool pullSign;
    Vec3 expected;  // g along the screen: x right, y up the screen, z out of it
  };
  const Row rows[] = {
      {"face up on a table", {0, 0, kG}, 0, false, {0, 0, -1}},
      {"upright in the hand", {0, kG, 0}, 0, false, {0, -1, 0}},
      {"upright, its right side lowered", {-kG, 0, 0}, 0, false, {1, 0, 0}},
      // Turned counter-clockwise, top to the left: its own y points left, its x up.
      {"landscape top left, held level", {kG, 0, 0}, 90, false, {0, -1, 0}},
      {"landscape top left, the player's right lowered", {0, kG, 0}, 90, false, {1, 0, 0}},
      {"landscape top right, held level", {-kG, 0, 0}, 270, false, {0, -1, 0}},
      {"landscape top right given as -90", {-kG, 0, 0}, -90, false, {0, -1, 0}},
      {"landscape top right, the player's right lowered", {0, -kG, 0}, 270, false, {1, 0, 0}},
      {"upside down", {0, -kG, 0}, 180, false, {0, -1, 0}},
      {"an angle between quarter turns goes to the nearest", {kG, 0, 0}, 80, false, {0, -1, 0}},
      // iOS reports gravity's pull itself.
      {"iOS, face up", {0, 0, -kG}, 0, true, {0, 0, -1}},
      {"iOS, landscape top left, held level", {-kG, 0, 0}, 90, true, {0, -1, 0}},
  };
  for (const Row& r : rows) {
    const Vec3 a = screenAcceleration(r.reading, r.angle, r.pullSign);
    EXPECT_NEAR(a.x, r.expected.x, 1e-5f) << r.what;
    EXPECT_NEAR(a.y, r.expected.y, 1e-5f) << r.what;
    EXPECT_NEAR(a.z, r.expected.z, 1e-5f) << r.what;
  }
}

}  // namespace
}  // namespace wf
