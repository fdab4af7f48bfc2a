#pragma once
// Private to src/engine/physics: a uniform grid over space, hashed into a fixed number
// of buckets and rebuilt by a counting sort, so filling and asking it allocate nothing
// once its buffers have grown. Items are numbers the caller gives meaning to; an item
// covering many cells belongs in a list of its own (insert says so).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace wf::physics_detail {

/// The floor of a clamped cell coordinate (|v| ≤ 10⁶, whole numbers exact in a float),
/// without the branches of the library's.
inline int floorToInt(float v) {
  int i = static_cast<int>(v);
  return i - (static_cast<float>(i) > v ? 1 : 0);
}
/// The cells a box covers in a grid of cells 1 / inv across, from a to b (whole
/// coordinates, clamped to ±10⁶).
inline void cellRange(float inv, const float lo[3], const float hi[3], int a[3], int b[3]) {
  for (int i = 0; i < 3; ++i) {
    float l = std::clamp(lo[i] * inv, -1.0e6f, 1.0e6f), h = std::clamp(hi[i] * inv, -1.0e6f, 1.0e6f);
    a[i] = floorToInt(l);
    b[i] = std::max(a[i], floorToInt(h));
  }
}

class CellGrid {
 public:
  static constexpr int kMaxCellsPerItem = 64;

  explicit CellGrid(float cellSize = 32.0f) : inv_(1.0f / cellSize) {}

  void clear() {
    pending_.clear();
    built_ = false;
    for (int i = 0; i < 3; ++i) {
      lo_[i] = 1e30f;
      hi_[i] = -1e30f;
    }
  }
  /// Adds an item over the box; false (and nothing added) when the box covers more than
  /// kMaxCellsPerItem cells.
  bool insert(uint32_t item, const float lo[3], const float hi[3]) {
    int a[3], b[3];
    cells(lo, hi, a, b);
    if (!fits(a, b)) return false;
    for (int i = 0; i < 3; ++i) {
      lo_[i] = std::min(lo_[i], lo[i]);
      hi_[i] = std::max(hi_[i], hi[i]);
    }
    for (int x = a[0]; x <= b[0]; ++x)
      for (int y = a[1]; y <= b[1]; ++y)
        for (int z = a[2]; z <= b[2]; ++z) pending_.push_back({key(x, y, z), item});
    return true;
  }
  /// Whether insert would take an item over the box.
  bool fits(const float lo[3], const float hi[3]) const {
    int a[3], b[3];
    cells(lo, hi, a, b);
    return fits(a, b);
  }
  /// Sorts the items into their buckets; call after the inserts, before the queries.
  void build() {
    // About two buckets an entry (a power of two, 64 to 65,536): a grid of a few items
    // clears a few buckets, not thousands.
    size_t buckets = 64;
    while (buckets < 2 * pending_.size() && buckets < kMaxBuckets) buckets *= 2;
    shift_ = 64 - static_cast<int>(std::countr_zero(buckets));
    start_.assign(buckets + 1, 0);
    for (const Entry& e : pending_) ++start_[bucket(e.key) + 1];
    for (size_t i = 1; i <= buckets; ++i) start_[i] += start_[i - 1];
    sorted_.resize(pending_.size());
    fill_.assign(start_.begin(), start_.end() - 1);
    for (const Entry& e : pending_) sorted_[fill_[bucket(e.key)]++] = e;
    built_ = true;
  }
  bool empty() const { return pending_.empty(); }
  /// Whether the box meets the box of everything held: a box that does not can only
  /// find items it misses.
  bool reaches(const float lo[3], const float hi[3]) const {
    return lo[0] <= hi_[0] && lo_[0] <= hi[0] && lo[1] <= hi_[1] && lo_[1] <= hi[1] && lo[2] <= hi_[2] &&
           lo_[2] <= hi[2];
  }
  /// Entries after a build (an item over several cells has one in each), by place.
  size_t size() const { return sorted_.size(); }
  uint32_t itemAt(size_t place) const { return sorted_[place].item; }
  /// Calls f(item) for the items of every cell the box touches (an item may come more
  /// than once); stops early when f returns false.
  template <class F>
  void query(const float lo[3], const float hi[3], F&& f) const {
    if (!built_ || sorted_.empty()) return;
    int a[3], b[3];
    cells(lo, hi, a, b);
    for (int x = a[0]; x <= b[0]; ++x)
      for (int y = a[1]; y <= b[1]; ++y)
        for (int z = a[2]; z <= b[2]; ++z) {
          uint64_t k = key(x, y, z);
          size_t bk = bucket(k);
          for (uint32_t i = start_[bk]; i < start_[bk + 1]; ++i)
            if (sorted_[i].key == k && !f(sorted_[i].item)) return;
        }
  }
  /// Calls f(item) for the items of the cells a ray crosses, in order along it, up to
  /// `limit` (read again after every cell, so f may shorten it). Items may come again.
  template <class F>
  void queryRay(const float o[3], const float d[3], const float& limit, F&& f) const {
    queryRayPlaces(o, d, limit, [&](uint32_t place) { f(sorted_[place].item); });
  }
  /// The same walk, handing over each entry's place in the grid (0 … size() − 1, fixed
  /// until the next build): data the caller keeps by place is read in cell order.
  template <class F>
  void queryRayPlaces(const float o[3], const float d[3], const float& limit, F&& f) const {
    if (!built_ || sorted_.empty()) return;
    // Only the stretch inside the box of everything held.
    float t0 = 0.0f, t1 = limit;
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(d[i]) < 1e-12f) {
        if (o[i] < lo_[i] || o[i] > hi_[i]) return;
        continue;
      }
      float ta = (lo_[i] - o[i]) / d[i], tb = (hi_[i] - o[i]) / d[i];
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
      if (t0 > t1) return;
    }
    int c[3], step[3];
    float tMax[3], tDelta[3];
    for (int i = 0; i < 3; ++i) {
      float p = (o[i] + d[i] * t0) * inv_;
      c[i] = floorToInt(std::clamp(p, -1.0e6f, 1.0e6f));
      step[i] = d[i] > 0.0f ? 1 : -1;
      if (std::fabs(d[i]) < 1e-12f) {
        tMax[i] = tDelta[i] = 1e30f;
        continue;
      }
      float edge = static_cast<float>(c[i] + (step[i] > 0 ? 1 : 0)) / inv_;
      tMax[i] = (edge - o[i]) / d[i];
      tDelta[i] = 1.0f / (inv_ * std::fabs(d[i]));
    }
    for (int guard = 0; guard < 1 << 20; ++guard) {
      uint64_t k = key(c[0], c[1], c[2]);
      size_t bk = bucket(k);
      for (uint32_t i = start_[bk]; i < start_[bk + 1]; ++i)
        if (sorted_[i].key == k) f(i);
      int axis = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
      if (tMax[axis] > std::min(t1, limit)) return;
      c[axis] += step[axis];
      tMax[axis] += tDelta[axis];
    }
  }
  float cellSize() const { return 1.0f / inv_; }

 private:
  static constexpr size_t kMaxBuckets = 4096;
  struct Entry {
    uint64_t key;
    uint32_t item;
  };
  static uint64_t key(int x, int y, int z) {
    auto u = [](int v) { return static_cast<uint64_t>(static_cast<uint32_t>(v + (1 << 20)) & 0x1fffff); };
    return (u(x) << 42) | (u(y) << 21) | u(z);
  }
  size_t bucket(uint64_t k) const { return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> shift_); }
  void cells(const float lo[3], const float hi[3], int a[3], int b[3]) const { cellRange(inv_, lo, hi, a, b); }
  static bool fits(const int a[3], const int b[3]) {
    return int64_t(b[0] - a[0] + 1) * (b[1] - a[1] + 1) * (b[2] - a[2] + 1) <= kMaxCellsPerItem;
  }

  float inv_;
  int shift_ = 58;                                                          // 64 − log2(buckets)
  float lo_[3] = {1e30f, 1e30f, 1e30f}, hi_[3] = {-1e30f, -1e30f, -1e30f};  // of everything held
  std::vector<Entry> pending_, sorted_;
  std::vector<uint32_t> start_, fill_;
  bool built_ = false;
};

}  // namespace wf::physics_detail
