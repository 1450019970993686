#include "support/allocations.hpp"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define QUORBEL_SANITIZER_OWNS_MALLOC 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORBEL_SANITIZER_OWNS_MALLOC 1
#endif
#if defined(__GLIBC__) && !defined(QUORBEL_SANITIZER_OWNS_MALLOC)
#define QUORBEL_COUNT_MALLOC 1
#endif

namespace {
std::atomic<long> count{0};
}

long testing_support::allocationCount() {
    return count.load();
}

#ifdef QUORBEL_COUNT_MALLOC
// glibc's own allocator under its internal names; the program's malloc, calloc and
// realloc below count and hand over to it, and free needs no change.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
    count.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    count.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    count.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}

bool testing_support::countsMalloc() {
    return true;
}
#else
bool testing_support::countsMalloc() {
    return false;
}
#endif

// GCC sees malloc behind operator new and free behind operator delete through inlining
// and takes the pair for a mismatch; for a replacement pair it is exactly right.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
#ifndef QUORBEL_COUNT_MALLOC
    ++count; // otherwise the malloc below counts it
#endif
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The nothrow form (std::stable_sort's buffer) must come from the same pair: its memory
// is given back through the sized delete below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
#ifndef QUORBEL_COUNT_MALLOC
    ++count; // otherwise the malloc below counts it
#endif
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
