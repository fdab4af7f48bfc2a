/*
 * Each update takes the autopilot's stick, stores it with its time and clears the axes, then picks
 * the stored stick that is old enough, adds a drifting error and turns the sum into key states.
 * Delays and key times are measured in real time, so slow motion does not change the novice's
 * reactions.
 */
#include "mission/novice_player.hpp"

#include <algorithm>

#include "core/mathf.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/time/time.hpp"
#include "mission/autopilot.hpp"

namespace wf {

namespace {
// In the order of Keys.
constexpr const char* kSteeringKeys[] = {"SteerRight", "SteerLeft", "NoseDown", "NoseUp"};
}  // namespace

void NovicePlayer::describe(TypeBuilder& t) {
  t.name("NovicePlayer");
  t.stage(Stage::Observer);
  t.field("reactionSeconds", &NovicePlayer::reactionSeconds);
  t.field("aimNoise", &NovicePlayer::aimNoise);
  t.field("noiseSeconds", &NovicePlayer::noiseSeconds);
  t.field("pressThreshold", &NovicePlayer::pressThreshold);
  t.field("shortestPress", &NovicePlayer::shortestPress);
  t.state("presses", &NovicePlayer::presses_);
}

NovicePlayer* NovicePlayer::attach(Autopilot& pilot) { return pilot.object().addComponent<NovicePlayer>(); }

NovicePlayer::Keys NovicePlayer::keysFor(Vec2 stick, float threshold) {
  // The comparison is strict: at a threshold of 0.25, x = 0.3 holds right, while 0.25 holds
  // neither side. Opposite keys are never both down for a threshold of 0 or more.
  return {stick.x > threshold, stick.x<-threshold, stick.y> threshold, stick.y < -threshold};
}

void NovicePlayer::start() {
  // A wander of its own, seeded from the run's, so a run repeats exactly.
  random_.reseed(engine().random().nextU32());
}

void NovicePlayer::update() {
  Input& in = engine().input();
  const Time& time = engine().time();
  const double now = time.realTime();
  // The stick the autopilot means to hold, which the jet never gets: only the keys.
  seen_.push_back({now, {in.axis("Horizontal"), in.axis("Vertical")}});
  in.setAxis("Horizontal", 0);
  in.setAxis("Vertical", 0);
  while (seen_.size() > 1 && seen_[1].at <= now - reactionSeconds) seen_.pop_front();
  // The front is now the newest stick at least reactionSeconds old. With 0.3 at time 0.42, samples
  // from 0, 0.1 and 0.35 leave 0.1 in front. Until one is old enough the stick counts as centred.
  const Vec2 late = seen_.front().at <= now - reactionSeconds ? seen_.front().stick : Vec2{};

  if (now >= nextNoise_) {
    noiseTarget_ = {random_.range(-aimNoise, aimNoise), random_.range(-aimNoise, aimNoise)};
    nextNoise_ = now + noiseSeconds;
  }
  // Covers a share of the remaining gap each frame: 0.07 s of a 0.7 s period moves a tenth of the
  // way. The floor avoids dividing by zero.
  noise_ = noise_ + (noiseTarget_ - noise_) * clamp01(time.unscaledDeltaTime() / std::max(noiseSeconds, 1e-3f));

  const Keys wanted = keysFor(late + noise_, pressThreshold);
  for (size_t k = 0; k < wanted.size(); ++k) {
    // A change that comes too soon is not queued; it happens later only if still wanted then. The
    // starting times of -1 let the first press through at time 0.
    if (wanted[k] == held_[k] || now - changed_[k] < shortestPress) continue;
    in.setKey(kSteeringKeys[k], wanted[k]);
    held_[k] = wanted[k];
    changed_[k] = now;
    if (wanted[k]) ++presses_;
  }
}

}  // namespace wf
