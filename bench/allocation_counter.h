#pragma once
// Counts the heap allocations a benchmark program makes through operator new, for the
// "allocs/frame" counters. Include it in exactly one source file of a program: it
// replaces the global operator new and delete.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocationCount{0};

inline long AllocationCount() { return g_allocationCount.load(); }

// GCC cannot see that the replaced new and delete match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
