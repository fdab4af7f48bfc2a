#pragma once
// A phone's motion sensor as the game reads acceleration. Browsers report the
// accelerometer including gravity in m/s² along the device's own axes (x to the right
// and y to the top of the phone held upright, z out of the screen) and, by the standard,
// as the push that holds the phone up: face up on a table reads (0, 0, +9.81). Safari on
// iOS reports the opposite sign. The game reads gravity's pull in g along the screen's
// axes as the player sees them (x right, y up the screen, z out of it; face up reads
// (0, 0, -1)), so a landscape phone must be turned by the screen's orientation.
// Pure arithmetic, no browser: the web platform feeds it.
#include "core/vec3.hpp"

namespace wf {

/// One g in m/s².
inline constexpr float kStandardGravity = 9.80665f;

/// `includingGravity` (m/s², device axes) as the game's acceleration. `orientationDegrees`
/// is how far the phone is turned counter-clockwise from upright (the screen orientation angle: 0
/// upright, 90 in landscape with the phone's top on the left, 270 with it on the right,
/// 180 upside down); `pullSign` says the reading is gravity's pull already (iOS).
Vec3 screenAcceleration(Vec3 includingGravity, int orientationDegrees, bool pullSign);

}  // namespace wf
