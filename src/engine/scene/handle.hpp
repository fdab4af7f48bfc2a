#pragma once
// Live-reference handles. Every scene object takes a slot in one process-wide table;
// a slot's generation changes when its object goes away, so a stale handle tests as
// none with one comparison and never dangles.
#include <cassert>
#include <cstdint>
#include <vector>

namespace wf {

class Object;
class Component;

struct ObjectId {
  uint32_t index = 0;  // 0 is "none"
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

class ObjectTable {
 public:
  static ObjectId acquire(Object* object);
  static void release(ObjectId id);
  static bool alive(ObjectId id) {
    auto& s = slots();
    return id.index != 0 && id.index < s.size() && s[id.index].generation == id.generation;
  }
  static Object* get(ObjectId id) { return alive(id) ? slots()[id.index].object : nullptr; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeList();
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
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.raw()), id_(other.id()) {}

  bool live() const { return ptr_ != nullptr && ObjectTable::alive(id_); }
  explicit operator bool() const { return live(); }
  /// The target, or nullptr when it is not live.
  T* get() const { return live() ? ptr_ : nullptr; }
  T* operator->() const {
    assert(live() && "use of a reference that is not live");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  void reset() { ptr_ = nullptr; id_ = {}; }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

  T* raw() const { return ptr_; }
  ObjectId id() const { return id_; }

 private:
  T* ptr_ = nullptr;
  ObjectId id_{};
};

}  // namespace wf
