#pragma once
// Base of every game and engine component. The engine calls the hooks in the order
// documented in docs/architecture.md: onCreate when the object first becomes active,
// onEnable/onDisable with the active flag, start once before the first update of any
// kind, then fixedUpdate per physics step, update per frame, lateUpdate after all frame
// updates, onGui per GUI pass, collision and trigger entry, and onDestroy at the end.
#include <functional>
#include <string_view>

#include "core/recycled.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_info.hpp"
#include "engine/time/sequence.hpp"

namespace wf {

class Object;
class World;
class Engine;
struct Collision;
class Collider;

/// Components live in recycled storage (core/recycled.hpp), as their objects do.
class Component : public RecycledStorage {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Object& object() const { return *object_; }
  World& world() const;
  Engine& engine() const;
  const TypeInfo& type() const { return *type_; }
  /// This component's own slot in the handle table (taken when it joins its object): a
  /// Ref<T> to it goes none when the component is removed, even while its object lives on.
  ObjectId handleId() const { return handleId_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // ---- hooks -------------------------------------------------------------------------
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onGui() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onDestroy() {}

  // ---- timed sequences and delayed calls ---------------------------------------------
  /// Runs a sequence's first steps at once; it resumes after each wait and ends with
  /// this component.
  void startSequence(Sequence sequence);
  /// Calls fn after `seconds` of game time (a delayed call of this component's step).
  void invoke(std::function<void()> fn, float seconds);

  // ---- conveniences -------------------------------------------------------------------
  template <class T>
  T* getComponent() const;

 private:
  friend class Object;
  friend class World;
  template <class T>
  friend struct ComponentFactory;

  ObjectId handleId_{};
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool indexed_ = false;  // in the world's per-type index
  bool ended_ = false;    // onDestroy has begun: no more hooks or messages
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledHookDone_ = false;  // onEnable ran and onDisable has not
  bool removed_ = false;
  // Slots in the world's lists (the four hook lists, then the type index) and in the
  // start queue, so leaving them costs O(1).
  static constexpr uint32_t kNoSlot = 0xffffffffu;
  uint32_t worldSlot_[5] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot, kNoSlot};
  uint32_t startSlot_ = kNoSlot;
};

}  // namespace wf
