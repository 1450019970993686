#include "platform/sdl/free_memory.hpp"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc: tested below

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::sdl {

void returnLargeBlocksAtOnce() {
#if defined(__GLIBC__)
    // Set by hand, the size is no longer raised after frees (nor is the heap's trim
    // threshold, which stays at 128 KiB).
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

void returnFreeMemoryToSystem() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace engine::sdl
