#pragma once
// The live scene: its root objects, the per-hook lists the frame phases walk, the
// per-tag and per-type indexes, pending starts and pending destruction.
#include <map>
#include <memory>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.hpp"
#include "engine/scene/type_info.hpp"
#include "engine/time/scheduler.hpp"

namespace wf {

class Engine;

class World {
 public:
  explicit World(Engine* engine = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return *engine_; }
  bool hasEngine() const { return engine_ != nullptr; }
  Scheduler& scheduler() { return scheduler_; }
  /// Where this world's objects take their handles: the engine's table (a world of its
  /// own, without an engine, has one of its own).
  HandleTable& handles() const { return *handles_; }

  /// What a module keeps per world (its render lists, the camera drawing now): made on
  /// first use, gone with the world, never shared with another world.
  template <class T>
  T& local();

  // ---- building -----------------------------------------------------------------------
  /// A new empty active object in this world.
  Object* createObject(std::string name, Object* parent = nullptr);
  /// Takes a detached tree into the world; creation hooks of its active objects run now.
  Object* adopt(std::unique_ptr<Object> root, Object* parent = nullptr);
  /// Takes a whole scene in: every object enters the world (and the finding indexes)
  /// before the first creation hook runs, so creation hooks can find any of them.
  void adoptScene(std::vector<std::unique_ptr<Object>> roots);
  /// Copies a template or a live object at a world pose. The copy's creation hooks run
  /// inside the call, so the caller can set fields before the copy starts.
  Object* instantiate(const Object& source, Vec3 position, Quat rotation, Object* parent = nullptr);
  /// A detached copy of a tree: tuning fields copied, references into the tree remapped.
  static std::unique_ptr<Object> cloneTree(const Object& source);

  /// Destroys an object and its children at the end of the frame, or once `delay`
  /// seconds of game time have passed.
  void destroy(Object* object, float delay = 0.0f);
  /// Removes one component at the end of the frame.
  void destroy(Component* component);
  /// Keeps a root object alive across scene loads.
  void dontDestroyOnLoad(Object* object);

  // ---- finding ------------------------------------------------------------------------
  /// The first active, enabled component of exactly type T (or derived from it, or
  /// implementing the interface T), or nullptr.
  template <class T>
  T* findObjectOfType() const;
  /// Calls f(Object&) for every live, active object carrying the tag, in creation order.
  /// Objects tagged while it runs are not visited.
  template <class F>
  void forEachWithTag(TagId tag, F&& f) const;
  std::vector<Object*> findWithTag(std::string_view tag) const;
  size_t countWithTag(std::string_view tag) const;
  /// A root-relative path ("Level/Spawn"); nullptr when absent.
  Object* find(std::string_view path) const;
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  /// Live objects per tag (active or not), for reports.
  std::map<std::string, int> countByTag() const;
  size_t objectCount() const { return objectCount_; }

  // ---- frame phases (called by the engine in its documented order) ----------------------
  void runStarts();
  void runFixedUpdate() { runHook(fixedList_, &Component::fixedUpdate); }
  void runUpdate() { runHook(updateList_, &Component::update); }
  void runLateUpdate() { runHook(lateList_, &Component::lateUpdate); }
  /// The GUI hooks; `beforeEach`, when given, runs before each one (the engine resets the
  /// GUI's colour, matrix and skin there, so what one component sets never reaches the next).
  void runGui(void (*beforeEach)(void*) = nullptr, void* context = nullptr) {
    runHook(guiList_, &Component::onGui, beforeEach, context);
  }
  /// Game time now, the base of delayed destruction.
  void setGameTime(int64_t gameUs) { gameUs_ = gameUs; }
  /// Carries out destruction whose time has come (game time in microseconds).
  void flushDestroyed(int64_t gameUs);
  /// Destroys everything except objects kept across loads (at the end of a frame).
  void clearForLoad();

 private:
  friend class Object;
  friend class Component;

  void runHook(std::vector<Component*>& list, void (Component::*hook)(), void (*beforeEach)(void*) = nullptr,
               void* context = nullptr);
  void enter(Object& o);
  void indexComponent(Component* c);
  void createComponent(Component* c);
  void enableComponent(Component* c);
  void disableComponent(Component* c);
  void queueStart(Component* c);
  void indexTag(Object* o, TagId oldTag);
  void attach(std::unique_ptr<Object> o, Object* parent);
  std::unique_ptr<Object> detach(Object* o);
  void markRemoved(Object* o, std::vector<Object*>& gone);
  void removeNow(std::vector<Object*>& objects);
  /// Drops removed components from every list that points at them.
  void unlistRemoved();

  Engine* engine_;
  std::unique_ptr<HandleTable> ownHandles_;
  HandleTable* handles_;
  Scheduler scheduler_;
  struct Local {
    const void* key;
    std::shared_ptr<void> value;
  };
  std::vector<Local> locals_;
  std::vector<std::unique_ptr<Object>> roots_;
  size_t objectCount_ = 0;

  std::vector<Component*> fixedList_, updateList_, lateList_, guiList_;
  std::vector<Component*> startQueue_;
  // Per-type index in first-seen order (deterministic, unlike an order by address).
  struct TypeList {
    const TypeInfo* type;
    std::vector<Component*> components;
  };
  std::vector<TypeList> byType_;
  std::unordered_map<const TypeInfo*, size_t> typeSlot_;
  std::vector<std::vector<Object*>> byTag_;  // indexed by TagId

  std::vector<Object*> destroyNow_;
  struct Delayed {
    ObjectId id;
    int64_t deadlineUs;
  };
  std::vector<Delayed> destroyLater_;
  std::vector<Component*> componentsToRemove_;
  int64_t gameUs_ = 0;
};

template <class T>
T* World::findObjectOfType() const {
  const TypeInfo* exact = nullptr;
  if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) {
    exact = &typeInfo<T>();
    auto it = typeSlot_.find(exact);
    if (it != typeSlot_.end())
      for (Component* c : byType_[it->second].components)
        if (!c->removed_ && c->isActiveAndEnabled()) return static_cast<T*>(c);
  }
  // Types derived from T (or implementing the interface T): one cast per type tells
  // whether the whole list qualifies.
  for (const TypeList& t : byType_) {
    if (t.type == exact || t.components.empty() || !dynamic_cast<T*>(t.components.front())) continue;
    for (Component* c : t.components)
      if (!c->removed_ && c->isActiveAndEnabled()) return dynamic_cast<T*>(c);
  }
  return nullptr;
}

namespace detail {
template <class T>
inline constexpr char kWorldLocalKey = 0;  // one address per type
}  // namespace detail

template <class T>
T& World::local() {
  for (Local& l : locals_)
    if (l.key == &detail::kWorldLocalKey<T>) return *static_cast<T*>(l.value.get());
  auto made = std::make_shared<T>();
  T& out = *made;
  locals_.push_back({&detail::kWorldLocalKey<T>, std::move(made)});
  return out;
}

template <class F>
void World::forEachWithTag(TagId tag, F&& f) const {
  // Objects tagged during the walk wait for the next one. The list is indexed afresh at
  // each step: f may copy or tag objects, which can move the index in memory.
  if (tag >= byTag_.size()) return;
  for (size_t i = 0, n = byTag_[tag].size(); i < n && i < byTag_[tag].size(); ++i) {
    Object* o = byTag_[tag][i];
    if (o->activeInHierarchy()) f(*o);
  }
}

}  // namespace wf
