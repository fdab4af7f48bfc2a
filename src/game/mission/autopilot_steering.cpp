#include "mission/autopilot_steering.hpp"

#include <algorithm>
#include <cmath>

#include "core/mathf.hpp"
#include "core/quat.hpp"
#include "engine/scene/object.hpp"
#include "flight/flight_system.hpp"

namespace wf {

namespace {

// Each axis is a second-order loop: the command (degrees per step) follows the stick at
// the rate of one per second, and the stick asks for P × error − D × command. P and D give
// a critically damped turn of about 5 rad/s for the roll and 3 rad/s for the pitch.
constexpr float kRollNaturalRate = 5;
constexpr float kPitchNaturalRate = 3;
// Rolling the direction below the canopy costs this much more than above it (pulling is
// the pilot's habit), and the side chosen last is kept unless the other saves this much.
constexpr float kPushPenalty = 40;
constexpr float kKeepSide = 20;
// The canopy leans toward the sky by this much (the sine of the angle off the nose at
// which the sky and the direction weigh the same): on the direction, the wings level.
constexpr float kSkyBias = 0.01f;
// Within this angle of the nose the roll bound shrinks with the angle, down to this
// share of it (which levels the wings on the direction).
constexpr float kGentleWithin = 12;
constexpr float kLevelRollShare = 0.1f;
// A roll error beyond this keeps the sense of the roll under way.
constexpr float kHalfRoll = 150;

float degrees(float radians) { return radians * kRadToDeg; }

// Near the nose the stick is chosen by trying: each candidate is held for a moment and
// then let go, the jet's own response followed (the flight model's commands closing on
// the stick, the turn that comes with the roll), and the one whose nose stays nearest
// the direction (as it turns) wins. Entered within the first angle, left beyond the second.
constexpr float kTryWithin = 15;
constexpr float kTryBeyond = 25;
constexpr float kTryHold = 0.3f;
constexpr float kTryHorizon = 1.2f;
constexpr int kTrySamples = 6;

struct Response {
  const FlightSystem& flight;
  Quat rotation;
  float sensitivity, step;
  Vec3 direction, turning;
  float levelWeight;  // how much a banked jet costs (wing levelling)

  /// How far (squared degrees, summed over the samples) the nose strays from the
  /// direction while the stick is held at (h, v).
  float cost(float h, float v) const {
    const FlightSystem& f = flight;
    const float rollAsked = clamp(h * sensitivity, -f.inputLimit.x, f.inputLimit.x) * f.rollRate;
    const float pitchAsked = clamp(v * sensitivity, -f.inputLimit.y, f.inputLimit.y) * f.pitchRate;
    float roll = f.roll, pitch = f.pitch, yaw = f.yaw;
    Quat q = rotation;
    const int steps = static_cast<int>(kTryHorizon / step + 0.5f);
    const int every = std::max(1, steps / kTrySamples);
    float total = 0;
    const int held = static_cast<int>(kTryHold / step + 0.5f);
    for (int i = 1; i <= steps; ++i) {
      // The commands close on the stick at the rate of one per second; the turn grows
      // with the stick and decays in every step.
      const bool holding = i <= held;
      roll += ((holding ? rollAsked : 0) - roll) * step;
      pitch += ((holding ? pitchAsked : 0) - pitch) * step;
      if (holding) yaw += h * f.yawRate * step;
      // A step's turn is a few degrees: its three parts may be taken together.
      const float k = 0.5f * kDegToRad;
      q = (q * Quat{pitch * k, yaw * k, -roll * k, 1}).normalized();
      yaw -= yaw * step;
      if (i % every == 0) {
        // 1 - cos: half the squared angle for small ones, and no arc cosine.
        const float t = static_cast<float>(i) * step;
        total += 1 - dot(q * Vec3::forward(), (direction + turning * t).normalized());
        if (levelWeight > 0) total += levelWeight * (1 - dot(q * Vec3::up(), Vec3::up()));
      }
    }
    return total;
  }
};

}  // namespace

Vec2 StickSteering::tryNear(const FlightSystem& f, Vec3 direction, float sensitivity, float physicsStep,
                            bool levelWings, Vec3 turning) const {
  const Response r{f,       f.object().rotation(),      sensitivity, physicsStep, direction.normalized(),
                   turning, levelWings ? 0.0005f : 0.0f};
  // The stick's useful reach: past these the commands are at their bounds (the turn
  // still grows with the horizontal stick, so it keeps the whole of its range).
  const float s = sensitivity > 0 ? sensitivity : 1;
  const float vReach = std::min(1.0f, f.inputLimit.y / s);
  const float hReach = std::min(1.0f, 2 * f.inputLimit.x / s);
  Vec2 best{last_.x, last_.y};
  float bestCost = r.cost(best.x, best.y);
  // A coarse grid over the reach, then finer ones round the best.
  float hStep = hReach / 3, vStep = vReach / 3;
  for (int round = 0; round < 4; ++round) {
    const Vec2 centre = round == 0 ? Vec2{0, 0} : best;
    const int n = round == 0 ? 3 : 2;
    for (int i = -n; i <= n; ++i)
      for (int j = -n; j <= n; ++j) {
        const float h = clamp(centre.x + static_cast<float>(i) * hStep, -hReach, hReach);
        const float v = clamp(centre.y + static_cast<float>(j) * vStep, -vReach, vReach);
        const float c = r.cost(h, v);
        if (c < bestCost) {
          bestCost = c;
          best = {h, v};
        }
      }
    hStep *= 0.35f;
    vStep *= 0.35f;
  }
  return best;
}

Vec2 StickSteering::toward(const FlightSystem& f, Vec3 direction, float sensitivity, float physicsStep, bool levelWings,
                           Vec3 turning) {
  const Object& jet = f.object();
  const Vec3 l = jet.inverseTransformDirection(direction.normalized());
  const Vec3 up = jet.inverseTransformDirection(Vec3::up());
  const float offNose = angleBetween(Vec3::forward(), l);
  if (offNose < (trying_ ? kTryBeyond : kTryWithin)) {
    trying_ = true;
    last_ = tryNear(f, direction, sensitivity, physicsStep, levelWings, turning);
    return last_;
  }
  trying_ = false;

  // Round the nose: 0 straight above the canopy, positive to the right. Straight behind
  // (no side to it) counts as above.
  const Vec2 offset{l.x, l.y};
  const float side = offset.sqrLength() > 1e-12f ? degrees(std::atan2(l.x, l.y)) : 0.0f;
  const float pullRoll = side;
  const float pushRoll = deltaAngle(0, side + 180);
  const float pullCost = std::fabs(pullRoll) + (pushing_ ? kKeepSide : 0);
  const float pushCost = std::fabs(pushRoll) + kPushPenalty + (pushing_ ? 0 : kKeepSide);
  pushing_ = pushCost < pullCost;
  // The part of the way off the nose that pitching covers at this bank.
  const float noseUp = offNose * std::cos((pushing_ ? pushRoll : pullRoll) * kDegToRad) * (pushing_ ? -1.0f : 1.0f);
  // The way the canopy should face: toward the direction (away from it when pushing),
  // bent toward the sky by a little, which wins only when the nose is all but on it.
  const float reach = std::sin(std::min(offNose, 90.0f) * kDegToRad);
  const float sideRad = side * kDegToRad;
  const Vec2 toward = Vec2{std::sin(sideRad), std::cos(sideRad)} * (reach * (pushing_ ? -1.0f : 1.0f));
  const Vec2 canopy = toward + Vec2{up.x, up.y} * (levelWings ? kSkyBias : 0.0f);
  float bankError = canopy.sqrLength() > 1e-12f ? degrees(std::atan2(canopy.x, canopy.y)) : 0.0f;
  // Half a roll either way is the same: the roll already begun goes on.
  if (std::fabs(bankError) > kHalfRoll && bankError * rollingRight_ < 0) bankError += rollingRight_ * 360;
  rollingRight_ = bankError >= 0 ? 1.0f : -1.0f;

  // The loops: the stick asks for a command; AxisControl takes the axis times the
  // sensitivity and the command closes on that, bounded, times the rate.
  // Near the direction the rolls go gently: the stick's turn (it yaws as it rolls) would
  // push the nose off again.
  const float rollBound = f.inputLimit.x * f.rollRate * clamp(offNose / kGentleWithin, kLevelRollShare, 1.0f);
  const float pitchBound = f.inputLimit.y * f.pitchRate;
  const float rollAsked =
      clamp(kRollNaturalRate * kRollNaturalRate * physicsStep * bankError - (2 * kRollNaturalRate - 1) * f.roll,
            -rollBound, rollBound);
  // The pitch command is positive nose down. The direction's own climb across the canopy
  // is fed forward, so a steady turn is followed without a standing lag.
  const float followUp = degrees(jet.inverseTransformDirection(turning).y) * physicsStep;
  const float noseUpAsked = clamp(kPitchNaturalRate * kPitchNaturalRate * physicsStep * noseUp -
                                      (2 * kPitchNaturalRate - 1) * -f.pitch + 2 * kPitchNaturalRate * followUp,
                                  -pitchBound, pitchBound);
  const float s = sensitivity > 0 ? sensitivity : 1;
  const float horizontal = f.rollRate != 0 ? rollAsked / (s * f.rollRate) : 0;
  const float vertical = f.pitchRate != 0 ? -noseUpAsked / (s * f.pitchRate) : 0;
  last_ = {clamp(horizontal, -1.0f, 1.0f), clamp(vertical, -1.0f, 1.0f)};
  return last_;
}

}  // namespace wf
