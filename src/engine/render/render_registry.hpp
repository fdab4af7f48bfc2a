#pragma once
// The enabled render components, kept in one list per kind and per world so the
// renderer never walks the scene and one world never sees another's. A component joins
// its list when it is enabled (and its object active) and leaves when disabled or
// destroyed. Entries carry their object's id: objects torn down without hooks leave
// entries whose id is no longer alive, and those are dropped on the next walk without
// being touched.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

namespace wf {

template <class T>
class RenderList {
 public:
  struct Entry {
    T* component;
    ObjectId id;
    uint64_t serial;  // enable order, for stable ordering
  };

  /// The list of `world`.
  static RenderList& of(World& world) { return world.local<RenderList>(); }

  void add(T* c) {
    if (c->renderSlot_ >= 0) return;
    c->renderSlot_ = static_cast<int>(entries_.size());
    entries_.push_back({c, c->object().id(), ++serial_});
  }
  void remove(T* c) {
    int i = c->renderSlot_;
    if (i < 0 || static_cast<size_t>(i) >= entries_.size() || entries_[static_cast<size_t>(i)].component != c) return;
    c->renderSlot_ = -1;
    erase(static_cast<size_t>(i));
  }

  /// Calls f(T&) for every live entry.
  template <class F>
  void forEach(F&& f) {
    for (size_t i = 0; i < entries_.size();) {
      Entry& e = entries_[i];
      if (!e.id.alive()) {
        erase(i);  // its object went away without hooks: never touch the component
        continue;
      }
      f(*e.component);
      ++i;
    }
  }
  /// Drops the entries whose objects went away without hooks; then entries() are live.
  void purge() {
    for (size_t i = 0; i < entries_.size();) {
      if (!entries_[i].id.alive())
        erase(i);
      else
        ++i;
    }
  }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  void erase(size_t i) {
    if (i + 1 != entries_.size()) {
      entries_[i] = entries_.back();
      if (entries_[i].id.alive()) entries_[i].component->renderSlot_ = static_cast<int>(i);
    }
    entries_.pop_back();
  }
  std::vector<Entry> entries_;
  uint64_t serial_ = 0;
};

/// A component that is on its kind's render list while it is enabled: T derives from
/// RenderListed<T> (or RenderListed<T, Renderer>). One that does more when switched on
/// or off overrides the hooks and calls these first.
template <class T, class Base = Component>
class RenderListed : public Base {
 public:
  void onEnable() override { RenderList<T>::of(this->world()).add(static_cast<T*>(this)); }
  void onDisable() override { RenderList<T>::of(this->world()).remove(static_cast<T*>(this)); }

 private:
  friend class RenderList<T>;
  int renderSlot_ = -1;
};

}  // namespace wf
