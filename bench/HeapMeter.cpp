/*
 * Puts a count under the C library's allocation functions. Each replacement passes its block
 * through Taken or GivenBack, which report to the one living meter, found through an atomic
 * pointer that the meter's constructor sets and its destructor clears.
 */
#include "bench/HeapMeter.h"

#include <malloc.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::atomic<Bench::HeapMeter*> meter = nullptr;

std::int64_t SizeOf(void* block) {
    // Adds the header that glibc keeps before a block: on a 64-bit system, one byte asked for has
    // 24 usable and counts as 32.
    return block ? static_cast<std::int64_t>(malloc_usable_size(block) + sizeof(std::size_t)) : 0;
}

void* Taken(void* block) {
    if (auto* watching = meter.load(std::memory_order_relaxed); watching && block) {
        ++watching->Allocations;
        watching->HeldBytes += SizeOf(block);
    }
    return block;
}

// Runs before the block is released, since its size is read from the block. Blocks older than the
// meter are subtracted too, so HeldBytes can fall below zero.
void* GivenBack(void* block) {
    if (auto* watching = meter.load(std::memory_order_relaxed)) {
        watching->HeldBytes -= SizeOf(block);
    }
    return block;
}

} // namespace

Bench::HeapMeter::HeapMeter() {
    meter = this;
}

Bench::HeapMeter::~HeapMeter() {
    meter = nullptr;
}

// A program's own definitions replace the C library's for every library in the process. These hand the work on to it.
extern "C" {

void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size) noexcept {
    return Taken(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    return Taken(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) noexcept {
    return Taken(__libc_realloc(GivenBack(block), size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return Taken(__libc_memalign(alignment, size));
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    *block = aligned_alloc(alignment, size);
    return *block ? 0 : ENOMEM;
}

void free(void* block) noexcept {
    __libc_free(GivenBack(block));
}
}
