#pragma once
// How the keys and the captured mouse fly the jet at a pace a newcomer can hold. The
// flight model's roll and pitch commands follow what they are given only slowly (they
// close on it at the frame time's rate), so a key fed straight in keeps rolling long
// after it is let go. Here a key eases in over `rampSeconds` and back out on release
// (KeyRamp), the eased key asks for a turn rate in degrees per second, and the rates
// are reached by choosing each frame the AxisControl input that brings the commands to
// them (RateHold): the flight model stays as it is, only its input is shaped. While no
// key is held the auto-level assist asks for the rates that bring the wings and the
// nose back to the horizon. Pure logic: the jet's state in, AxisControl input out.
#include "core/quat.hpp"
#include "core/vec2.hpp"
#include "core/vec3.hpp"

namespace wf {

struct DesktopFlightTuning {
  float rampSeconds = 0.3f;     // a held key reaches full deflection
  float releaseSeconds = 0.1f;  // and is back at the centre after its release
  // A key eased in to e asks for |e|^responseCurve of the full rate: a tap gives a fine
  // correction, a held key the whole rate.
  float responseCurve = 2;
  float rollDegreesPerSecond = 150;
  float pitchDegreesPerSecond = 70;
  // A pitch key held on tightens the turn: after holdSeconds the pitch rate grows to
  // hardPitchDegreesPerSecond over hardRampSeconds (a tap stays gentle, a held pull
  // can follow a turning enemy).
  float holdSeconds = 0.6f;
  float hardRampSeconds = 1.0f;
  float hardPitchDegreesPerSecond = 130;
  float turnPerRoll = 0.3f;  // TurnControl input at full roll: a gentle turn without a pull
  float commandRate = 15;    // how fast the flight model's commands are brought to the rates (per second)
  // The auto-level assist: rates per degree off level, and the fastest it turns.
  float levelBankGain = 2.0f;
  float levelPitchGain = 0.8f;
  float levelMaxDegreesPerSecond = 45;
  // And the ground guard: ground (or the sea) met along the way within this many
  // seconds puts the wings level and pulls, whatever the keys say.
  float groundSeconds = 2.5f;
  // The aim reticle: degrees of aim per pixel of mouse movement, how far it may lead
  // the nose, the dead zone around the nose, and how hard the nose follows it.
  float aimDegreesPerPixel = 0.12f;
  float aimMaxDegrees = 45;
  float aimDeadZoneDegrees = 1.5f;
  float aimBankPerDegree = 3.0f;  // bank wanted per degree the reticle lies to the side
  float aimMaxBank = 70;
  float aimRollGain = 3.0f;   // roll rate per degree of bank still wanted
  float aimPitchGain = 4.0f;  // pitch rate per degree the reticle lies above the nose
  float aimYawGain = 2.0f;    // yaw rate per degree it lies to the side of it
  float aimMaxYawDegreesPerSecond = 20;
};

/// One key pair (-1, 0 or +1 held) eased into a deflection in -1..1: it grows toward the
/// held side over rampSeconds and goes back to the centre over releaseSeconds when let
/// go (or when the other key is pressed, before growing that way).
class KeyRamp {
 public:
  float step(float held, float dt, const DesktopFlightTuning& t);
  float value() const { return value_; }
  void reset() { value_ = 0; }

 private:
  float value_ = 0;
};

/// The share of the full rate an eased key asks for.
float keyResponse(float eased, const DesktopFlightTuning& t);

/// The pitch rate (degrees per second, unsigned) of a pitch key held `heldSeconds`.
float pitchRateHeld(float heldSeconds, const DesktopFlightTuning& t);

/// What the flight model's commands answer to: its rates and limits, its commands now.
struct CommandState {
  float roll = 0, pitch = 0;  // degrees per physics step
  float rollRate = 3, pitchRate = 2;
  Vec2 inputLimit{2, 1};
};

/// The AxisControl input that brings the roll and pitch commands toward `wanted` (degrees
/// per physics step; pitch positive noses down, as the commands do) within this frame.
Vec2 axisInputFor(const CommandState& now, Vec2 wanted, float dt, const DesktopFlightTuning& t);

/// The TurnControl input that brings the yaw command (degrees per physics step) toward
/// `wanted`: TurnControl adds to it at the frame time's rate, each step lets a share go.
float turnInputFor(float yaw, float wanted, float yawRate, const DesktopFlightTuning& t);

/// The turn rates (degrees per second; x roll right, y nose down) the auto-level assist
/// asks for: the wings toward level (the shorter way when upside down), and the nose
/// toward the horizon once the wings are nearly level.
Vec2 levelRates(const Quat& rotation, const DesktopFlightTuning& t);

/// The rates (degrees per second; x roll right, y nose down) that get a jet at
/// `rotation` away from the ground ahead: the wings level first, then a full pull.
Vec2 pullUpRates(const Quat& rotation, const DesktopFlightTuning& t);

/// The aim reticle: a direction in the world the nose turns toward, moved by the
/// captured mouse, kept within aimMaxDegrees of the nose.
class AimReticle {
 public:
  void reset(Vec3 nose) { aim_ = nose; }
  /// Mouse movement in pixels (x right, y up) swings the aim about the world up and
  /// about its own horizontal.
  void move(Vec2 pixels, Vec3 nose, const DesktopFlightTuning& t);
  Vec3 direction() const { return aim_; }
  /// The rates (degrees per second; x roll right, y nose down, z yaw right) that turn
  /// the nose onto the aim, or none (zero and false) inside the dead zone.
  bool rates(const Quat& rotation, const DesktopFlightTuning& t, Vec3& out) const;

 private:
  Vec3 aim_{0, 0, 1};
};

}  // namespace wf
