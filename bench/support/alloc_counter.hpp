#pragma once
// Counts the program's heap allocations, for benchmarks that show a steady frame makes
// none. Include it in exactly one file of a benchmark program: it puts a counting
// malloc (and its siblings) in front of the C library's, so every allocation counts —
// operator new, the standard containers, Bullet's aligned allocator, everyone's.
#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace wf::bench {
inline std::atomic<long long> allocations{0};
/// Allocations since the program started.
inline long long allocationCount() { return allocations.load(std::memory_order_relaxed); }
inline void counted() { allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace wf::bench

extern "C" {
void* malloc(std::size_t n) {
  wf::bench::counted();
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
  wf::bench::counted();
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
  wf::bench::counted();
  return __libc_realloc(p, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
  wf::bench::counted();
  return __libc_memalign(alignment, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
  wf::bench::counted();
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
  wf::bench::counted();
  *out = __libc_memalign(alignment, n);
  return *out ? 0 : 12;  // ENOMEM
}
void free(void* p) { __libc_free(p); }
}
