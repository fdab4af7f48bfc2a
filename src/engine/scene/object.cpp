/*
 * Implements the object tree: names and tags, activation, poses, parenting, and the components
 * with their messages. Poses are stored relative to the parent and worked out up the chain on each
 * request. A change of activity runs in two passes, first flagging the whole subtree, then running
 * the creation and enable hooks. Hooks can change the tree while it is being walked, so these
 * walks go by index and test the flags again.
 */
#include "engine/scene/object.hpp"

#include <algorithm>
#include <cassert>

#include "engine/scene/world.hpp"

namespace wf {

// The hash is taken in the initializer list, before the body moves the name away.
Object::Object(std::string name, HandleTable& handles) : nameHash_(nameHash(name)), handles_(&handles) {
  name_ = std::make_shared<const std::string>(std::move(name));
  id_ = handles_->acquire(this);
}

// Shares an existing name without hashing it again; the caller must pass the hash that belongs to
// that name, since find looks children up by it.
Object::Object(std::shared_ptr<const std::string> name, uint32_t nameHash, HandleTable& handles)
    : name_(std::move(name)), nameHash_(nameHash), handles_(&handles) {
  id_ = handles_->acquire(this);
}

// Children and components go first, while this object's handle is still alive. Each component's
// destructor reaches the handle table through its object, so they cannot be left until after it.
Object::~Object() {
  children_.clear();
  components_.clear();
  handles_->release(id_);
}

Component::~Component() {
  if (object_) object_->handles().release(handleId_);
}

const std::string& Object::tagName() const { return wf::tagName(tag_); }

void Object::setTag(std::string_view tag) {
  TagId old = tag_;
  tag_ = internTag(tag);
  // tag_ already holds the new tag, so the old one is passed along for the index.
  if (world_ && old != tag_) world_->indexTag(this, old);
}

bool Object::compareTag(std::string_view t) const {
  // A negative result matches no object, and is tested before the cast could turn it into some
  // other tag.
  int64_t id = findTag(t);
  return id >= 0 && static_cast<TagId>(id) == tag_;
}

void Object::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // A root counts as having an active parent, so its own flag decides.
  if (world_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::refreshActive(bool parentActive) {
  // The world's buffer for this depth, reused from activation to activation.
  World& w = *world_;
  // A hook run below may activate another object and come back in here. That inner call takes the
  // next buffer, so the list the outer call is still walking is not cleared.
  if (w.risingDepth_ == w.risingBuffers_.size()) w.risingBuffers_.emplace_back();
  std::vector<Object*>& rising = w.risingBuffers_[w.risingDepth_];
  struct Level {
    size_t& depth;
    ~Level() { --depth; }
  } level{++w.risingDepth_};
  rising.clear();
  markActive(parentActive, rising);
  for (size_t i = 0; i < rising.size(); ++i) rising[i]->createAndEnable();
}

// Sets the active-in-hierarchy flags of this subtree. Objects that go inactive get their
// onDisable hooks at once; objects that become active are only flagged and indexed, so
// that the creation hooks that follow can already find every one of them.
void Object::markActive(bool parentActive, std::vector<Object*>& rising) {
  // Both must hold: switching on an object under an inactive parent changes nothing until the
  // parent becomes active.
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (now) {
      rising.push_back(this);
      for (auto& c : components_)
        if (!c->removed_) world_->indexComponent(c.get());
    } else {
      for (size_t i = 0; i < components_.size(); ++i) world_->disableComponent(components_[i].get());
    }
  }
  // Index loop: hooks may add children.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->markActive(activeInHierarchy_, rising);
}

void Object::createAndEnable() {
  for (size_t i = 0; i < components_.size(); ++i) {
    // A creation hook may have hidden this object: the rest wait for its activation.
    if (!activeInHierarchy_) return;
    Component* c = components_[i].get();
    if (c->removed_ || c->ended_) continue;
    // Creation happens once, while enabling is repeated at each activation. The next line tests
    // the flags again because the creation hook may have disabled the component or hidden the
    // object.
    if (!c->created_) world_->createComponent(c);
    if (c->enabled_ && activeInHierarchy_) world_->enableComponent(c);
  }
}

// ---- transform -------------------------------------------------------------------------

Vec3 Object::position() const {
  if (!parent_) return localPosition_;
  // A parent at x 10 with scale 2 and no rotation puts a local x of 1 at 12.
  return parent_->transformPoint(localPosition_);
}

Quat Object::rotation() const {
  if (!parent_) return localRotation_;
  return parent_->rotation() * localRotation_;
}

Vec3 Object::lossyScale() const {
  if (!parent_) return localScale_;
  return scale(parent_->lossyScale(), localScale_);
}

void Object::setPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  touchPose();
}

void Object::setRotation(Quat q) {
  q = q.normalized();
  localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q;
  touchPose();
}

void Object::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Object::transformPoint(Vec3 local) const { return position() + rotation() * scale(lossyScale(), local); }

// Undoes transformPoint in reverse order: position, rotation, then scale. With a parent at x 10
// and scale 2, a world x of 12 becomes 2, then 1.
Vec3 Object::inverseTransformPoint(Vec3 world) const {
  Vec3 l = rotation().inverse() * (world - position());
  Vec3 s = lossyScale();
  // An axis scaled to zero has no inverse; it gives 0 here, which keeps infinities and NaN out of
  // local positions.
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(l.x, s.x), safeDiv(l.y, s.y), safeDiv(l.z, s.z)};
}

// ---- hierarchy -------------------------------------------------------------------------

void Object::setParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isDescendantOf(*this)) return;  // would make a cycle
  // The world pose depends on the present parent, so it is read before the object is detached.
  Vec3 p = position();
  Quat r = rotation();
  std::unique_ptr<Object> self;
  if (world_) {
    self = world_->detach(this);
  } else if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
    // Ownership is moved out before the erase, which would otherwise destroy this object in the
    // middle of its own call.
    self = std::move(*it);
    sib.erase(it);
  } else {
    // A detached root is owned by whoever made it; re-parenting it is not allowed.
    assert(false && "cannot re-parent a detached root");
    return;
  }
  parent_ = nullptr;
  if (world_) {
    world_->attach(std::move(self), parent);
  } else {
    parent_ = parent;
    touchPose();
    parent->children_.push_back(std::move(self));
  }
  // Otherwise the local pose is kept and the object moves with its new parent. Scale is not
  // compensated in either case, so the world size can change.
  if (worldPositionStays) {
    setPosition(p);
    setRotation(r);
  }
  // The new ancestors may differ in activity. This comes after the pose is restored, so hooks it
  // runs see the final place.
  if (world_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Object* Object::find(std::string_view path) const {
  if (path.empty()) return const_cast<Object*>(this);
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  const uint32_t hash = nameHash(head);
  for (auto& c : children_)
    if (c->named(head, hash)) {
      if (slash == std::string_view::npos) return c.get();
      // Siblings may share a name: for "Turret/Barrel", a first Turret without a Barrel does not
      // end the search, and the next Turret is tried.
      if (Object* hit = c->find(path.substr(slash + 1))) return hit;
    }
  return nullptr;
}

Object& Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void Object::addDetachedChild(std::unique_ptr<Object> child) {
  assert(!world_ && !child->world_ && !child->parent_);
  child->parent_ = this;
  child->touchPose();
  children_.push_back(std::move(child));
}

bool Object::isDescendantOf(const Object& other) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

std::string Object::path() const {
  std::string out;
  appendPath(out);
  return out;
}

// Ancestors write themselves first, giving root/arm/gun with no leading slash.
void Object::appendPath(std::string& out) const {
  if (parent_) {
    parent_->appendPath(out);
    out += '/';
  }
  out += *name_;
}

// ---- components ------------------------------------------------------------------------

Component* Object::addComponent(const TypeInfo& type) {
  components_.push_back(type.create());
  Component* c = components_.back().get();
  c->object_ = this;
  c->handleId_ = handles_->acquire(nullptr);
  c->type_ = &type;
  // The object, handle and type are set by now because hooks may use them. On an inactive object
  // the component waits for createAndEnable.
  if (world_ && activeInHierarchy_) {
    world_->createComponent(c);
    if (c->enabled_) world_->enableComponent(c);
  }
  return c;
}

size_t Object::treeSize() const {
  // Walked without recursion: code can hang objects below each other without limit. The
  // walk's list is kept between calls (every copy asks).
  static thread_local std::vector<const Object*> todo;
  size_t n = 0;
  todo.clear();
  todo.push_back(this);
  while (!todo.empty()) {
    const Object* o = todo.back();
    todo.pop_back();
    ++n;
    for (auto& c : o->children_) todo.push_back(c.get());
  }
  return n;
}

// Counts levels, this object included: a lone object gives 1, one with a grandchild 3.
size_t Object::treeDepth() const {
  static thread_local std::vector<std::pair<const Object*, size_t>> todo;
  size_t deepest = 0;
  todo.clear();
  todo.emplace_back(this, 1);
  while (!todo.empty()) {
    auto [o, depth] = todo.back();
    todo.pop_back();
    deepest = std::max(deepest, depth);
    for (auto& c : o->children_) todo.emplace_back(c.get(), depth + 1);
  }
  return deepest;
}

// Gives the number of components when c is not among them, so callers must check before using the
// result as an index.
size_t Object::indexOf(const Component* c) const {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() == c) return i;
  return components_.size();
}

void Object::deliver(MessageId id, size_t argType, const void* arg) {
  // Index loop: a handler may add components to this object. Components that were
  // never created (their object was never active) and those whose onDestroy has begun
  // get nothing; disabled ones still do.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // A component not yet created on an active object does get the message, for instance one sent
    // from an earlier component's creation hook.
    if (c->removed_ || c->ended_ || (!c->created_ && !activeInHierarchy_)) continue;
    for (const MessageHandler& h : c->type_->messages) {
      if (h.id != id) continue;
      assert((h.argType == 0 || h.argType == argType) && "message sent with the wrong argument type");
      // A handler with argType 0 takes a message with any argument. On a mismatch the handler is
      // skipped where asserts are off, so arg is never read as the wrong type.
      if (h.argType == 0 || h.argType == argType) h.call(*c, arg);
    }
  }
}

// ---- Component members that need Object and World ---------------------------------------

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before creation just the flag changes; createAndEnable reads it later. Likewise, enabling
  // under an inactive object runs no hook until the object becomes active.
  if (!object_->world() || !created_) return;
  if (on && object_->activeInHierarchy())
    object_->world()->enableComponent(this);
  else if (!on)
    object_->world()->disableComponent(this);
}

void Component::startSequence(Sequence sequence) { world().scheduler().start(std::move(sequence), this); }

void Component::invoke(std::function<void()> fn, float seconds) {
  world().scheduler().invoke(std::move(fn), seconds, this);
}

}  // namespace wf
