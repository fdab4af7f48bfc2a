#pragma once
// Particle effects: smoke, muzzle flashes, explosions, sparks. A system emits at
// `emissionRate` particles per second of game time while playing, plus `burstCount` at
// once whenever it starts playing; each particle lives `lifetime` seconds, moving at
// `speed` from the emitter's shape, pulled down by `gravity` (times 9.81 m/s²) and slowed
// by `drag`, growing from startSize to endSize and fading through its colours.
//
// Particles advance in the frame update with the game's frame time, headless too (so
// counts are the same in the sim and the window); only the window draws them, as
// camera-facing soft quads.
#include <vector>

#include "core/color.hpp"
#include "core/random.hpp"
#include "engine/data/enum_names.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/object.hpp"

namespace wf {

enum class ParticleSpace { World, Local };
template <>
struct EnumNames<ParticleSpace> {
  static constexpr const char* names[] = {"World", "Local"};
};

enum class ParticleShape { Cone, Sphere, Point };
template <>
struct EnumNames<ParticleShape> {
  static constexpr const char* names[] = {"Cone", "Sphere", "Point"};
};

struct Particle {
  Vec3 position;  // world space, or the system's own space when simulated locally
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;  // the particle's own size factor
};

class ParticleSystem : public RenderListed<ParticleSystem, Renderer> {
 public:
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;  // seconds of emission when not looping
  float emissionRate = 10.0f;
  int burstCount = 0;
  int maxParticles = 300;
  float lifetime = 2.0f;
  float lifetimeVariation = 0.2f;  // fraction either way
  float speed = 5.0f;
  float speedVariation = 0.3f;
  float startSize = 1.0f;
  float endSize = 2.0f;
  float sizeVariation = 0.2f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  /// Colours evenly spread over a particle's life; when set, replaces start/endColor.
  std::vector<Color> colorOverLife;
  float gravity = 0.0f;
  float drag = 0.0f;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.0f;
  float coneAngle = 20.0f;  // degrees around the object's forward axis
  ParticleSpace simulationSpace = ParticleSpace::World;
  bool additive = false;  // light-adding (flashes, fire) instead of covering (smoke)

  static void describe(TypeBuilder& t);

  /// Starts emitting (and bursts); particles already out carry on.
  void play();
  /// Stops emitting; particles already out live their lives.
  void stop();
  /// Removes every particle now.
  void clear();
  /// Emits n particles now, playing or not.
  void emit(int n);
  void setEmissionRate(float rate) { emissionRate = rate; }
  bool isPlaying() const { return playing_; }
  int particleCount() const { return count_; }
  const recycled::Vector<Particle>& particles() const { return particles_; }

  /// Advances by dt seconds (the frame update calls it with the frame time).
  void simulate(float dt);
  /// The colour and size of a particle now.
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void spawn(Vec3 emitterPos, const Quat& emitterRot, float ageAhead);
  recycled::Vector<Particle> particles_;  // recycled: effects come and go
  Random random_;
  bool playing_ = false;
  int count_ = 0;
  float playTime_ = 0;
  double emitCarry_ = 0;
  Vec3 lastEmitterPos_;
  bool hasLastPos_ = false;
};

}  // namespace wf
