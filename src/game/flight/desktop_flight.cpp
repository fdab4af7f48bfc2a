#include "flight/desktop_flight.hpp"

#include <cmath>

#include "core/mathf.hpp"
#include "flight/attitude.hpp"

namespace wf {

float KeyRamp::step(float held, float dt, const DesktopFlightTuning& t) {
  dt = std::max(dt, 0.0f);
  held = clamp(held, -1.0f, 1.0f);
  const float in = 1 / std::max(t.rampSeconds, 1e-3f), out = 1 / std::max(t.releaseSeconds, 1e-3f);
  if (held == 0) {
    value_ = moveTowards(value_, 0, dt * out);
  } else if (value_ * held >= 0) {
    value_ = moveTowards(value_, held, dt * in);
  } else {
    // The other key: back through the centre, then on the other way in what is left.
    const float back = std::fabs(value_) / out;
    value_ = dt <= back ? moveTowards(value_, 0, dt * out) : moveTowards(0, held, (dt - back) * in);
  }
  return value_;
}

float keyResponse(float eased, const DesktopFlightTuning& t) {
  return std::copysign(std::pow(std::fabs(eased), std::max(t.responseCurve, 0.1f)), eased);
}

float pitchRateHeld(float heldSeconds, const DesktopFlightTuning& t) {
  const float hard = clamp01((heldSeconds - t.holdSeconds) / std::max(t.hardRampSeconds, 1e-3f));
  return t.pitchDegreesPerSecond +
         (std::max(t.hardPitchDegreesPerSecond, t.pitchDegreesPerSecond) - t.pitchDegreesPerSecond) * hard;
}

Vec2 axisInputFor(const CommandState& now, Vec2 wanted, float dt, const DesktopFlightTuning& t) {
  // AxisControl moves a command c to lerp(c, input × rate, dt); the input chosen makes
  // that land where the command closes on `wanted` at commandRate.
  const float step = clamp01(dt);
  auto input = [&](float command, float want, float rate, float limit) {
    if (rate == 0) return 0.0f;
    if (step <= 0) return clamp(command / rate, -limit, limit);
    const float next = command + (want - command) * clamp01(t.commandRate * step);
    return clamp((command + (next - command) / step) / rate, -limit, limit);
  };
  return {input(now.roll, wanted.x, now.rollRate, now.inputLimit.x),
          input(now.pitch, wanted.y, now.pitchRate, now.inputLimit.y)};
}

float turnInputFor(float yaw, float wanted, float yawRate, const DesktopFlightTuning& t) {
  if (yawRate == 0) return 0;
  // Held steady, TurnControl's input × yawRate balances the steps' let-go of about the
  // whole command a second; on top of that the gap closes at commandRate.
  return clamp((yaw + (wanted - yaw) * t.commandRate) / yawRate, -5.0f, 5.0f);
}

Vec2 levelRates(const Quat& rotation, const DesktopFlightTuning& t) {
  const Attitude a = attitudeOf(rotation);
  const float most = t.levelMaxDegreesPerSecond;
  Vec2 r;
  r.x = clamp(-a.bank * t.levelBankGain, -most, most);
  if (std::fabs(a.bank) < 30) r.y = clamp(a.pitch * t.levelPitchGain, -most, most) * std::cos(a.bank * kDegToRad);
  return r;
}

Vec2 pullUpRates(const Quat& rotation, const DesktopFlightTuning& t) {
  const Attitude a = attitudeOf(rotation);
  Vec2 r;
  r.x = clamp(-a.bank * t.levelBankGain * 2, -t.rollDegreesPerSecond, t.rollDegreesPerSecond);
  // Pulling while banked past 60 degrees only turns along the ground: level first.
  if (std::fabs(a.bank) < 60) r.y = -t.hardPitchDegreesPerSecond;
  return r;
}

void AimReticle::move(Vec2 pixels, Vec3 nose, const DesktopFlightTuning& t) {
  Vec3 aim = Quat::angleAxis(pixels.x * t.aimDegreesPerPixel, Vec3::up()) * aim_;
  const Vec3 side = cross(Vec3::up(), aim);
  if (side.length() > 1e-3f) {
    const Vec3 turned = Quat::angleAxis(-pixels.y * t.aimDegreesPerPixel, side.normalized()) * aim;
    if (std::fabs(turned.y) < std::sin(85 * kDegToRad)) aim = turned;  // never over the top
  }
  aim = aim.normalized();
  // No further from the nose than aimMaxDegrees.
  const float off = angleBetween(nose, aim);
  if (off > t.aimMaxDegrees)
    aim = (rotateTowards(Quat::identity(), Quat::fromToRotation(nose, aim), t.aimMaxDegrees) * nose).normalized();
  aim_ = aim;
}

bool AimReticle::rates(const Quat& rotation, const DesktopFlightTuning& t, Vec3& out) const {
  out = {};
  const Vec3 nose = rotation * Vec3::forward();
  if (angleBetween(nose, aim_) < t.aimDeadZoneDegrees) return false;
  const Attitude jet = attitudeOf(rotation);
  // Bank toward the side the aim lies on (measured on the horizon, so the bank itself
  // does not hide it), pull the nose up to it in the jet's own frame and yaw onto it what
  // the pull does not reach.
  const float side = deltaAngle(jet.heading, std::atan2(aim_.x, aim_.z) * kRadToDeg);
  const float wantBank = clamp(side * t.aimBankPerDegree, -t.aimMaxBank, t.aimMaxBank);
  out.x = clamp((wantBank - jet.bank) * t.aimRollGain, -t.rollDegreesPerSecond, t.rollDegreesPerSecond);
  const Vec3 local = rotation.inverse() * aim_;
  const float above = std::atan2(local.y, std::max(local.z, 1e-3f)) * kRadToDeg;
  out.y = -clamp(above * t.aimPitchGain, -t.pitchDegreesPerSecond, t.pitchDegreesPerSecond);
  const float beside = std::atan2(local.x, std::max(local.z, 1e-3f)) * kRadToDeg;
  out.z = clamp(beside * t.aimYawGain, -t.aimMaxYawDegreesPerSecond, t.aimMaxYawDegreesPerSecond);
  return true;
}

}  // namespace wf
