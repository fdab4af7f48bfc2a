// Bullet's own allocations (tree nodes of its broad phase, contact manifolds, pair
// tables, the bodies' arrays) go to recycled storage like the engine's, so the nodes it
// frees and makes again as bodies move ask the heap for nothing. Installed before main,
// ahead of any Bullet allocation, for every program that links the physics.
#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstring>
#include <new>

#include "core/recycled.hpp"
#include "engine/physics/bullet_util.hpp"

namespace wf::physics_detail {
namespace {

// Before each block: its size and alignment, which Bullet's free does not pass.
struct BulletBlockHeader {
  std::size_t bytes;
  std::size_t alignment;
};
constexpr std::size_t kBulletHeader = 16;
static_assert(sizeof(BulletBlockHeader) <= kBulletHeader);

void* bulletAllocate(std::size_t size, int alignment) {
  std::size_t align = alignment > 16 ? static_cast<std::size_t>(alignment) : 16;
  std::size_t offset = align > kBulletHeader ? align : kBulletHeader;  // keeps the block aligned
  std::size_t bytes = size + offset;
  char* block =
      static_cast<char*>(align > 16 ? ::operator new (bytes, std::align_val_t{align}) : recycled::allocate(bytes));
  BulletBlockHeader h{bytes, align};
  std::memcpy(block + offset - kBulletHeader, &h, sizeof h);
  return block + offset;
}

void bulletFree(void* p) {
  if (!p) return;
  char* at = static_cast<char*>(p);
  BulletBlockHeader h;
  std::memcpy(&h, at - kBulletHeader, sizeof h);
  std::size_t offset = h.alignment > kBulletHeader ? h.alignment : kBulletHeader;
  if (h.alignment > 16)
    ::operator delete (at - offset, std::align_val_t{h.alignment});
  else
    recycled::release(at - offset, h.bytes);
}

const bool bulletMemoryInstalled = [] {
  btAlignedAllocSetCustomAligned(bulletAllocate, bulletFree);
  return true;
}();

}  // namespace

bool bulletMemoryRecycled() { return bulletMemoryInstalled; }

}  // namespace wf::physics_detail
