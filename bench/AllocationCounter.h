#pragma once
// Counts every heap allocation of the benchmark program that includes it, by replacing the
// global operator new. Include it in exactly one source of a benchmark program (each program
// here has one).
//
//   const long before = g_allocations.load();
//   ... the frame ...
//   const long allocated = g_allocations.load() - before;
#include <atomic>
#include <cstdlib>
#include <new>

// GCC cannot see that these replacements pair malloc with free throughout.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long> g_allocations{0};

void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
