#pragma once
// What the hangar's four bars say about a jet, read from the jet's battle template so
// that the bars cannot drift from how the jet really flies and fights:
//
//   speed      top speed: FlightSystem baseSpeed + max(baseSpeed, boostSpeed) (the jet
//              cruises at twice its base speed and boosts to base + boost), units/s
//   turn rate  full-stick pitch rate: FlightSystem pitchRate × inputLimit.y degrees a
//              physics step, times 50 steps a second, degrees/s
//   armour     DamageManager hitPoints
//   firepower  every WeaponLauncher of the jet, sustained over its clip and reload:
//              projectile damage × projectilesPerShot × clipSize /
//              (clipSize × fireInterval + reloadTime) (no reload with infiniteAmmo), per s
//
// A bar is the figure over the figure a full bar stands for (kFull*), kept to 0..1.
namespace wf {

class Object;

struct JetStats {
  float speed = 0, turnRate = 0, hitPoints = 0, firepower = 0;
};

inline constexpr float kFullSpeed = 200;      // units a second
inline constexpr float kFullTurnRate = 200;   // degrees a second
inline constexpr float kFullHitPoints = 250;  // hit points
inline constexpr float kFullFirepower = 800;  // damage a second

/// The figures of a jet (a template or a live copy); a part the jet lacks counts 0.
JetStats jetStatsOf(const Object& jet);

/// The four bar fills, in the hangar's order: speed, turn rate, armour, firepower.
struct JetBars {
  float speed = 0, stat2 = 0, stat3 = 0, stat4 = 0;
};
JetBars jetBarsOf(const JetStats& stats);

}  // namespace wf
