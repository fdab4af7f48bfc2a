// The swept path's own structures for pairs: the sort-and-sweep of the rounds' boxes must
// report exactly the overlapping pairs a check of every pair finds, each once, however
// the boxes lie; the set of last step's touching pairs must hold exactly its list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/random.hpp"
#include "engine/physics/box_pairs.hpp"
#include "engine/physics/key_set.hpp"

namespace wf::test {
namespace {

using physics_detail::BoxPairs;
using physics_detail::KeySet;

struct Box {
  float lo[3], hi[3];
};

bool overlap(const Box& a, const Box& b) {
  for (int i = 0; i < 3; ++i)
    if (!(a.lo[i] <= b.hi[i] && b.lo[i] <= a.hi[i])) return false;
  return true;
}

std::vector<std::pair<uint32_t, uint32_t>> everyPair(const std::vector<Box>& boxes) {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  for (uint32_t i = 0; i < boxes.size(); ++i)
    for (uint32_t j = i + 1; j < boxes.size(); ++j)
      if (overlap(boxes[i], boxes[j])) out.push_back({i, j});
  return out;
}

std::vector<std::pair<uint32_t, uint32_t>> sortAndSweep(BoxPairs& pairs, const std::vector<Box>& boxes) {
  pairs.clear();
  for (uint32_t i = 0; i < boxes.size(); ++i) pairs.add(i, boxes[i].lo, boxes[i].hi);
  std::vector<std::pair<uint32_t, uint32_t>> out;
  pairs.forEachPair([&](uint32_t a, uint32_t b) { out.push_back({std::min(a, b), std::max(a, b)}); });
  std::sort(out.begin(), out.end());
  return out;
}

Box cube(float x, float y, float z, float half) {
  return {{x - half, y - half, z - half}, {x + half, y + half, z + half}};
}

TEST(BoxPairs, FindsEveryOverlappingPairOnce) {
  Random random(5);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<Box> boxes;
  };
  std::vector<Case> cases;
  {
    // A crowd: rounds in flight (a few units long) and rounds at rest (their own size).
    Case k{"crowd", {}};
    for (int i = 0; i < 1500; ++i) {
      float x = random.range(-200.0f, 200.0f), y = random.range(0.0f, 60.0f), z = random.range(-200.0f, 200.0f);
      k.boxes.push_back(cube(x, y, z, i % 3 == 0 ? 0.15f : random.range(0.2f, 3.0f)));
    }
    cases.push_back(k);
  }
  {
    // Lined up along z at one x and y (the sort must not pick x), some boxes on others.
    Case k{"a line along z", {}};
    for (int i = 0; i < 400; ++i) k.boxes.push_back(cube(0, 0, static_cast<float>(i / 2) * 0.9f, 0.5f));
    cases.push_back(k);
  }
  {
    // Every box at one spot (no spread to sort on), and faces that only touch.
    Case k{"one spot, touching faces", {}};
    for (int i = 0; i < 30; ++i) k.boxes.push_back(cube(5, 5, 5, 1.0f));
    for (int i = 0; i < 10; ++i) k.boxes.push_back(cube(20.0f + 2.0f * static_cast<float>(i), 0, 0, 1.0f));
    cases.push_back(k);
  }
  {
    // Far away and broken ones among ordinary boxes: one reaching everywhere, one at
    // infinity, one not a number.
    Case k{"far and broken", {}};
    for (int i = 0; i < 200; ++i)
      k.boxes.push_back(
          cube(random.range(-50.0f, 50.0f), random.range(-50.0f, 50.0f), random.range(-50.0f, 50.0f), 2.0f));
    k.boxes.push_back({{-1e35f, -1e35f, -1e35f}, {1e35f, 1e35f, 1e35f}});
    k.boxes.push_back({{inf, 0, 0}, {inf, 1, 1}});
    k.boxes.push_back({{nan, 0, 0}, {nan, 1, 1}});
    k.boxes.push_back({{-inf, -inf, -inf}, {0, 0, 0}});
    cases.push_back(k);
  }
  BoxPairs pairs;  // one structure for every case: what one step leaves must not reach the next
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto expected = everyPair(k.boxes);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(sortAndSweep(pairs, k.boxes), expected);
  }
}

TEST(KeySet, HoldsExactlyTheLastList) {
  KeySet set;
  EXPECT_FALSE(set.contains(7));
  set.assign({7, 9, 7, 1ull << 40});
  for (uint64_t k : {7ull, 9ull, 1ull << 40}) EXPECT_TRUE(set.contains(k));
  EXPECT_FALSE(set.contains(8));
  // Another short list (the same table), a long one (it grows), then a short one (it
  // shrinks): nothing of the earlier lists is left.
  set.assign({11});
  EXPECT_TRUE(set.contains(11));
  EXPECT_FALSE(set.contains(7));
  std::vector<uint64_t> many;
  for (uint64_t i = 1; i <= 5000; ++i) many.push_back(i * 0x10001ull);
  set.assign(many);
  for (uint64_t k : many) ASSERT_TRUE(set.contains(k));
  EXPECT_FALSE(set.contains(7));
  set.assign({3});
  EXPECT_TRUE(set.contains(3));
  EXPECT_FALSE(set.contains(many[0]));
  EXPECT_FALSE(set.contains(9));
  set.clear();
  EXPECT_FALSE(set.contains(3));
}

}  // namespace
}  // namespace wf::test
