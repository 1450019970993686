#include "platform/sdl/free_memory.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::sdl {

void returnFreeMemoryToSystem() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace engine::sdl
