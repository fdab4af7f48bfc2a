#pragma once
// Room in a list before it is assigned: assign(n, …) alone takes exactly n, so a list
// refilled every step with a few more items than before (a growing crowd of rounds)
// would reallocate every step. roomFor grows it as push_back does, by doubling.
#include <algorithm>
#include <cstddef>

namespace wf {

template <class V>
V& roomFor(V& v, std::size_t n) {
  if (n > v.capacity()) v.reserve(std::max(n, 2 * v.capacity()));
  return v;
}

}  // namespace wf
