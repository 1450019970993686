#pragma once
// How the window's process gives memory back to the system. glibc keeps what large
// textures and scene buffers leave behind in its heap: a block freed in the middle of the
// heap stays resident until the next trim, and after the first large block it frees glibc
// raises the size from which blocks get their own mapping, so later textures land in the
// heap too. No-ops where the C library is another.
namespace engine::sdl {

/// The size from which a block is mapped on its own, and unmapped as soon as it is freed.
inline constexpr int kOwnMappingBytes = 128 * 1024;

/// From now on, a block of kOwnMappingBytes or more that the heap's free space cannot hold
/// (the sprites' and screens' textures, the sounds' samples) gets a mapping of its own
/// instead of growing the heap, so that freeing it gives its pages back at once. Call
/// before the window opens; allocates nothing.
void returnLargeBlocksAtOnce();

/// Gives the free memory of the heap back to the system.
void returnFreeMemoryToSystem();

} // namespace engine::sdl
