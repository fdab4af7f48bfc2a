#pragma once
// The live scene: its root objects, the per-hook lists the frame phases walk, the
// per-tag and per-type indexes, pending starts and pending destruction.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/object.hpp"
#include "engine/scene/slot_list.hpp"
#include "engine/scene/type_info.hpp"
#include "engine/time/scheduler.hpp"

namespace wf {

class Engine;

/// The most objects a world holds (and a scene or template file may make): a copy that
/// would take a world past it is not made, so copies that copy themselves, or a storm of
/// effects, slow the game down to a stop rather than exhaust its memory.
constexpr size_t kObjectBudget = 100000;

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
  /// Returns nullptr (and drops the tree) when it would take the world past its budget.
  Object* adopt(std::unique_ptr<Object> root, Object* parent = nullptr);
  /// Takes a whole scene in: every object enters the world (and the finding indexes)
  /// before the first creation hook runs, so creation hooks can find any of them.
  void adoptScene(std::vector<std::unique_ptr<Object>> roots);
  /// Copies a template or a live object at a world pose. The copy's creation hooks run
  /// inside the call, so the caller can set fields before the copy starts. Returns
  /// nullptr, making nothing, when the copy would take the world past its budget.
  Object* instantiate(const Object& source, Vec3 position, Quat rotation, Object* parent = nullptr);
  /// Whether `objects` more fit in the object budget; the first time they do not (in a
  /// scene), budgetNotice() says so once.
  bool hasRoomFor(size_t objects);
  /// Whether the tree below `root` fits: its objects in the object budget and what it
  /// costs (engine/scene/cost.hpp) in every cost budget. The first refusal for a cost in
  /// a scene is said once by costNotice().
  bool hasRoomFor(const Object& root);
  /// Once after a copy was refused for a cost budget: the line to log, else empty.
  std::string costNotice() { return std::exchange(costNotice_, {}); }
  /// What the world holds now, by cost kind.
  const CostTotals& costs() const { return costs_; }
  /// Copies beyond the cost kinds: objects copied in one frame, and live copies made from a
  /// copy of a copy (a self-copying object doubles every frame; nothing in the game copies
  /// that deep). Past either, copies are refused as for a cost budget.
  static constexpr size_t kCopiesPerFrame = 5'000;
  static constexpr size_t kDeepCopies = 200;
  /// Benches that build crowds in code raise these and the cost budgets' place (copies).
  void setCopyBudgets(size_t perFrame, size_t deep) {
    copiesPerFrameBudget_ = perFrame;
    deepCopiesBudget_ = deep;
  }
  /// True once after a copy was refused for the budget (the engine logs it), until the next scene.
  bool budgetNotice() { return std::exchange(budgetNotice_, false); }
  void setObjectBudget(size_t objects) { budget_ = objects; }
  size_t objectBudget() const { return budget_; }
  /// A detached copy of a tree: tuning fields copied, references into the tree remapped.
  static std::unique_ptr<Object> cloneTree(const Object& source);

  /// Destroys an object and its children at the end of the frame, or once `delay`
  /// seconds of game time have passed.
  void destroy(Object* object, float delay = 0.0f);
  /// Removes one component at the end of the frame.
  void destroy(Component* component);
  /// Keeps a root object alive across scene loads.
  void dontDestroyOnLoad(Object* object);
  /// Undoes dontDestroyOnLoad: the next load removes the object's root with the scene.
  void releaseOnLoad(Object* object);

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
  /// The root objects in order (for range-for; roots that went away are skipped).
  class Roots {
   public:
    class iterator {
     public:
      using Slot = const std::unique_ptr<Object>*;
      iterator(Slot at, Slot end) : at_(at), end_(end) { skip(); }
      const std::unique_ptr<Object>& operator*() const { return *at_; }
      iterator& operator++() {
        ++at_;
        skip();
        return *this;
      }
      bool operator!=(const iterator& o) const { return at_ != o.at_; }

     private:
      void skip() {
        while (at_ != end_ && !*at_) ++at_;
      }
      Slot at_, end_;
    };
    explicit Roots(const std::vector<std::unique_ptr<Object>>& slots) : slots_(slots) {}
    iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
    iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }

   private:
    const std::vector<std::unique_ptr<Object>>& slots_;
  };
  Roots roots() const { return Roots(roots_); }
  /// Live objects per tag (active or not), for reports.
  std::map<std::string, int> countByTag() const;
  size_t objectCount() const { return objectCount_; }

  // ---- frame phases (called by the engine in its documented order) ----------------------
  void runStarts();
  // Each hook runs stage by stage (engine/scene/stage.hpp), each stage in creation order.
  void runFixedUpdate() { runHook(kFixedList, &Component::fixedUpdate); }
  void runUpdate() { runHook(kUpdateList, &Component::update); }
  void runLateUpdate() { runHook(kLateList, &Component::lateUpdate); }
  /// The GUI hooks; `beforeEach`, when given, runs before each one (the engine resets the
  /// GUI's colour, matrix and skin there, so what one component sets never reaches the next).
  void runGui(void (*beforeEach)(void*) = nullptr, void* context = nullptr) {
    runHook(kGuiList, &Component::onGui, beforeEach, context);
  }
  /// Game time now, the base of delayed destruction.
  void setGameTime(int64_t gameUs) {
    gameUs_ = gameUs;
    copiesThisFrame_ = 0;  // once a frame
  }
  /// Carries out destruction whose time has come (game time in microseconds).
  void flushDestroyed(int64_t gameUs);
  /// Destroys everything except objects kept across loads (at the end of a frame).
  void clearForLoad();
  /// Checks the world's bookkeeping (every list's members know their slots, hook lists
  /// hold their stage's types, the tag and type indexes agree with their members); a
  /// broken invariant stops the program (WF_ASSERT). The engine calls it after every
  /// physics step and frame in a WINGFIRE_VALIDATE build.
  void validate() const;

 private:
  friend class Object;
  friend class Component;

  enum HookList { kFixedList, kUpdateList, kLateList, kGuiList, kHookListCount };
  void runHook(HookList hook, void (Component::*call)(), void (*beforeEach)(void*) = nullptr, void* context = nullptr);
  /// The list a component's hook is walked in: its type's stage for that hook.
  SlotList<Component>& hookList(const Component& c, int hook);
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
  /// Takes a component out of every list that points at it (before it is freed).
  void unlist(Component* c);
  void unlistTag(Object* o);
  void unlistRoot(Object* o);
  /// Closes the gaps removals left in the lists, where they have grown sparse.
  void compactLists();
  template <class T>
  struct TypeQuery;
  template <class T>
  TypeQuery<T>& typeQuery() const;

  Engine* engine_;
  std::unique_ptr<HandleTable> ownHandles_;
  HandleTable* handles_;
  Scheduler scheduler_;
  struct Local {
    const void* key;
    std::shared_ptr<void> value;
  };
  std::vector<Local> locals_;
  std::vector<std::unique_ptr<Object>> roots_;  // empty slots where roots went away
  size_t emptyRoots_ = 0;
  size_t objectCount_ = 0;
  /// Adds (refunds) what a tree (an object) costs to the world's totals.
  void charge(const CostTotals& cost);
  /// Takes a tree that was found to fit into the world (adopt, after its check).
  Object* enterTree(std::unique_ptr<Object> root, Object* parent, const CostTotals& cost);
  /// hasRoomFor for a tree of `objects` copied `copyDepth` deep (0: not a copy); what it
  /// costs goes to `cost`, so entering it charges that without walking the tree again.
  bool fits(const Object& root, uint8_t copyDepth, size_t objects, CostTotals& cost);
  void refund(const Object& o);
  size_t budget_ = kObjectBudget;
  CostTotals costs_{};
  size_t copiesThisFrame_ = 0, deepCopies_ = 0;
  size_t copiesPerFrameBudget_ = kCopiesPerFrame, deepCopiesBudget_ = kDeepCopies;
  bool costRefused_ = false;  // a copy was refused for a cost in this scene
  std::string costNotice_;
  bool budgetRefused_ = false;  // a copy was refused in this scene
  bool budgetNotice_ = false;

  static constexpr int kTypeIndexSlot = kHookListCount;         // Component::worldSlot_[4]
  SlotList<Component> hookLists_[kHookListCount][kStageCount];  // per hook, per stage
  std::vector<Component*> startQueue_;
  // Per-type index in first-seen order (deterministic, unlike an order by address).
  struct TypeList {
    const TypeInfo* type;
    SlotList<Component> components;
  };
  std::vector<TypeList> byType_;
  std::unordered_map<const TypeInfo*, size_t> typeSlot_;
  // What findObjectOfType<T> learnt about the types seen so far, one entry per T asked for.
  struct TypeQueryBase {
    const void* key;
    std::shared_ptr<void> query;
  };
  mutable std::vector<TypeQueryBase> typeQueries_;
  std::vector<SlotList<Object>> byTag_;  // indexed by TagId

  std::vector<Object*> destroyNow_;
  std::vector<Object*> destroyBatch_, destroyTops_, gone_;  // reused by flushDestroyed
  struct Delayed {
    ObjectId id;
    int64_t deadlineUs;
  };
  std::vector<Delayed> destroyLater_;
  std::vector<Component*> componentsToRemove_;
  // Objects an activation raised, one buffer per level of activations inside creation
  // hooks (a deque, so a deeper level never moves a shallower one's buffer).
  std::deque<std::vector<Object*>> risingBuffers_;
  size_t risingDepth_ = 0;
  int64_t gameUs_ = 0;
};

/// Which per-type lists hold components that are (or implement) T, found with one
/// cast per component type ever seen, so a lookup walks those lists and nothing else.
template <class T>
struct World::TypeQuery {
  struct Match {
    size_t slot;            // in byType_
    std::ptrdiff_t offset;  // from the Component to its T (the same for every component of a type)
    bool exact;             // of exactly type T: searched before the others
  };
  size_t typesSeen = 0;
  std::vector<size_t> undecided;  // types with no component to cast when last asked
  std::vector<Match> matches;     // exact type first, then in first-seen order
};

namespace detail {
template <class T>
inline constexpr char kTypeQueryKey = 0;  // one address per type
}  // namespace detail

template <class T>
World::TypeQuery<T>& World::typeQuery() const {
  TypeQuery<T>* q = nullptr;
  for (const TypeQueryBase& b : typeQueries_)
    if (b.key == &detail::kTypeQueryKey<T>) q = static_cast<TypeQuery<T>*>(b.query.get());
  if (!q) {
    auto made = std::make_shared<TypeQuery<T>>();
    q = made.get();
    typeQueries_.push_back({&detail::kTypeQueryKey<T>, std::move(made)});
  }
  if (q->typesSeen < byType_.size()) q->undecided.reserve(q->undecided.size() + byType_.size() - q->typesSeen);
  for (; q->typesSeen < byType_.size(); ++q->typesSeen) q->undecided.push_back(q->typesSeen);
  bool added = false;
  for (size_t i = 0; i < q->undecided.size();) {
    const TypeList& list = byType_[q->undecided[i]];
    Component* sample = list.components.first();
    if (!sample) {
      ++i;
      continue;
    }
    if (T* t = dynamic_cast<T*>(sample)) {
      bool exact = false;
      if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) exact = list.type == &typeInfo<T>();
      q->matches.push_back(
          {q->undecided[i], reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(sample), exact});
      added = true;
    }
    q->undecided[i] = q->undecided.back();
    q->undecided.pop_back();
  }
  if (added)
    std::sort(q->matches.begin(), q->matches.end(),
              [](const auto& a, const auto& b) { return a.exact != b.exact ? a.exact : a.slot < b.slot; });
  return *q;
}

template <class T>
T* World::findObjectOfType() const {
  const TypeQuery<T>& q = typeQuery<T>();
  for (const auto& m : q.matches) {
    const SlotList<Component>& list = byType_[m.slot].components;
    for (size_t i = 0, n = list.slots(); i < n; ++i) {
      Component* c = list[i];
      if (c && !c->removed_ && c->isActiveAndEnabled())
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + m.offset);
    }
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
  for (size_t i = 0, n = byTag_[tag].slots(); i < n && i < byTag_[tag].slots(); ++i) {
    Object* o = byTag_[tag][i];
    if (o && o->activeInHierarchy()) f(*o);
  }
}

}  // namespace wf
