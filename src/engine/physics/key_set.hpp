#pragma once
// Private to src/engine/physics: a set of nonzero 64-bit keys (pair keys), filled anew
// from a list and then asked many times: open addressing in a power-of-two table, so
// asking costs a probe or two instead of a binary search's unpredictable branches, and
// refilling allocates nothing once the table has grown.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace wf::physics_detail {

class KeySet {
 public:
  /// The set becomes the keys of the list (repeats allowed, none of them 0).
  void assign(const std::vector<uint64_t>& keys) {
    // At most half full; a table far too big for the list is let go of, so clearing it
    // does not cost more than the list.
    size_t want = 16;
    while (want < 2 * keys.size()) want *= 2;
    if (slots_.size() < want || slots_.size() > 8 * want) {
      slots_.assign(want, 0);
      shift_ = 64 - std::countr_zero(want);
    } else {
      std::fill(slots_.begin(), slots_.end(), 0);
    }
    const size_t mask = slots_.size() - 1;
    for (uint64_t k : keys)
      for (size_t i = home(k);; i = (i + 1) & mask) {
        if (slots_[i] == k) break;
        if (slots_[i] == 0) {
          slots_[i] = k;
          break;
        }
      }
  }
  void clear() { std::fill(slots_.begin(), slots_.end(), 0); }
  bool contains(uint64_t k) const {
    if (slots_.empty()) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = home(k);; i = (i + 1) & mask) {
      if (slots_[i] == k) return true;
      if (slots_[i] == 0) return false;
    }
  }

 private:
  size_t home(uint64_t k) const { return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> shift_); }

  std::vector<uint64_t> slots_;
  int shift_ = 60;
};

}  // namespace wf::physics_detail
