#pragma once
// Live-reference handles. Every scene object (and every component) takes a slot in its
// engine's handle table; a slot's generation changes when its object goes away, so a
// stale handle tests as none with one comparison and never dangles. A handle points at
// its slot, so testing it needs no table; slots live as long as their table (the
// engine's), which outlives every object of that engine.
#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace wf {

class Object;
class Component;

struct HandleSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct ObjectId {
  HandleSlot* slot = nullptr;  // none
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  /// Its object exists and has not gone away.
  bool alive() const { return slot && slot->generation == generation; }
  /// The object while it is alive (nullptr for a component's handle).
  Object* get() const { return alive() ? slot->object : nullptr; }
};

/// The handle slots of one engine. Objects made outside any engine (trees built by hand
/// in tools and tests) use unowned(), the process's own table.
class HandleTable {
 public:
  HandleTable() = default;
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  ObjectId acquire(Object* object);
  void release(ObjectId id);
  static HandleTable& unowned();

 private:
  // Slots stay where they are: they come in chunks, each as large as all the earlier
  // ones together, so a growing scene asks the heap for new ones ever more rarely.
  std::vector<std::unique_ptr<HandleSlot[]>> chunks_;
  size_t capacity_ = 0;          // slots in all chunks
  HandleSlot* fresh_ = nullptr;  // the newest chunk's slots never handed out
  HandleSlot* end_ = nullptr;
  std::vector<HandleSlot*> free_;
};

/// Weak reference to an object or a component. live() is true while the object
/// exists and has not been destroyed (destruction takes effect at frame end).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target);  // defined in object.hpp, which knows how to find the owning object
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.raw()), id_(other.id()) {}

  bool live() const { return ptr_ != nullptr && id_.alive(); }
  explicit operator bool() const { return live(); }
  /// The target, or nullptr when it is not live.
  T* get() const { return live() ? ptr_ : nullptr; }
  T* operator->() const {
    assert(live() && "use of a reference that is not live");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  void reset() {
    ptr_ = nullptr;
    id_ = {};
  }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

  T* raw() const { return ptr_; }
  ObjectId id() const { return id_; }

 private:
  T* ptr_ = nullptr;
  ObjectId id_{};
};

}  // namespace wf
