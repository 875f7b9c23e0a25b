// Counts every allocation of the program it is included in, so that a benchmark can report
// allocations per line. Include it in exactly one file of a benchmark program: it replaces the
// global allocation functions.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_support {

inline std::atomic<long> allocations{0};

}  // namespace bench_support

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
  bench_support::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
