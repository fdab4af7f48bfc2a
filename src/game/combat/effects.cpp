/*
 * Runs the short-lived effects of shots and wrecks. Explosion, ExplosionObject and DeadTime act in
 * start, so bringing the object into the world is what sets them off, while ImpactSound waits for
 * a collision. ExplosionObject gives its pieces a timed destroy as it creates them, so they need
 * no DeadTime of their own.
 */
#include "combat/effects.hpp"

#include "combat/combat_util.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace wf {

void DeadTime::describe(TypeBuilder& t) {
  t.name("DeadTime");
  t.field("lifetime", &DeadTime::lifetime);
}

void Explosion::describe(TypeBuilder& t) {
  t.name("Explosion");
  t.field("force", &Explosion::force);
  t.field("radius", &Explosion::radius);
  t.field("sounds", &Explosion::sounds);
  t.field("audibleWithin", &Explosion::audibleWithin);
}

void ImpactSound::describe(TypeBuilder& t) {
  t.name("ImpactSound");
  t.field("sounds", &ImpactSound::sounds);
  t.field("audibleWithin", &ImpactSound::audibleWithin);
  t.field("minimumSpeed", &ImpactSound::minimumSpeed);
  t.state("struck", &ImpactSound::struck);
}

void ImpactSound::onCollisionEnter(const Collision& collision) {
  // A weak strike returns before struck is set, so a harder one can still sound later: with the
  // default of 5, a touch at 4 is ignored and one at 5 counts. The empty test also protects the
  // modulo below from a zero divisor.
  if (struck || sounds.empty() || collision.relativeVelocity.length() < minimumSpeed) return;
  struck = true;
  // Chosen by the frame, not drawn: the battle's random draws stay as they were.
  if (AudioClip* clip = sounds[engine().time().frameCount() % sounds.size()])
    engine().audio().playClipAtPoint(clip, object().position(), 1.0f, audibleWithin);
}

void ExplosionObject::describe(TypeBuilder& t) {
  t.name("ExplosionObject");
  t.field("force", &ExplosionObject::force);
  t.field("debrisTemplate", &ExplosionObject::debrisTemplate);
  t.field("debrisCount", &ExplosionObject::debrisCount).range(0, 100);
  t.field("debrisScale", &ExplosionObject::debrisScale);
  t.field("sounds", &ExplosionObject::sounds);
  t.field("debrisLifetime", &ExplosionObject::debrisLifetime);
  t.field("randomScale", &ExplosionObject::randomScale);
}

void Explosion::start() {
  Vec3 centre = object().position();
  std::vector<Collider*> found;
  physicsOf(*this).overlapSphere(centre, static_cast<float>(radius), found);
  playRandomClipAt(*this, sounds, centre, audibleWithin);
  // An object with several colliders in reach is found once for each, and its body is pushed as
  // many times.
  for (Collider* c : found)
    if (auto* body = c->object().getComponent<Rigidbody>())
      body->addExplosionForce(static_cast<float>(force), centre, static_cast<float>(radius), 3.0f);
}

void ExplosionObject::start() {
  Object& self = object();
  playRandomClipAt(*this, sounds, self.position());
  const Object* piece = debrisTemplate.get();
  if (!piece || debrisCount < 1) return;
  World& w = world();
  Random& r = engine().random();
  for (int i = 0; i < debrisCount; ++i) {
    // One statement per draw fixes the order in which random numbers are used up.
    int ox = r.range(-10, 10);
    int oy = r.range(-10, 20);
    int oz = r.range(-10, 10);
    // The draws are tenths of a unit: -10 becomes -1.0 and 15 becomes 1.5. The higher bound on y
    // puts more pieces above the centre than below it.
    Vec3 at = self.position() + Vec3{static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(oz)} / 10.0f;
    Object* copy = w.instantiate(*piece, at, self.rotation());
    if (!copy) break;  // the world is full
    w.destroy(copy, debrisLifetime);
    // With a debrisScale of 20, randomScale gives a whole number from 1 to 19; without it the
    // scale is 20.
    int s = randomScale ? r.range(1, debrisScale) : debrisScale;
    // A scale below 1 leaves the piece at the size it was copied with.
    if (s >= 1) {
      copy->setLocalScale(Vec3::one() * static_cast<float>(s));
      // Refreshed only after the new scale is set, so that the colliders, those on child objects
      // included, are brought up to date with it.
      std::vector<Collider*> shapes;
      copy->getComponentsInChildren(shapes);
      for (Collider* shape : shapes) shape->refresh();
    }
    if (auto* body = copy->getComponent<Rigidbody>()) {
      float a = r.range(-force.x, force.x);
      float b = r.range(-force.y, force.y);
      float c = r.range(-force.z, force.z);
      body->addForce({a, b, c});
    }
  }
}

void DeadTime::start() { world().destroy(&object(), lifetime); }

}  // namespace wf
