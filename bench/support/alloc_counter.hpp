#pragma once
// Counts the program's heap allocations, for benchmarks that show a steady frame makes
// none. Include it in exactly one file of a benchmark program: it puts a counting
// malloc (and its siblings) in front of the C library's, so every allocation counts —
// operator new, the standard containers, Bullet's aligned allocator, everyone's.
//
// Finding where they come from: run the bench with WF_ALLOC_TRACE=N in the environment
// and every allocation made inside an AllocationTrace's life records its call stack; at
// its end the N most frequent stacks are printed to stderr, with function names (the
// bench's own binary is read by addr2line).
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

namespace trace_detail {
constexpr int kDepth = 28;
constexpr size_t kStacks = 4096;
struct Stack {
  uint64_t hash;
  long long count;
  int depth;
  void* frames[kDepth];
};
inline Stack table[kStacks];
inline std::atomic<bool> on{false};
inline thread_local bool inside = false;

inline void record() {
  if (inside) return;
  inside = true;
  void* frames[kDepth + 2];
  int n = backtrace(frames, kDepth + 2) - 2;  // leave out record() and malloc()
  if (n > 0) {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < n; ++i) h = (h ^ reinterpret_cast<uintptr_t>(frames[i + 2])) * 1099511628211ull;
    for (size_t k = 0; k < kStacks; ++k) {
      Stack& s = table[(h + k) % kStacks];
      if (s.count == 0) {
        s.hash = h;
        s.depth = n;
        std::copy(frames + 2, frames + 2 + n, s.frames);
      }
      if (s.hash == h) {
        ++s.count;
        break;
      }
    }
  }
  inside = false;
}

inline std::string symbolize(void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return "?";
  // One before the return address: the call itself.
  uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%zx", static_cast<size_t>(offset));
  std::string command = "addr2line -C -f -s -e '" + std::string(info.dli_fname) + "' " + hex;
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, p)) {
      std::string l(line);
      if (!l.empty() && l.back() == '\n') l.pop_back();
      if (out.empty())
        out = l;  // the function; its file and line follow
      else if (l.find("??") == std::string::npos)
        out += "  " + l;
    }
    pclose(p);
  }
  return out;
}
}  // namespace trace_detail

/// Records the call stacks of the allocations made while it lives, when WF_ALLOC_TRACE
/// is set; prints the most frequent ones when it ends.
class AllocationTrace {
 public:
  AllocationTrace() {
    const char* n = std::getenv("WF_ALLOC_TRACE");
    top_ = n ? std::atoi(n) : 0;
    if (top_ <= 0) return;
    void* warm[4];
    backtrace(warm, 4);  // its first call loads the unwinder, which allocates
    trace_detail::on = true;
  }
  ~AllocationTrace() {
    if (top_ <= 0) return;
    trace_detail::on = false;
    std::vector<const trace_detail::Stack*> stacks;
    long long total = 0;
    for (const trace_detail::Stack& s : trace_detail::table)
      if (s.count) {
        stacks.push_back(&s);
        total += s.count;
      }
    std::sort(stacks.begin(), stacks.end(), [](auto* a, auto* b) { return a->count > b->count; });
    std::fprintf(stderr, "allocation stacks: %lld allocations in %zu stacks\n", total, stacks.size());
    for (size_t i = 0; i < stacks.size() && i < static_cast<size_t>(top_); ++i) {
      std::fprintf(stderr, "--- %lld\n", stacks[i]->count);
      for (int f = 0; f < stacks[i]->depth; ++f) {
        std::string where = trace_detail::symbolize(stacks[i]->frames[f]);
        if (where.starts_with("benchmark::")) break;  // the bench's own frames are above
        std::fprintf(stderr, "    %s\n", where.c_str());
      }
    }
    for (trace_detail::Stack& s : trace_detail::table) s = {};
  }
  AllocationTrace(const AllocationTrace&) = delete;
  AllocationTrace& operator=(const AllocationTrace&) = delete;

 private:
  int top_ = 0;
};

inline void counted() {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (trace_detail::on.load(std::memory_order_relaxed)) trace_detail::record();
}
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
