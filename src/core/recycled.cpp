#include "core/recycled.hpp"

#include <algorithm>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define WF_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define WF_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define WF_POISON(p, n) ((void)(p), (void)(n))
#define WF_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace wf::recycled {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::align_val_t kAlign{kGrain};  // what Bullet's vectors need, on every platform
constexpr std::size_t kClasses = kLargestRecycled / kGrain;
// A class's first slab: a page's worth of blocks (one block, for the big classes).
constexpr std::size_t kFirstSlabBytes = 4096;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;  // blocks given back, last in first out
  char* fresh = nullptr;      // the newest slab's blocks never handed out
  char* end = nullptr;
  std::size_t blocks = 0;  // in all this class's slabs
};

// Free lists per thread (a world lives on one thread), so taking and giving back need no
// lock. A block given back on another thread joins that thread's list: slabs are never
// freed, so any list may hold any block.
struct Pool {
  SizeClass classes[kClasses];
  std::size_t blocksOut = 0;
};
thread_local Pool pool;

// Every slab, so they stay reachable (leak checkers) and can be counted. Never destroyed:
// blocks are still given back while the program's statics go away.
struct Slabs {
  std::mutex lock;
  std::vector<void*> all;
  std::size_t bytes = 0;
};
Slabs& slabs() {
  static Slabs* s = new Slabs;
  return *s;
}

void grow(SizeClass& c, std::size_t size) {
  std::size_t count = std::max<std::size_t>({kFirstSlabBytes / size, c.blocks, 1});
  std::size_t bytes = count * size;
  char* slab = static_cast<char*>(::operator new(bytes, kAlign));
  {
    Slabs& s = slabs();
    std::lock_guard<std::mutex> hold(s.lock);
    s.all.push_back(slab);
    s.bytes += bytes;
  }
  WF_POISON(slab, bytes);
  c.fresh = slab;
  c.end = slab + bytes;
  c.blocks += count;
}

}  // namespace

void* allocate(std::size_t bytes) {
  if (bytes > kLargestRecycled) return ::operator new(bytes, kAlign);
  std::size_t k = bytes == 0 ? 0 : (bytes - 1) / kGrain;
  std::size_t size = (k + 1) * kGrain;
  SizeClass& c = pool.classes[k];
  void* block;
  if (c.free) {
    WF_UNPOISON(c.free, size);
    block = c.free;
    c.free = c.free->next;
  } else {
    if (c.fresh == c.end) grow(c, size);
    block = c.fresh;
    c.fresh += size;
    WF_UNPOISON(block, size);
  }
  ++pool.blocksOut;
  return block;
}

void release(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes > kLargestRecycled) {
    ::operator delete(block, kAlign);
    return;
  }
  std::size_t k = bytes == 0 ? 0 : (bytes - 1) / kGrain;
  SizeClass& c = pool.classes[k];
  auto* b = static_cast<FreeBlock*>(block);
  b->next = c.free;
  c.free = b;
  WF_POISON(block, (k + 1) * kGrain);
  --pool.blocksOut;
}

Usage usage() {
  Usage u;
  {
    Slabs& s = slabs();
    std::lock_guard<std::mutex> hold(s.lock);
    u.slabBytes = s.bytes;
  }
  u.blocksOut = pool.blocksOut;
  return u;
}

}  // namespace wf::recycled
