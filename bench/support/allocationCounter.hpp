#pragma once
// Counts heap allocations, so a benchmark can show that a steady frame or step makes none.
// Replaces the global operator new/delete of the benchmark binary that includes it: include it in
// exactly one source of each benchmark binary (every bench/*_bench.cpp is a binary of its own).

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace benchsupport {
inline std::atomic<long long> allocations{0};
} // namespace benchsupport

// Out of line, so the optimiser never pairs an inlined free() with this new (scoreCounter 12 warns).
[[gnu::noinline]] void* operator new(std::size_t size) {
    benchsupport::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort(); // out of memory in a benchmark: its figures would mean nothing anyway
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
