#pragma once
// Recycled storage for the small blocks a game makes and frees all the time: scene
// objects, their components, their lists, the physics shapes and bodies of short-lived
// copies (rounds, flashes, sparks). A freed block goes on a free list of its size class
// and the next block of that size is taken from there, so a steady stream of copies
// that come and go asks the heap for nothing. Constructors and destructors run as
// always: only where the bytes come from changes.
//
// Memory: a size class takes its blocks from slabs, each slab as large as all the
// class's earlier ones together, and never gives them back; so a class holds at most
// about twice the most blocks it ever had out at once. Blocks over kLargestRecycled go
// to the heap as usual. In builds with AddressSanitizer a free block is poisoned, so a
// use after free is still caught while the block waits to be reused.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace wf::recycled {

/// The largest block kept on a free list; larger ones come from the heap.
inline constexpr std::size_t kLargestRecycled = 2048;

/// A block of at least `bytes`, aligned to 16 bytes.
void* allocate(std::size_t bytes);
/// Gives a block back; `bytes` is what it was allocated with.
void release(void* block, std::size_t bytes) noexcept;

/// What the recycler holds now (for tests and reports).
struct Usage {
  std::size_t slabBytes = 0;  // taken from the heap for slabs, never given back
  std::size_t blocksOut = 0;  // handed out and not yet given back
};
Usage usage();

/// An allocator for standard containers (the lists of objects and components).
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(recycled::allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { recycled::release(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

/// A list in recycled storage.
template <class T>
using Vector = std::vector<T, Allocator<T>>;

/// Deletes what makeUnique made: runs the (virtual) destructor and gives back the
/// block, whose size it keeps, so a pointer to a base class frees the right class.
struct Delete {
  std::size_t bytes = 0;
  template <class T>
  void operator()(T* p) const noexcept {
    p->~T();
    release(p, bytes);
  }
};
template <class T>
using UniquePtr = std::unique_ptr<T, Delete>;

/// Like std::make_unique, in recycled storage.
template <class T, class... Args>
UniquePtr<T> makeUnique(Args&&... args) {
  static_assert(alignof(T) <= 16, "recycled blocks are aligned to 16 bytes");
  void* block = allocate(sizeof(T));
  try {
    return UniquePtr<T>(new (block) T(std::forward<Args>(args)...), Delete{sizeof(T)});
  } catch (...) {
    release(block, sizeof(T));
    throw;
  }
}

}  // namespace wf::recycled

namespace wf {

/// A base that makes a class (and every class derived from it) live in recycled
/// storage; `delete` through a virtual destructor hands the derived class's size back.
struct RecycledStorage {
  static void* operator new(std::size_t bytes) { return recycled::allocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { recycled::release(block, bytes); }
  // Over-aligned classes keep the heap's aligned forms (the unsized delete: clang leaves
  // the sized global forms out unless told to build with sized deallocation).
  static void* operator new(std::size_t bytes, std::align_val_t a) { return ::operator new(bytes, a); }
  static void operator delete(void* block, std::size_t, std::align_val_t a) noexcept { ::operator delete(block, a); }
};

}  // namespace wf
