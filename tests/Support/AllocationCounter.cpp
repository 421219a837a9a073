/*
 * Replaces the global operator new and delete with malloc and free versions that count allocations
 * while an AllocationCounter lives. The flag and the count are thread-local, so other threads add
 * nothing and no lock is needed. The constructor zeroes the count and the destructor stops
 * counting, so use one counter at a time per thread.
 */
#include "tests/Support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// NOTE: not under AddressSanitizer, which owns operator new and delete itself
// (a replacement would mix its allocations with ours); the count is then unavailable.
#if !defined(__SANITIZE_ADDRESS__)
#define DUCK_COUNT_ALLOCATIONS 1
#endif

namespace {
thread_local bool t_counting = false;
thread_local std::size_t t_count = 0;

#if DUCK_COUNT_ALLOCATIONS
void* Allocate(std::size_t size) {
    if (t_counting) ++t_count;
    // malloc(0) may return null, which would be taken for a failure and throw.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}
#endif
}  // namespace

#if DUCK_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Calls malloc directly, because a throw from Allocate would end the program in a noexcept
// function; failure returns null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (t_counting) ++t_count;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (t_counting) ++t_count;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#endif

namespace TestSupport {

AllocationCounter::AllocationCounter() {
    t_count = 0;
    t_counting = true;
}
AllocationCounter::~AllocationCounter() {
    t_counting = false;
}
bool AllocationCounter::Available() {
#if DUCK_COUNT_ALLOCATIONS
    return true;
#else
    // Nothing is counted in such a build, so Count stays 0.
    return false;
#endif
}
std::size_t AllocationCounter::Count() const {
    return t_count;
}

}  // namespace TestSupport
