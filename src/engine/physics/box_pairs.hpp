#pragma once
// Private to src/engine/physics: the pairs of overlapping boxes among many small ones,
// found by sorting the boxes along the axis their low ends spread most on (one counting
// sort into four slices a box) and sweeping along it. Cheap to build from scratch every
// step, and it allocates nothing once its buffers have grown. Items are numbers the
// caller gives meaning to.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/vector_room.hpp"

namespace wf::physics_detail {

class BoxPairs {
 public:
  void clear() {
    boxes_.clear();
    for (int i = 0; i < 3; ++i) {
      min_[i] = 1e30f;
      max_[i] = -1e30f;
    }
  }
  void add(uint32_t item, const float lo[3], const float hi[3]) {
    Box& b = boxes_.emplace_back();
    for (int i = 0; i < 3; ++i) {
      b.lo[i] = lo[i];
      b.hi[i] = hi[i];
      if (std::fabs(lo[i]) < 1e30f) {  // (a body flung to infinity does not spread the slices)
        min_[i] = std::min(min_[i], lo[i]);
        max_[i] = std::max(max_[i], lo[i]);
      }
    }
    b.item = item;
  }
  /// Calls f(a, b) once for every two items whose boxes overlap (closed boxes: touching
  /// faces count), in no particular order.
  template <class F>
  void forEachPair(F&& f) {
    if (boxes_.size() < 2) return;
    sortAlongWidestAxis();
    const int s = axis_;
    for (size_t p = 0; p < sorted_.size(); ++p) {
      const Box& a = sorted_[p];
      // Slices only grow along the sorted list: past the slice of a's high end, nothing
      // further can reach back to it.
      const uint32_t last = slice(a.hi[s]);
      for (size_t q = p + 1; q < sorted_.size() && sliceOf_[q] <= last; ++q)
        if (overlap(a, sorted_[q])) f(a.item, sorted_[q].item);
    }
  }

 private:
  struct Box {
    float lo[3], hi[3];
    uint32_t item;
  };
  static bool overlap(const Box& a, const Box& b) {
    return a.lo[0] <= b.hi[0] && b.lo[0] <= a.hi[0] && a.lo[1] <= b.hi[1] && b.lo[1] <= a.hi[1] && a.lo[2] <= b.hi[2] &&
           b.lo[2] <= a.hi[2];
  }
  /// The slice a coordinate falls in along the sorting axis: never smaller for a larger
  /// coordinate (a NaN falls in the first; it overlaps nothing anyway).
  uint32_t slice(float v) const {
    float x = (v - origin_) * perSlice_;
    if (!(x >= 0.0f)) return 0;
    return x >= static_cast<float>(slices_ - 1) ? slices_ - 1 : static_cast<uint32_t>(x);
  }
  void sortAlongWidestAxis() {
    axis_ = 0;
    for (int i = 1; i < 3; ++i)
      if (max_[i] - min_[i] > max_[axis_] - min_[axis_]) axis_ = i;
    const size_t n = boxes_.size();
    slices_ = static_cast<uint32_t>(std::min<size_t>(4 * n, 1u << 18));
    origin_ = min_[axis_];
    float spread = std::max(max_[axis_] - min_[axis_], 0.0f);
    perSlice_ = spread > 0.0f ? static_cast<float>(slices_) / spread : 0.0f;
    roomFor(start_, slices_ + 1).assign(slices_ + 1, 0);
    keys_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      keys_[i] = slice(boxes_[i].lo[axis_]);
      ++start_[keys_[i] + 1];
    }
    for (uint32_t k = 1; k <= slices_; ++k) start_[k] += start_[k - 1];
    sorted_.resize(n);
    sliceOf_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      uint32_t at = start_[keys_[i]]++;
      sorted_[at] = boxes_[i];
      sliceOf_[at] = keys_[i];
    }
  }

  std::vector<Box> boxes_, sorted_;
  std::vector<uint32_t> keys_, sliceOf_, start_;
  float min_[3] = {1e30f, 1e30f, 1e30f}, max_[3] = {-1e30f, -1e30f, -1e30f};  // of the low ends
  float origin_ = 0.0f, perSlice_ = 0.0f;
  uint32_t slices_ = 1;
  int axis_ = 0;
};

}  // namespace wf::physics_detail
