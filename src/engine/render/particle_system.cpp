/*
 * Runs a particle effect on the CPU: each update ages and moves the live particles, then adds the
 * births due in that step. Bursts and steady emission both go through spawn, which draws
 * direction, speed, life and size from the component's own random numbers and enforces
 * maxParticles. Stopping ends only the emission, so particles already out live on, while clear
 * drops them at once. Colour and size are worked out from a particle's age when asked for.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace wf {

void ParticleSystem::describe(TypeBuilder& t) {
  Renderer::describe(t);
  t.name("ParticleSystem");
  t.stage(Stage::Effects);
  t.field("playOnAwake", &ParticleSystem::playOnAwake);
  t.field("looping", &ParticleSystem::looping);
  t.field("duration", &ParticleSystem::duration);
  t.field("emissionRate", &ParticleSystem::emissionRate).range(0, 100000);
  t.field("burstCount", &ParticleSystem::burstCount).range(0, 10000);
  t.field("maxParticles", &ParticleSystem::maxParticles).range(0, 10000);
  // The cost is the ceiling, not the live count, with a negative value counted as 0.
  t.cost<ParticleSystem>(Cost::Particles,
                         [](const ParticleSystem& c) { return static_cast<uint64_t>(std::max(c.maxParticles, 0)); });
  t.field("lifetime", &ParticleSystem::lifetime);
  t.field("lifetimeVariation", &ParticleSystem::lifetimeVariation);
  t.field("speed", &ParticleSystem::speed);
  t.field("speedVariation", &ParticleSystem::speedVariation);
  t.field("startSize", &ParticleSystem::startSize);
  t.field("endSize", &ParticleSystem::endSize);
  t.field("sizeVariation", &ParticleSystem::sizeVariation);
  t.field("startColor", &ParticleSystem::startColor);
  t.field("endColor", &ParticleSystem::endColor);
  t.field("colorOverLife", &ParticleSystem::colorOverLife);
  t.field("gravity", &ParticleSystem::gravity);
  t.field("drag", &ParticleSystem::drag);
  t.field("shape", &ParticleSystem::shape);
  t.field("shapeRadius", &ParticleSystem::shapeRadius);
  t.field("coneAngle", &ParticleSystem::coneAngle);
  t.field("simulationSpace", &ParticleSystem::simulationSpace);
  t.field("additive", &ParticleSystem::additive);
  t.state("playing", &ParticleSystem::playing_);
  t.state("particleCount", &ParticleSystem::count_);
}

void ParticleSystem::onCreate() {
  // Its own numbers, from the engine's effect chain: the same run makes the same
  // effects, and effects never shift the game's random sequence.
  random_.reseed(engine().nextEffectSeed());
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::onEnable() {
  RenderListed::onEnable();
  if (playOnAwake) play();
}

// Particles stay in the list. After enabling again, emission resumes only through playOnAwake or a
// call to play.
void ParticleSystem::onDisable() {
  RenderListed::onDisable();
  playing_ = false;
}

void ParticleSystem::play() {
  playing_ = true;
  playTime_ = 0;
  emitCarry_ = 0;
  // Forgets the old position, so a restarted effect doesn't streak births from where it last
  // played.
  hasLastPos_ = false;
  if (burstCount > 0) emit(burstCount);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() {
  particles_.clear();
  count_ = 0;
}

void ParticleSystem::emit(int n) {
  // In local space particles are kept relative to the object, so the emitter is simply the origin.
  Vec3 pos = simulationSpace == ParticleSpace::World ? object().position() : Vec3{};
  Quat rot = simulationSpace == ParticleSpace::World ? object().rotation() : Quat::identity();
  for (int i = 0; i < n; ++i) spawn(pos, rot, 0);
  count_ = static_cast<int>(particles_.size());
}

void ParticleSystem::spawn(Vec3 emitterPos, const Quat& emitterRot, float ageAhead) {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  Vec3 dir;
  Vec3 offset;
  switch (shape) {
    case ParticleShape::Cone: {
      // A direction within coneAngle of +z, uniform over the cap.
      float cosMax = std::cos(clamp(coneAngle, 0.0f, 180.0f) * kDegToRad);
      // Even steps in z cover equal areas of a sphere. A coneAngle of 60 gives cosMax 0.5 and cz
      // between 0.5 and 1.
      float cz = 1.0f - random_.value() * (1.0f - cosMax);
      float sz = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
      float a = random_.value() * 2.0f * kPi;
      dir = {std::cos(a) * sz, std::sin(a) * sz, cz};
      // The angle is shared with the direction, so particles born off centre head outward; the
      // square root spreads them evenly over the disc.
      offset = Vec3{std::cos(a), std::sin(a), 0} * (shapeRadius * std::sqrt(random_.value()));
      break;
    }
    case ParticleShape::Sphere: {
      dir = random_.onUnitSphere();
      offset = dir * (shapeRadius * random_.value());
      break;
    }
    case ParticleShape::Point:
      dir = random_.onUnitSphere();
      break;
  }
  float sp = speed * (1.0f + speedVariation * random_.range(-1.0f, 1.0f));
  p.velocity = emitterRot * dir * sp;
  p.position = emitterPos + emitterRot * offset;
  // The floor keeps the division by lifetime in colorOf and sizeOf valid.
  p.lifetime = std::max(0.01f, lifetime * (1.0f + lifetimeVariation * random_.range(-1.0f, 1.0f)));
  p.size = std::max(0.0f, 1.0f + sizeVariation * random_.range(-1.0f, 1.0f));
  p.age = 0;
  particles_.push_back(p);
  if (ageAhead > 0) {
    // Born part-way through this frame: move it on by the part it has already lived.
    Particle& q = particles_.back();
    q.age = ageAhead;
    q.position += q.velocity * ageAhead;
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) {
    count_ = static_cast<int>(particles_.size());
    return;
  }
  // Age and move what is out.
  Vec3 g{0, -9.81f * gravity, 0};
  // Turns world down into the object's frame, so local particles still fall downward when the
  // object is tilted.
  if (simulationSpace == ParticleSpace::Local) g = object().rotation().inverse() * g;
  // Exponential damping gives the same slowdown however the time is cut into frames.
  float damp = drag > 0 ? std::exp(-drag * dt) : 1.0f;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so that one is handled next. Order isn't
      // kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + g * dt) * damp;
    p.position += p.velocity * dt;
    ++i;
  }
  // Emit, spreading births along the emitter's path through the frame.
  if (playing_) {
    float emitTime = dt;
    if (!looping) {
      // A one-shot emits only up to its end: with duration 1, playTime_ 0.95 and dt 0.1, that is
      // 0.05.
      emitTime = std::max(0.0f, std::min(dt, duration - playTime_));
    }
    playTime_ += dt;
    // Fractions of a birth carry over: 0.8 per frame gives none at first, then one with 0.6 left.
    emitCarry_ += static_cast<double>(std::max(0.0f, emissionRate)) * emitTime;
    // The small addition counts a sum just short of a whole number as whole; the clamp below stops
    // the carry going negative.
    int n = static_cast<int>(emitCarry_ + 1e-6);
    emitCarry_ = std::max(0.0, emitCarry_ - n);
    bool world = simulationSpace == ParticleSpace::World;
    Vec3 now = world ? object().position() : Vec3{};
    Quat rot = world ? object().rotation() : Quat::identity();
    Vec3 from = hasLastPos_ && world ? lastEmitterPos_ : now;
    for (int k = 0; k < n; ++k) {
      // Four births get f of 0.125, 0.375, 0.625 and 0.875; earlier ones start further back and
      // older.
      float f = (static_cast<float>(k) + 0.5f) / static_cast<float>(n);  // 0 = frame start
      spawn(lerp(from, now, f), rot, (1.0f - f) * emitTime);
    }
    lastEmitterPos_ = now;
    hasLastPos_ = true;
    if (!looping && playTime_ >= duration) playing_ = false;
  }
  count_ = static_cast<int>(particles_.size());
}

void ParticleSystem::update() { simulate(engine().time().deltaTime()); }

Color ParticleSystem::colorOf(const Particle& p) const {
  float t = clamp01(p.age / p.lifetime);
  if (!colorOverLife.empty()) {
    if (colorOverLife.size() == 1) return colorOverLife[0];
    float x = t * static_cast<float>(colorOverLife.size() - 1);
    // With three colours, t 0.75 gives x 1.5: halfway from the second to the third. The cap keeps
    // i + 1 in range at t 1.
    size_t i = std::min(static_cast<size_t>(x), colorOverLife.size() - 2);
    return lerp(colorOverLife[i], colorOverLife[i + 1], x - static_cast<float>(i));
  }
  return lerp(startColor, endColor, t);
}

float ParticleSystem::sizeOf(const Particle& p) const {
  return (startSize + (endSize - startSize) * clamp01(p.age / p.lifetime)) * p.size;
}

}  // namespace wf
