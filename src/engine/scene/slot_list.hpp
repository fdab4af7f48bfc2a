#pragma once
// An ordered list whose members leave in constant time: a leaving member's slot is
// emptied (the member remembers its slot), and the list closes its gaps only once
// empty slots outnumber live ones, so removal costs O(1) amortised and the walk order
// (creation order) never changes. Walkers skip empty slots.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wf {

template <class T>
class SlotList {
 public:
  /// Appends a member; returns its slot.
  uint32_t add(T* member) {
    members_.push_back(member);
    return static_cast<uint32_t>(members_.size() - 1);
  }
  /// Empties a slot.
  void remove(uint32_t slot) {
    if (slot < members_.size() && members_[slot]) {
      members_[slot] = nullptr;
      ++empty_;
    }
  }
  /// Slots, live or empty (walk 0 … slots() − 1, skipping null).
  size_t slots() const { return members_.size(); }
  size_t live() const { return members_.size() - empty_; }
  T* operator[](size_t slot) const { return members_[slot]; }
  /// The first live member, or null.
  T* first() const {
    for (T* m : members_)
      if (m) return m;
    return nullptr;
  }

  /// Closes the gaps when they have grown past the live members; `moved(member, slot)`
  /// tells each member its new slot. Only between walks.
  template <class F>
  void compactIfSparse(F&& moved) {
    if (empty_ < 16 || empty_ * 2 < members_.size()) return;
    size_t out = 0;
    for (T* m : members_)
      if (m) {
        members_[out] = m;
        moved(m, static_cast<uint32_t>(out));
        ++out;
      }
    members_.resize(out);
    empty_ = 0;
  }

 private:
  std::vector<T*> members_;
  size_t empty_ = 0;
};

}  // namespace wf
