#include "combat/damage.hpp"

#include "combat/combat_util.hpp"
#include "combat/damage_info.hpp"
#include "combat/game_tags.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/world.hpp"

namespace wf {

void Damage::describe(TypeBuilder& t) {
  DamageBase::describe(t);
  t.name("Damage");
  t.stage(Stage::Damage);
  t.field("explosive", &Damage::explosive);
  t.field("radius", &Damage::radius);
  t.field("explosionForce", &Damage::explosionForce);
  t.field("detonateOnContact", &Damage::detonateOnContact);
  t.field("fuseTime", &Damage::fuseTime);
  t.field("randomFuse", &Damage::randomFuse);
  t.state("startTime", &Damage::startTime);
  t.field("trail", &Damage::trail);
  t.field("trailLifetime", &Damage::trailLifetime);
}

namespace {

Collider* firstCollider(const Object& o) { return o.getComponent<Collider>(); }
}  // namespace

void Damage::start() {
  startTime = nowOf(*this);
  if (randomFuse) fuseTime = engine().random().range(fuseTime * 0.5f, fuseTime);
  // The projectile never detonates on the aircraft that fired it through that collider.
  if (Object* o = owner.get()) {
    Collider* ownerCollider = firstCollider(*o);
    Collider* own = firstCollider(object());
    if (ownerCollider && own) physicsOf(*this).ignoreCollision(*own, *ownerCollider);
  }
}

void Damage::update() {
  if (fuseTime > 0.0f && nowOf(*this) >= startTime + fuseTime) Active();
}

void Damage::onCollisionEnter(const Collision& collision) {
  if (!detonateOnContact) return;
  Object* other = collision.otherObject;
  if (!other) return;
  if (other->compareTag(kParticleTag) || other->tag() == object().tag()) return;
  if (!explosive && collision.otherCollider) HitDirect(collision.otherCollider->object());
  Active();
}

void Damage::HitDirect(Object& hit) { hit.sendMessage(kApplyDamage, DamageInfo{damage, owner, object().ref()}); }

void Damage::Active() {
  // A contact and a fuse (or a missile's end of life) can both fire in one frame; the
  // projectile is already on its way out after the first, so it detonates once.
  if (object().destroyPending()) return;
  World& w = world();
  if (const Object* effect = effectTemplate.get()) {
    Object* copy = w.instantiate(*effect, object().position(), object().rotation());
    w.destroy(copy, effectLifetime);
  }
  if (explosive) ExplodeArea();
  if (Object* t = trail.get()) {
    t->setParent(nullptr, true);
    if (auto* smoke = t->getComponent<ParticleSystem>()) smoke->setEmissionRate(0.0f);
    w.destroy(t, trailLifetime);
  }
  w.destroy(&object());
}

void Damage::ExplodeArea() {
  Vec3 centre = object().position();
  // Damage messages run whole death sequences inside the loop, so keep live handles.
  std::vector<Collider*> found;
  std::vector<Ref<Collider>> hits;
  physicsOf(*this).overlapSphere(centre, radius, found);
  hits.reserve(found.size());
  for (Collider* c : found) hits.emplace_back(c);
  for (const Ref<Collider>& ref : hits) {
    Collider* c = ref.get();
    if (!c) continue;
    Object& hit = c->object();
    hit.sendMessage(kApplyDamage, DamageInfo{damage, owner, object().ref()});
    if (auto* body = hit.getComponent<Rigidbody>()) body->addExplosionForce(explosionForce, centre, radius, 3.0f);
  }
}

}  // namespace wf
