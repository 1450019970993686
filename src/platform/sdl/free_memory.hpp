#pragma once
// Gives the memory the allocator holds free back to the system (glibc keeps what large
// textures leave behind in its heap); a no-op where the C library has no such call.
namespace engine::sdl {

void returnFreeMemoryToSystem();

} // namespace engine::sdl
