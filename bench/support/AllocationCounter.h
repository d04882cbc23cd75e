// Counts every C++ heap allocation of a benchmark binary by replacing the global operator new.
// Include it in exactly one source file of the binary (each benchmark is one file; the viewer
// includes it in its main).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace vx::bench {
inline std::atomic<long long>& Allocations() {
  static std::atomic<long long> count{0};
  return count;
}
}  // namespace vx::bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // new and delete here both use malloc/free
void* operator new(std::size_t size) {
  vx::bench::Allocations().fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
