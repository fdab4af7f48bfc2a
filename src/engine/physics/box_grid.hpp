#pragma once
// Private to src/engine/physics: boxes in a dense grid over their own bounds, the cell
// size chosen from their spread at each build (about two cells an item), for finding
// the few boxes a long ray meets among many: a tight formation gets small cells, a
// sparse scene large ones. Each cell keeps copies of its boxes four by four, axis by
// axis, so a ray tests four at once. Filling and asking it allocate nothing once its
// buffers have grown.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/vector_room.hpp"

namespace wf::physics_detail {

class BoxGrid {
 public:
  static constexpr int kMaxCellsPerItem = 64;

  void clear() {
    items_.clear();
    large_.clear();
    built_ = false;
  }
  /// Adds an item over the box; build() after the last one.
  void insert(uint32_t item, const float lo[3], const float hi[3]) {
    Box b;
    for (int i = 0; i < 3; ++i) {
      b.lo[i] = lo[i];
      b.hi[i] = hi[i];
    }
    b.item = item;
    items_.push_back(b);
  }
  void build() {
    built_ = true;
    entries_.clear();
    if (items_.empty()) return;
    for (int a = 0; a < 3; ++a) {
      lo_[a] = 1e30f;
      hi_[a] = -1e30f;
    }
    double meanSize = 0.0;
    for (const Box& b : items_)
      for (int a = 0; a < 3; ++a) {
        lo_[a] = std::min(lo_[a], b.lo[a]);
        hi_[a] = std::max(hi_[a], b.hi[a]);
        meanSize += b.hi[a] - b.lo[a];
      }
    meanSize /= 3.0 * static_cast<double>(items_.size());
    // About two cells an item over the axes the boxes spread along (a flat formation
    // is one cell deep), never smaller than the boxes themselves.
    const double want = 2.0 * static_cast<double>(items_.size());
    double extent[3], size = 0.0;
    for (int a = 0; a < 3; ++a) extent[a] = std::max(static_cast<double>(hi_[a]) - lo_[a], 1e-3);
    bool flat[3] = {false, false, false};
    for (int pass = 0; pass < 3; ++pass) {
      double volume = 1.0;
      int axes = 0;
      for (int a = 0; a < 3; ++a)
        if (!flat[a]) {
          volume *= extent[a];
          ++axes;
        }
      if (axes == 0) break;
      size = std::pow(volume / want, 1.0 / axes);
      bool changed = false;
      for (int a = 0; a < 3; ++a)
        if (!flat[a] && extent[a] < size) flat[a] = changed = true;
      if (!changed) break;
    }
    size = std::max({size, meanSize, 1e-3});
    size_ = static_cast<float>(size);
    inv_ = static_cast<float>(1.0 / size);
    for (int a = 0; a < 3; ++a) n_[a] = static_cast<int>(std::clamp(std::floor(extent[a] / size) + 1.0, 1.0, 1024.0));
    const size_t cells = static_cast<size_t>(n_[0]) * n_[1] * n_[2];
    roomFor(start_, cells + 1).assign(cells + 1, 0);
    // An item goes into every cell its box comes within a little of, so a walk that
    // rounds its way past the corner of a cell still meets it next door.
    float far = 0.0f;
    for (int a = 0; a < 3; ++a) far = std::max({far, std::fabs(lo_[a]), std::fabs(hi_[a])});
    slack_ = size_ / 64.0f + far * 1e-5f;
    const float slack = slack_;
    auto range = [&](const Box& b, int c0[3], int c1[3]) {
      int count = 1;
      for (int a = 0; a < 3; ++a) {
        c0[a] = cellOf(a, b.lo[a] - slack);
        c1[a] = cellOf(a, b.hi[a] + slack);
        count *= c1[a] - c0[a] + 1;
      }
      return count;
    };
    large_.clear();
    for (const Box& b : items_) {
      int c0[3], c1[3];
      if (range(b, c0, c1) > kMaxCellsPerItem) {
        large_.push_back(b);
        continue;
      }
      forCells(c0, c1, [&](size_t c) { ++start_[c + 1]; });
    }
    for (size_t c = 1; c <= cells; ++c) start_[c] += start_[c - 1];
    entries_.resize(start_[cells]);
    roomFor(fill_, cells).assign(start_.begin(), start_.end() - 1);
    for (const Box& b : items_) {
      int c0[3], c1[3];
      if (range(b, c0, c1) > kMaxCellsPerItem) continue;
      forCells(c0, c1, [&](size_t c) { entries_[fill_[c]++] = b; });
    }
    // Each cell's boxes four by four, axis by axis, for a test of four at once.
    roomFor(groupStart_, cells + 1).assign(cells + 1, 0);
    groups_.clear();
    for (size_t c = 0; c < cells; ++c) {
      groupStart_[c] = static_cast<uint32_t>(groups_.size());
      pack(entries_.data() + start_[c], start_[c + 1] - start_[c]);
    }
    groupStart_[cells] = static_cast<uint32_t>(groups_.size());
    largeGroups_ = static_cast<uint32_t>(groups_.size());
    pack(large_.data(), large_.size());
  }
  /// Four boxes, axis by axis; a lane without a box holds one no ray meets (+inf to −inf).
  struct Group {
    float lo[3][4], hi[3][4];
    uint32_t item[4];
  };
  /// Calls f(group) for the groups of every cell the ray o + d·t crosses for t in
  /// [0, limit] (d of unit length), and for the groups of the boxes too big for the
  /// cells. An item may come more than once.
  template <class F>
  void queryRayGroups(const float o[3], const float d[3], float limit, F&& f) const {
    if (!built_) return;
    for (size_t g = largeGroups_; g < groups_.size(); ++g) f(groups_[g]);
    walk(o, d, limit, [&](size_t cell) {
      for (uint32_t g = groupStart_[cell], end = groupStart_[cell + 1]; g < end; ++g) f(groups_[g]);
    });
  }

 private:
  struct Box {
    float lo[3], hi[3];
    uint32_t item;
  };
  void pack(const Box* boxes, size_t count) {
    for (size_t i = 0; i < count; i += 4) {
      Group g;
      for (size_t k = 0; k < 4; ++k)
        for (int a = 0; a < 3; ++a) {
          bool here = i + k < count;
          g.lo[a][k] = here ? boxes[i + k].lo[a] : std::numeric_limits<float>::infinity();
          g.hi[a][k] = here ? boxes[i + k].hi[a] : -std::numeric_limits<float>::infinity();
          g.item[k] = here ? boxes[i + k].item : 0;
        }
      groups_.push_back(g);
    }
  }
  /// Hands visit(cell) every cell the ray crosses within the grid's bounds up to limit.
  template <class Visit>
  void walk(const float o[3], const float d[3], float limit, Visit&& visit) const {
    if (entries_.empty()) return;
    // The stretch inside the grid's bounds (grown by the slack too).
    float t0 = 0.0f, t1 = limit, invd[3];
    for (int a = 0; a < 3; ++a) {
      if (std::fabs(d[a]) < 1e-12f) {
        if (o[a] < lo_[a] - slack_ || o[a] > hi_[a] + slack_) return;
        invd[a] = 0.0f;
        continue;
      }
      invd[a] = 1.0f / d[a];
      float ta = (lo_[a] - slack_ - o[a]) * invd[a], tb = (hi_[a] + slack_ - o[a]) * invd[a];
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
    }
    if (t0 > t1) return;
    // Cell by cell; each crossing computed afresh from the cell's edge, so no rounding
    // builds up over a long walk.
    int c[3], step[3];
    float tMax[3];
    for (int a = 0; a < 3; ++a) {
      c[a] = cellOf(a, o[a] + d[a] * t0);
      step[a] = d[a] > 0.0f ? 1 : -1;
    }
    auto crossing = [&](int a) {
      if (invd[a] == 0.0f) return 1e30f;
      float edge = lo_[a] + static_cast<float>(c[a] + (step[a] > 0 ? 1 : 0)) * size_;
      return (edge - o[a]) * invd[a];
    };
    for (int a = 0; a < 3; ++a) tMax[a] = crossing(a);
    for (;;) {
      visit((static_cast<size_t>(c[0]) * n_[1] + c[1]) * n_[2] + c[2]);
      int axis = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
      if (tMax[axis] > t1) return;
      c[axis] += step[axis];
      if (c[axis] < 0 || c[axis] >= n_[axis]) return;
      tMax[axis] = crossing(axis);
    }
  }

  int cellOf(int a, float v) const {
    float p = (v - lo_[a]) * inv_;
    if (!(p > 0.0f)) return 0;  // below the grid, or not a number
    return static_cast<int>(std::min(p, static_cast<float>(n_[a] - 1)));
  }
  template <class F>
  void forCells(const int c0[3], const int c1[3], F&& f) const {
    for (int x = c0[0]; x <= c1[0]; ++x)
      for (int y = c0[1]; y <= c1[1]; ++y)
        for (int z = c0[2]; z <= c1[2]; ++z) f((static_cast<size_t>(x) * n_[1] + y) * n_[2] + z);
  }

  float lo_[3] = {}, hi_[3] = {};
  float size_ = 1.0f, inv_ = 1.0f;
  float slack_ = 0.0f;  // how near a cell a box may come and still be counted in it
  int n_[3] = {1, 1, 1};
  std::vector<Box> items_, large_, entries_;
  std::vector<Group> groups_;         // by cell, then the large boxes' from largeGroups_ on
  std::vector<uint32_t> groupStart_;  // by cell
  uint32_t largeGroups_ = 0;
  std::vector<uint32_t> start_, fill_;
  bool built_ = false;
};

}  // namespace wf::physics_detail
