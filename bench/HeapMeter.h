#pragma once

#include <atomic>
#include <cstdint>

namespace Bench {

/// Watches the process's use of the heap for as long as it lives, on every thread: a picture may be decoded on one
/// and freed on another. It sits under `malloc`, so it sees C libraries as well as `new`. One at a time; without one,
/// an allocation costs a single test more than usual.
struct HeapMeter {
    HeapMeter();
    ~HeapMeter();
    HeapMeter(const HeapMeter&) = delete;
    HeapMeter& operator=(const HeapMeter&) = delete;

    std::atomic<std::int64_t> Allocations = 0;
    /// Taken less given back, with the allocator's padding and headers.
    std::atomic<std::int64_t> HeldBytes = 0;
};

} // namespace Bench
