#pragma once
// Counts every heap allocation of the benchmark program that includes it, by replacing the
// global operator new and interposing malloc, calloc and realloc. Include it in exactly one
// source of a benchmark program (each program here has one).
//
//   const long before = g_allocations.load();
//   ... the frame ...
//   const long allocated = g_allocations.load() - before;
//
// g_allocations is the C++ heap (our code and the standard library); g_cHeapCalls the C heap
// calls beside it (SDL, Mesa, libcurl), operator new's own not counted. A program that wants
// the call sites sets g_allocationWatcher to a function that allocates nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

inline std::atomic<long> g_allocations{0};
inline std::atomic<long> g_cHeapCalls{0};
// Called on every allocation while set: whether it came through operator new, and its size.
inline std::atomic<void (*)(bool cxx, size_t bytes)> g_allocationWatcher{nullptr};

namespace bench::detail {
inline void Watch(bool cxx, size_t bytes) {
  if (void (*watch)(bool, size_t) = g_allocationWatcher.load(std::memory_order_relaxed)) watch(cxx, bytes);
}
inline void* CountedC(void* p, size_t bytes) {
  g_cHeapCalls.fetch_add(1, std::memory_order_relaxed);
  Watch(false, bytes);
  return p;
}
}  // namespace bench::detail

extern "C" {
void* malloc(size_t size) { return bench::detail::CountedC(__libc_malloc(size), size); }
void* calloc(size_t n, size_t size) { return bench::detail::CountedC(__libc_calloc(n, size), n * size); }
void* realloc(void* p, size_t size) { return bench::detail::CountedC(__libc_realloc(p, size), size); }
void free(void* p) { __libc_free(p); }
}

// GCC cannot see that these replacements pair the allocator with free throughout.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  bench::detail::Watch(true, size);
  if (void* p = __libc_malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }

namespace bench {

// Runs `frame` once per iteration of the benchmark and sets `counter` to the heap allocations
// (operator new) per frame.
template <class Frame>
void CountAllocationsPerFrame(benchmark::State& state, const char* counter, Frame&& frame) {
  const long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters[counter] = double(g_allocations.load() - before) / double(std::max(frames, 1L));
}

}  // namespace bench
