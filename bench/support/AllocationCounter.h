// Counts every C++ heap allocation of a benchmark binary by replacing the global operator new.
// Include it in exactly one source file of the binary (each benchmark is one file; the viewer
// includes it in its main).
#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace vx::bench {
inline std::atomic<long long>& Allocations() {
  static std::atomic<long long> count{0};
  return count;
}
// While above zero, each allocation writes its call stack to stderr and counts this down
// (finding where a steady frame allocates; resolve the addresses with addr2line).
inline std::atomic<int>& TraceAllocations() {
  static std::atomic<int> left{0};
  return left;
}
}  // namespace vx::bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // new and delete here both use malloc/free
void* operator new(std::size_t size) {
  vx::bench::Allocations().fetch_add(1, std::memory_order_relaxed);
  if (vx::bench::TraceAllocations().load(std::memory_order_relaxed) > 0 &&
      vx::bench::TraceAllocations().fetch_sub(1) > 0) {
    void* frames[24];
    const int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    (void)!write(STDERR_FILENO, "----\n", 5);
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms too: libraries loaded into the process (Mesa's LLVM) allocate with them and
// release with the plain delete below, so all of them must come from the same malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
