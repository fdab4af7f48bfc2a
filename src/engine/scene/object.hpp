#pragma once
// A scene object: name, tag, layer, active flag, transform, hierarchy and components.
// An object owns its children and its components. A detached object (a template, or a
// scene being loaded) belongs to no world and runs no hooks until a world adopts it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/quat.hpp"
#include "core/recycled.hpp"
#include "core/vec3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/message.hpp"
#include "engine/scene/tag.hpp"

namespace wf {

class World;

/// The layer ray casts leave out by default.
inline constexpr int kIgnoreRaycastLayer = 2;

/// An object's children and components, in recycled storage like the objects themselves.
using ObjectList = recycled::Vector<std::unique_ptr<Object>>;
using ComponentList = recycled::Vector<std::unique_ptr<Component>>;

/// Objects live in recycled storage (core/recycled.hpp): a copy made where another went
/// away takes its place and asks the heap for nothing. Final: `delete` hands back the
/// size of an Object, which a derived class would not be.
class Object final : public RecycledStorage {
 public:
  /// An object whose handle comes from `handles` (its engine's table; the process's
  /// own for objects made outside any engine).
  explicit Object(std::string name = "Object", HandleTable& handles = HandleTable::unowned());
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // ---- identity -----------------------------------------------------------------------
  const std::string& name() const { return *name_; }
  void setName(std::string n) {
    nameHash_ = nameHash(n);
    name_ = std::make_shared<const std::string>(std::move(n));
  }
  /// Whether the object is called `n`, whose nameHash is `hash`: most names that differ
  /// are told apart without reading the name itself.
  bool named(std::string_view n, uint32_t hash) const { return nameHash_ == hash && *name_ == n; }
  /// A name's hash, as `named` takes it (FNV-1a).
  static uint32_t nameHash(std::string_view n) {
    uint32_t h = 2166136261u;
    for (char c : n) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
  }
  TagId tag() const { return tag_; }
  const std::string& tagName() const;
  void setTag(std::string_view tag);
  bool compareTag(TagId t) const { return tag_ == t; }
  bool compareTag(std::string_view t) const;
  int layer() const { return layer_; }
  void setLayer(int l) {
    if (l != layer_) ++layerChanges();
    layer_ = l;
  }
  /// How many times the thread's objects changed layer: the physics' queries remember
  /// which layers their bodies are on until it moves.
  static uint64_t layerChangeCount() { return layerChanges(); }
  ObjectId id() const { return id_; }
  /// The handle table this object and its components take their slots from.
  HandleTable& handles() const { return *handles_; }
  Ref<Object> ref() { return Ref<Object>(this); }
  /// The world this object lives in, or nullptr while detached (templates).
  World* world() const { return world_; }
  /// Destruction has been requested and takes effect at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  // ---- activity -----------------------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  // ---- transform ----------------------------------------------------------------------
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touchPose();
  }
  void setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    touchPose();
  }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    touchPose();
  }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 e) {
    localRotation_ = Quat::euler(e);
    touchPose();
  }
  /// Changes whenever this object's world pose may have changed (its own local pose, an
  /// ancestor's, or its place in the hierarchy): the latest stamp along the chain up to
  /// its root. Stamps only grow, so a stamp equal to one kept earlier means "not moved".
  uint64_t poseStamp() const {
    uint64_t v = poseVersion_;
    for (const Object* p = parent_; p; p = p->parent_) v = v > p->poseVersion_ ? v : p->poseVersion_;
    return v;
  }

  Vec3 position() const;
  Quat rotation() const;
  /// The product of the scales up the hierarchy (exact for unrotated parents).
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setPositionAndRotation(Vec3 p, Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 right() const { return rotation() * Vec3::right(); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
  /// Moves by a world-space offset.
  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  /// Turns by Euler angles about the object's own axes.
  void rotateLocal(Vec3 eulerDegrees) {
    localRotation_ = (localRotation_ * Quat::euler(eulerDegrees)).normalized();
    touchPose();
  }
  /// Turns so the forward axis points at a world point.
  void lookAt(Vec3 target, Vec3 up = Vec3::up()) { setRotation(Quat::lookRotation(target - position(), up)); }

  // ---- hierarchy ----------------------------------------------------------------------
  Object* parent() const { return parent_; }
  /// Re-parents; keeps the world pose when worldPositionStays. nullptr makes a root.
  void setParent(Object* parent, bool worldPositionStays = true);
  const ObjectList& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Object* child(size_t i) const { return children_[i].get(); }
  /// A descendant by slash-separated names ("Gun/Muzzle"); nullptr when absent.
  Object* find(std::string_view path) const;
  Object& root();
  /// Builds detached trees (loader, copies): adds a detached child to a detached object.
  void addDetachedChild(std::unique_ptr<Object> child);
  bool isDescendantOf(const Object& other) const;
  /// Path of names from the root, for messages and reports.
  std::string path() const;
  /// Appends the path to `out` (a buffer kept between calls builds it with no allocation).
  void appendPath(std::string& out) const;
  /// This object and all below it: how many objects, and how many levels (1: no children).
  size_t treeSize() const;
  size_t treeDepth() const;

  // ---- components ---------------------------------------------------------------------
  const ComponentList& components() const { return components_; }
  template <class T>
  T* addComponent();
  Component* addComponent(const TypeInfo& type);
  template <class T>
  T* getComponent() const;
  template <class T>
  void getComponents(std::vector<T*>& out) const;
  template <class T>
  T* getComponentInChildren() const;
  /// Components of this object and its descendants, depth first. Objects inactive in
  /// the hierarchy are left out unless includeInactive (a detached tree has them all).
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  size_t indexOf(const Component* c) const;

  // ---- messages -----------------------------------------------------------------------
  /// Delivers a named message to every component of this object that handles it, now.
  template <class A>
  void sendMessage(const MessageKey<A>& key, const A& arg) {
    deliver(key.id, typeid(A).hash_code(), &arg);
  }
  void sendMessage(const MessageKey<void>& key) { deliver(key.id, 0, nullptr); }

 private:
  friend class World;
  /// A copy's object, sharing the name of the one it copies.
  Object(std::shared_ptr<const std::string> name, uint32_t nameHash, HandleTable& handles);
  void deliver(MessageId id, size_t argType, const void* arg);
  void refreshActive(bool parentActive);
  void markActive(bool parentActive, std::vector<Object*>& rising);
  void createAndEnable();

  // Shared with the object it was copied from until one of them is renamed.
  std::shared_ptr<const std::string> name_;
  TagId tag_ = kUntagged;
  int layer_ = 0;
  uint32_t nameHash_;
  ObjectId id_{};
  HandleTable* handles_;
  World* world_ = nullptr;
  Object* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true only inside a world
  bool destroyPending_ = false;
  bool surviveLoads_ = false;
  // 0 for what a scene file placed, 1 for a copy of a template, one more than its source
  // for a copy of a live object (a copy of a copy that copies itself climbs every frame).
  uint8_t copyDepth_ = 0;
  uint32_t rootSlot_ = 0;  // slot among the world's roots, while a root
  uint32_t tagSlot_ = 0;   // slot in the world's list of its tag, while tagged

  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  /// One clock for the thread's objects (a world lives on one thread).
  static uint64_t nextPoseVersion() {
    static thread_local uint64_t clock = 0;
    return ++clock;
  }
  void touchPose() { poseVersion_ = nextPoseVersion(); }
  static uint64_t& layerChanges() {
    static thread_local uint64_t count = 0;
    return count;
  }
  uint64_t poseVersion_ = nextPoseVersion();

  ObjectList children_;
  ComponentList components_;
};

// ---- templates ------------------------------------------------------------------------

template <class T>
Ref<T>::Ref(T* target) {
  if (!target) return;
  ptr_ = target;
  if constexpr (std::is_base_of_v<Object, T>) {
    id_ = target->id();
  } else if constexpr (std::is_base_of_v<Component, T>) {
    id_ = target->handleId();
  } else {
    // An interface that a component implements (the battle's bookkeeping, say).
    id_ = dynamic_cast<const Component&>(*target).handleId();
  }
}

inline World& Component::world() const { return *object_->world(); }

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

template <class T>
T* Object::addComponent() {
  return static_cast<T*>(addComponent(typeInfo<T>()));
}

template <class T>
T* Object::getComponent() const {
  // An exact type match first, so a base type asked for finds its own kind before a
  // derived one; typeid keeps this from needing T's whole field description. T may
  // also be an interface that components implement.
  if constexpr (std::is_base_of_v<Component, T>)
    for (auto& c : components_)
      if (!c->removed_ && typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
  for (auto& c : components_)
    if (!c->removed_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void Object::getComponents(std::vector<T*>& out) const {
  for (auto& c : components_)
    if (!c->removed_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* Object::getComponentInChildren() const {
  if (activeInHierarchy_ || !world_)
    if (T* t = getComponent<T>()) return t;
  for (auto& ch : children_)
    if (T* t = ch->getComponentInChildren<T>()) return t;
  return nullptr;
}

template <class T>
void Object::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (world_ && !includeInactive && !activeInHierarchy_) return;
  getComponents(out);
  for (auto& ch : children_) ch->getComponentsInChildren(out, includeInactive);
}

}  // namespace wf
