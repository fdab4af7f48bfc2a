/*
 * Holds a forest of objects and runs their components through creation, start, per-frame hooks and
 * removal. A tree comes in by being measured against the budgets, charged, entered and attached,
 * and only then do activation hooks run. Components sit in slot lists by hook and stage and by
 * type, and each remembers its slot so it can be dropped without a search. Destroy requests are
 * only queued; flushDestroyed runs the last hooks, unlists, frees, and then closes gaps in the
 * lists. Hooks may create or destroy while any of this is under way, so flags are set before the
 * hooks they guard.
 */
#include "engine/scene/world.hpp"

#include "core/assert.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/engine.hpp"

namespace wf {

Engine& Component::engine() const { return world().engine(); }

// Without an engine the world makes and owns its own handle table. handles_ reads ownHandles_, so
// the class must declare ownHandles_ first: members are initialised in declaration order, whatever
// the order here.
World::World(Engine* engine)
    : engine_(engine),
      ownHandles_(engine ? nullptr : std::make_unique<HandleTable>()),
      handles_(engine ? &engine->handles() : ownHandles_.get()) {}

World::~World() {
  // Tear down without hooks: the run is over. Sequences go first, while the components
  // their frames point at still exist.
  scheduler_.clear();
  for (auto& r : roots_)
    if (r) r->world_ = nullptr;
  roots_.clear();
}

// ---- building --------------------------------------------------------------------------

Object* World::createObject(std::string name, Object* parent) {
  // Null when a budget refuses the object, which is then freed inside adopt.
  return adopt(std::make_unique<Object>(std::move(name), *handles_), parent);
}

// Only links the object into the tree; world pointer, indexes and active state are left to the
// callers. A new root's slot is read before the push, so with three slots in use it gets slot 3.
void World::attach(std::unique_ptr<Object> o, Object* parent) {
  o->parent_ = parent;
  o->touchPose();
  if (parent) {
    parent->children_.push_back(std::move(o));
  } else {
    o->rootSlot_ = static_cast<uint32_t>(roots_.size());
    roots_.push_back(std::move(o));
  }
}

// Hands ownership to the caller but leaves world_, the tag index and the component lists as they
// were.
std::unique_ptr<Object> World::detach(Object* o) {
  std::unique_ptr<Object> owned;
  if (o->parent_) {
    auto& list = o->parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == o; });
    assert(it != list.end());
    owned = std::move(*it);
    list.erase(it);
  } else {
    // A root leaves its slot empty, so the others keep their order and slots.
    assert(o->rootSlot_ < roots_.size() && roots_[o->rootSlot_].get() == o);
    owned = std::move(roots_[o->rootSlot_]);
    ++emptyRoots_;
  }
  o->parent_ = nullptr;
  o->touchPose();
  return owned;
}

// Must run once per object, since it raises objectCount_ and adds the tag entry. Passing kUntagged
// as the old tag means there is no earlier entry to remove. Components are listed later, in
// createComponent.
void World::enter(Object& o) {
  o.world_ = this;
  ++objectCount_;
  if (o.tag_ != kUntagged) indexTag(&o, kUntagged);
  for (auto& c : o.children_) enter(*c);
}

// The budget itself may be reached: with a budget of 100 and 98 objects, 2 more fit and 3 do not.
// Only the first refusal raises the notice, until clearForLoad resets both flags.
bool World::hasRoomFor(size_t objects) {
  if (objectCount_ + objects <= budget_) return true;
  if (!budgetRefused_) budgetNotice_ = true;
  budgetRefused_ = true;
  return false;
}

// Depth 0 means "not a copy", so the two copy limits are not tested. Nothing is charged, but a
// refusal here still raises the notices.
bool World::hasRoomFor(const Object& root) {
  CostTotals cost;
  return fits(root, 0, root.treeSize(), cost);
}

// Tests object count, then costs, then the copy limits; the first one passed supplies the message.
// On success adding holds the tree's cost, which the caller hands on to charge.
bool World::fits(const Object& root, uint8_t copyDepth, size_t objects, CostTotals& adding) {
  if (!hasRoomFor(objects)) return false;
  adding = treeCost(root);
  const Cost passed = passedBudget(costs_, adding);
  std::string refusal;
  if (passed != Cost::Count) {
    const CostBudget& b = costBudget(passed);
    refusal =
        "it would take the " + std::string(b.name) + " past " + std::to_string(b.budget) + ", the most a world holds";
  } else if (copyDepth > 0 && copiesThisFrame_ + objects > copiesPerFrameBudget_) {
    // With a limit of 200 and 150 objects already copied this frame, a tree of 50 passes and one
    // of 51 is refused.
    refusal = "more than " + std::to_string(copiesPerFrameBudget_) + " objects copied in one frame";
  } else if (copyDepth >= 2 && deepCopies_ >= deepCopiesBudget_) {
    // Compared with >= because the new copy would itself add one: at a limit of 10, the tenth is
    // made and the eleventh refused. A copied tree counts once, whatever its size.
    refusal = "more than " + std::to_string(deepCopiesBudget_) + " live copies made from copies of copies";
  }
  if (refusal.empty()) return true;
  if (!costRefused_)
    costNotice_ = "world: a copy of '" + root.name() + "' was not made: " + refusal +
                  " (further copies past a budget are not made)";
  costRefused_ = true;
  return false;
}

void World::charge(const CostTotals& adding) {
  for (size_t k = 0; k < kCostKinds; ++k) costs_[k] += adding[k];
}

// Covers this object alone, so removeNow calls it for each object of a subtree, while the
// components still exist. Costs are measured again here and may differ from what was charged; the
// min keeps the unsigned total from wrapping, so 5 held less 8 gives 0.
void World::refund(const Object& o) {
  if (o.copyDepth_ >= 2) --deepCopies_;
  for (const auto& c : o.components_)
    for (const auto& [kind, of] : c->type_->costs) {
      uint64_t& held = costs_[static_cast<size_t>(kind)];
      held -= std::min(held, of(*c));
    }
}

Object* World::adopt(std::unique_ptr<Object> root, Object* parent) {
  CostTotals cost;
  if (!fits(*root, 0, root->treeSize(), cost)) return nullptr;
  return enterTree(std::move(root), parent, cost);
}

// Expects a cost that fits has already accepted, and does no checking of its own.
Object* World::enterTree(std::unique_ptr<Object> root, Object* parent, const CostTotals& cost) {
  charge(cost);
  Object* raw = root.get();
  // Enter the world: indexes first, then hooks, so creation hooks can find everything.
  enter(*raw);
  attach(std::move(root), parent);
  // The tree starts as inactive and then takes its parent's state. A root is treated as if under
  // an active parent.
  raw->activeInHierarchy_ = false;
  raw->refreshActive(parent ? parent->activeInHierarchy_ : true);
  return raw;
}

// Every root is entered and attached before the first hook runs, so a hook in the first tree can
// find objects in the last. The raw pointers in tops are needed because the loop moves the owners
// away.
void World::adoptScene(std::vector<std::unique_ptr<Object>> roots) {
  std::vector<Object*> tops;
  for (auto& r : roots) {
    tops.push_back(r.get());
    charge(treeCost(*r));  // a scene was checked against the budgets when it loaded
    enter(*r);
    attach(std::move(r), nullptr);
  }
  std::vector<Object*> rising;
  // Marking all the trees first means no creation hook runs while a later root is still unmarked.
  for (Object* t : tops) t->markActive(true, rising);
  for (Object* o : rising) o->createAndEnable();
}

// Builds a detached copy: it belongs to no world and has run no hooks. Removed components and
// children waiting for destruction are left out.
std::unique_ptr<Object> World::cloneTree(const Object& source) {
  // One map for every copy made on this thread (a copy made inside a copy gets its own).
  static thread_local CopyContext shared;
  static thread_local bool sharedBusy = false;
  CopyContext own;
  CopyContext& ctx = sharedBusy ? own : shared;
  // Releases the shared map on return or exception. A nested copy holds null here, so finishing it
  // does not free the map the outer copy is still using.
  struct Claim {
    bool* busy;
    ~Claim() {
      if (busy) *busy = false;
    }
  } claim{sharedBusy ? nullptr : &sharedBusy};
  sharedBusy = true;
  ctx.clear();
  auto build = [&](auto& self, const Object& s) -> std::unique_ptr<Object> {
    std::unique_ptr<Object> o(new Object(s.name_, s.nameHash_, *s.handles_));  // the name shared until one is renamed
    o->components_.reserve(s.components_.size());
    o->children_.reserve(s.children_.size());
    o->tag_ = s.tag_;
    o->layer_ = s.layer_;
    o->activeSelf_ = s.activeSelf_;
    o->localPosition_ = s.localPosition_;
    o->localRotation_ = s.localRotation_;
    o->localScale_ = s.localScale_;
    o->touchPose();
    ctx.map.emplace_back(&s, o.get());
    for (auto& sc : s.components_) {
      if (sc->removed_) continue;
      o->components_.push_back(sc->type_->create());
      Component* c = o->components_.back().get();
      c->object_ = o.get();
      c->handleId_ = o->handles_->acquire(nullptr);
      c->type_ = sc->type_;
      c->enabled_ = sc->enabled_;
    }
    for (auto& sch : s.children_) {
      if (sch->destroyPending_) continue;
      auto ch = self(self, *sch);
      ch->parent_ = o.get();
      ch->touchPose();
      o->children_.push_back(std::move(ch));
    }
    return o;
  };
  auto root = build(build, source);
  // Fields after the whole tree exists, so references into it can be remapped.
  for (auto& [s, o] : ctx.map) {
    // Counts only the components that were copied, matching the skip in build. If the source has
    // A, a removed B, and C, then C's copy is at index 1, not 2.
    size_t k = 0;
    for (auto& sc : s->components_) {
      if (sc->removed_) continue;
      Component& dst = *o->components_[k++];
      // Only Tuning fields are carried over; the others keep what create() gave them.
      for (const FieldInfo& f : sc->type_->fields)
        if (f.kind == FieldKind::Tuning) f.copy(*sc, dst, ctx);
    }
  }
  return root;
}

Object* World::instantiate(const Object& source, Vec3 position, Quat rotation, Object* parent) {
  // A source outside any world gives depth 1; copying that copy gives 2, the first depth the deep
  // copy limit looks at. The cap at 255 keeps the value within its byte.
  const uint8_t depth = source.world_ ? static_cast<uint8_t>(std::min(source.copyDepth_ + 1, 255)) : 1;
  const size_t objects = source.treeSize();
  CostTotals cost;
  if (!fits(source, depth, objects, cost)) return nullptr;
  copiesThisFrame_ += objects;
  if (depth >= 2) ++deepCopies_;
  auto copy = cloneTree(source);
  copy->copyDepth_ = depth;
  // Lent for the two setters, so they see the parent the copy will have. The parent's child list
  // does not hold the copy until enterTree attaches it.
  copy->parent_ = parent;
  copy->setPosition(position);
  copy->setRotation(rotation);
  copy->parent_ = nullptr;  // (entering attaches it, which stamps it again)
  return enterTree(std::move(copy), parent, cost);
}

// ---- lifecycle -------------------------------------------------------------------------

void World::indexComponent(Component* c) {
  if (c->indexed_) return;
  c->indexed_ = true;
  // The size before the push is the index a new type will get: with four types known, the fifth is
  // stored as 4. A known type keeps its slot and nothing is pushed.
  auto [it, fresh] = typeSlot_.try_emplace(c->type_, byType_.size());
  if (fresh) byType_.push_back({c->type_, {}});
  c->worldSlot_[kTypeIndexSlot] = byType_[it->second].components.add(c);
}

void World::createComponent(Component* c) {
  c->created_ = true;
  uint32_t hooks = c->type_->hooks;
  // The order must match the HookList values, because the same index selects the bit, the
  // component's slot and the list.
  constexpr uint32_t kBits[kHookListCount] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate, kHookGui};
  for (int l = 0; l < kHookListCount; ++l)
    if (hooks & kBits[l]) c->worldSlot_[l] = hookList(*c, l).add(c);
  // Comes before onCreate, so the component can already be found by type from inside its own hook.
  indexComponent(c);
  c->onCreate();
}

// The flag is set before the hook, so a nested enable does not call onEnable twice. It also pairs
// the hooks: disableComponent does nothing unless this ran.
void World::enableComponent(Component* c) {
  if (c->enabledHookDone_ || c->removed_ || c->ended_) return;
  c->enabledHookDone_ = true;
  c->onEnable();
  queueStart(c);
}

void World::disableComponent(Component* c) {
  if (!c->enabledHookDone_) return;
  c->enabledHookDone_ = false;
  c->onDisable();
}

// Remembers its place in the queue so that unlist can blank the entry without a search.
void World::queueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  c->startSlot_ = static_cast<uint32_t>(startQueue_.size());
  startQueue_.push_back(c);
}

void World::runStarts() {
  // Index loop: a start may create objects whose components queue their own starts.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // Blanked by unlist when the component was removed after being queued.
    if (!c) continue;
    c->startQueued_ = false;
    if (c->removed_ || c->ended_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
    // Set before the call, so being disabled and enabled again inside start() does not queue a
    // second start.
    c->started_ = true;
    c->start();
  }
  startQueue_.clear();
}

SlotList<Component>& World::hookList(const Component& c, int hook) {
  return hookLists_[hook][static_cast<size_t>(c.type_->stages[static_cast<size_t>(hook)])];
}

// Runs all of one stage before the next, in slot order within a stage. Slots must not move during
// the walk, so removal leaves a null and compaction waits for compactLists.
void World::runHook(HookList hook, void (Component::*call)(), void (*beforeEach)(void*), void* context) {
  // Components added during the pass wait for the next one, whatever their stage: every
  // stage's list is walked only as far as it reached when the pass began.
  SlotList<Component>(&stages)[kStageCount] = hookLists_[hook];
  size_t ends[kStageCount];
  for (int s = 0; s < kStageCount; ++s) ends[s] = stages[s].slots();
  for (int s = 0; s < kStageCount; ++s) {
    const SlotList<Component>& list = stages[s];
    for (size_t i = 0; i < ends[s]; ++i) {
      Component* c = list[i];
      // Tested just before each call, so a component disabled or ended by an earlier hook in this
      // pass is skipped at once.
      if (!c || !c->started_ || c->ended_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
      if (beforeEach) beforeEach(context);
      (c->*call)();
    }
  }
}

// ---- destruction -----------------------------------------------------------------------

void World::destroy(Object* object, float delay) {
  if (!object || object->world_ != this) return;
  if (delay > 0.0f) {
    // Deadlines are whole microseconds of game time: a delay of 0.5 adds 500000. The object's id
    // is kept instead of its pointer, since it may be gone by then.
    int64_t us = static_cast<int64_t>(std::llround(static_cast<double>(delay) * 1e6));
    destroyLater_.push_back({object->id(), gameUs_ + us});
    return;
  }
  if (object->destroyPending_) return;
  // Stops a second request from queueing the object twice. The object stays in the tree and the
  // lists until flushDestroyed.
  object->destroyPending_ = true;
  destroyNow_.push_back(object);
}

void World::destroy(Component* component) {
  if (!component || component->removed_ || component->ended_) return;
  Object* o = component->object_;
  // A component of an object on its way out goes with it.
  if (o->world_ != this || o->destroyPending_) return;
  componentsToRemove_.push_back(component);
}

// The flag goes on the root because clearForLoad looks only at roots. Asking for a child therefore
// keeps its whole tree, and releaseOnLoad from any member lets the whole tree go.
void World::dontDestroyOnLoad(Object* object) {
  if (!object) return;
  object->root().surviveLoads_ = true;
}

void World::releaseOnLoad(Object* object) {
  if (!object) return;
  object->root().surviveLoads_ = false;
}

// Parents land in gone before their children, so their hooks run first.
void World::markRemoved(Object* o, std::vector<Object*>& gone) {
  o->destroyPending_ = true;  // a destroy asked for during the hooks below changes nothing
  gone.push_back(o);
  for (auto& c : o->children_) markRemoved(c.get(), gone);
}

// May be called again for the same component, since each slot is reset once used.
void World::unlist(Component* c) {
  for (int l = 0; l < kHookListCount; ++l)
    if (c->worldSlot_[l] != Component::kNoSlot) {
      hookList(*c, l).remove(c->worldSlot_[l]);
      c->worldSlot_[l] = Component::kNoSlot;
    }
  if (c->indexed_ && c->worldSlot_[kTypeIndexSlot] != Component::kNoSlot) {
    byType_[typeSlot_.at(c->type_)].components.remove(c->worldSlot_[kTypeIndexSlot]);
    c->worldSlot_[kTypeIndexSlot] = Component::kNoSlot;
  }
  // The entry is blanked, not erased, because runStarts may be walking the queue by index.
  if (c->startQueued_ && c->startSlot_ < startQueue_.size() && startQueue_[c->startSlot_] == c)
    startQueue_[c->startSlot_] = nullptr;
}

void World::unlistTag(Object* o) {
  if (o->tag_ != kUntagged && o->tag_ < byTag_.size()) byTag_[o->tag_].remove(o->tagSlot_);
}

// Moves entries and writes their new slots back, so it must not run while runHook is walking a
// list.
void World::compactLists() {
  for (int l = 0; l < kHookListCount; ++l)
    for (SlotList<Component>& list : hookLists_[l])
      list.compactIfSparse([l](Component* c, uint32_t slot) { c->worldSlot_[l] = slot; });
  for (TypeList& t : byType_)
    t.components.compactIfSparse([](Component* c, uint32_t slot) { c->worldSlot_[kTypeIndexSlot] = slot; });
  for (SlotList<Object>& t : byTag_) t.compactIfSparse([](Object* o, uint32_t slot) { o->tagSlot_ = slot; });
  // Closes root gaps only when there are at least 16 and they fill half the slots: 20 of 40
  // qualifies, 16 of 33 does not.
  if (emptyRoots_ >= 16 && emptyRoots_ * 2 >= roots_.size()) {
    size_t out = 0;
    for (auto& r : roots_)
      if (r) {
        r->rootSlot_ = static_cast<uint32_t>(out);
        roots_[out++] = std::move(r);
      }
    roots_.resize(out);
    emptyRoots_ = 0;
  }
}

void World::removeNow(std::vector<Object*>& roots) {
  // 1. Hooks, depth first, while everything is still intact. A component's onDestroy
  //    is its last call: messages and hooks skip it from then on. The subtrees are
  //    walked again until no hook is left to run, since a hook may put a fresh copy
  //    under a dying object.
  std::vector<Object*>& gone = gone_;
  // Ends after a pass in which no hook ran. Since ended_ keeps a component from being called
  // twice, only newcomers can prolong it, and that last pass leaves gone listing the subtrees as
  // they now stand.
  for (bool hooked = true; hooked;) {
    hooked = false;
    gone.clear();
    for (Object* r : roots) markRemoved(r, gone);
    for (Object* o : gone) {
      // Walked by index because a hook may add components and move the vector's storage.
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!c->created_ || c->removed_ || c->ended_) continue;
        hooked = true;
        disableComponent(c);
        c->ended_ = true;
        c->onDestroy();
      }
    }
  }
  // 2. Flag, then drop them from every list while their memory is still valid.
  bool anyScheduled = scheduler_.pending() > 0;
  for (Object* o : gone) {
    refund(*o);
    o->activeInHierarchy_ = false;
    o->world_ = nullptr;
    for (auto& c : o->components_) {
      c->removed_ = true;
      unlist(c.get());
    }
    unlistTag(o);
  }
  // These components are about to be freed with their objects, so their separate removal requests
  // must not outlive them.
  if (!componentsToRemove_.empty()) std::erase_if(componentsToRemove_, [](Component* c) { return c->removed_; });
  if (anyScheduled) scheduler_.cancelIf([](Component* c) { return c->removed_; });
  objectCount_ -= gone.size();
  // 3. Free. Only the top of each removed subtree is unlinked; children go with it.
  for (Object* r : roots) {
    if (!r->parent_) {
      if (r->rootSlot_ < roots_.size() && roots_[r->rootSlot_].get() == r) {
        // Emptied, not erased, so the slots of later roots stay valid.
        roots_[r->rootSlot_].reset();
        ++emptyRoots_;
      }
      continue;
    }
    auto& list = r->parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == r; });
    if (it != list.end()) list.erase(it);
  }
}

void World::flushDestroyed(int64_t gameUs) {
  gameUs_ = gameUs;
  // Delayed requests whose time has come join this frame's list.
  if (!destroyLater_.empty()) {
    std::erase_if(destroyLater_, [&](const Delayed& d) {
      // A deadline equal to the current time is due. An id whose object has already gone is simply
      // dropped.
      if (d.deadlineUs > gameUs) return false;
      if (Object* o = d.id.get()) destroy(o);
      return true;
    });
  }
  // Components removed on their own.
  while (!componentsToRemove_.empty()) {
    // Taken out of the member so that requests made by the hooks below collect there for the next
    // round.
    auto list = std::move(componentsToRemove_);
    componentsToRemove_.clear();
    for (Component* c : list) {
      if (c->removed_ || c->ended_) continue;
      if (c->created_) {
        disableComponent(c);
        c->ended_ = true;
        c->onDestroy();
      }
      // A component that was never created gets no hooks, but is still marked as ended.
      c->ended_ = true;
    }
    // The whole list is flagged and unlisted before any component is freed, so the scheduler can
    // be purged by reading removed_.
    for (Component* c : list) {
      c->removed_ = true;
      unlist(c);
    }
    std::erase_if(componentsToRemove_, [](Component* c) { return c->removed_; });
    if (scheduler_.pending() > 0) scheduler_.cancelIf([](Component* c) { return c->removed_; });
    for (Component* c : list) {
      auto& comps = c->object_->components_;
      auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
      if (it != comps.end()) comps.erase(it);
    }
  }
  // onDestroy hooks may destroy more; loop until nothing new was asked for.
  while (!destroyNow_.empty()) {
    std::vector<Object*>& batch = destroyBatch_;
    batch.swap(destroyNow_);
    destroyNow_.clear();
    // Keep only the tops: a child of a destroyed object goes with its parent.
    std::vector<Object*>& tops = destroyTops_;
    tops.clear();
    for (Object* o : batch) {
      bool covered = false;
      // Looks past parents that are not pending: with A above B above C, and A and C destroyed, C
      // is covered by A. Keeping C would leave a dangling pointer once A is freed.
      for (Object* p = o->parent_; p && !covered; p = p->parent_) covered = p->destroyPending_;
      if (!covered) tops.push_back(o);
    }
    batch.clear();
    removeNow(tops);
  }
  compactLists();
}

// Removes roots through the normal path, so their hooks run. The clock is passed unchanged, and
// resetting the refusal flags lets the next scene report a refusal again.
void World::clearForLoad() {
  for (auto& r : roots_)
    if (r && !r->surviveLoads_ && !r->destroyPending_) {
      r->destroyPending_ = true;
      destroyNow_.push_back(r.get());
    }
  flushDestroyed(gameUs_);
  budgetRefused_ = budgetNotice_ = false;
  costRefused_ = false;
  costNotice_.clear();
  // Delayed destruction of what was just removed is moot; that of survivors stands.
  std::erase_if(destroyLater_, [](const Delayed& d) { return !d.id.alive(); });
}

// ---- finding ---------------------------------------------------------------------------

void World::indexTag(Object* o, TagId oldTag) {
  if (oldTag != kUntagged && oldTag < byTag_.size()) byTag_[oldTag].remove(o->tagSlot_);
  if (o->tag_ == kUntagged) return;
  // Tag ids index the vector directly, so tag 7 needs eight entries.
  if (byTag_.size() <= o->tag_) byTag_.resize(o->tag_ + 1);
  o->tagSlot_ = byTag_[o->tag_].add(o);
}

// Returns a snapshot, empty for an unknown tag, so later tag changes do not disturb the caller's
// loop.
std::vector<Object*> World::findWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  int64_t id = findTag(tag);
  if (id < 0) return out;
  forEachWithTag(static_cast<TagId>(id), [&](Object& o) { out.push_back(&o); });
  return out;
}

size_t World::countWithTag(std::string_view tag) const {
  size_t n = 0;
  int64_t id = findTag(tag);
  if (id < 0) return 0;
  forEachWithTag(static_cast<TagId>(id), [&](Object&) { ++n; });
  return n;
}

Object* World::find(std::string_view path) const {
  // "a/b/c" gives the head "a" and leaves "b/c" to the root's own find. Roots may share a name, so
  // a miss below one moves on to the next.
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  const uint32_t hash = Object::nameHash(head);
  for (auto& r : roots_)
    if (r && r->named(head, hash) && !r->destroyPending_) {
      if (slash == std::string_view::npos) return r.get();
      if (Object* hit = r->find(path.substr(slash + 1))) return hit;
    }
  return nullptr;
}

// Starts at tag 1 and leaves out tags with no live objects. Live entries are counted, not slots,
// which include gaps.
std::map<std::string, int> World::countByTag() const {
  std::map<std::string, int> counts;
  for (TagId t = 1; t < byTag_.size(); ++t)
    if (byTag_[t].live() > 0) counts[tagName(t)] = static_cast<int>(byTag_[t].live());
  return counts;
}

}  // namespace wf

namespace wf {

// Checks that each listed entry remembers the slot it occupies, since removal by a wrong slot
// would drop something else. Gaps are legal and skipped.
void World::validate() const {
  for (int l = 0; l < kHookListCount; ++l)
    for (int s = 0; s < kStageCount; ++s) {
      const SlotList<Component>& list = hookLists_[l][s];
      for (size_t i = 0; i < list.slots(); ++i)
        if (const Component* c = list[i]) {
          WF_ASSERT(c->worldSlot_[l] == i);
          WF_ASSERT(static_cast<int>(c->type_->stages[static_cast<size_t>(l)]) == s);
          WF_ASSERT(c->object_ && c->object_->world_ == this);
        }
    }
  for (const TypeList& t : byType_)
    for (size_t i = 0; i < t.components.slots(); ++i)
      if (const Component* c = t.components[i]) {
        WF_ASSERT(c->type_ == t.type);
        WF_ASSERT(c->worldSlot_[kTypeIndexSlot] == i);
      }
  for (size_t tag = 0; tag < byTag_.size(); ++tag)
    for (size_t i = 0; i < byTag_[tag].slots(); ++i)
      if (const Object* o = byTag_[tag][i]) {
        WF_ASSERT(o->tag_ == tag);
        WF_ASSERT(o->tagSlot_ == i);
      }
  size_t emptyRoots = 0;
  for (size_t i = 0; i < roots_.size(); ++i) {
    if (!roots_[i]) {
      ++emptyRoots;
      continue;
    }
    WF_ASSERT(roots_[i]->rootSlot_ == i);
    WF_ASSERT(roots_[i]->parent() == nullptr);
  }
  // compactLists relies on this count to decide when to close the gaps.
  WF_ASSERT(emptyRoots == emptyRoots_);
}

}  // namespace wf
