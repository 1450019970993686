// The window's process keeps large blocks in mappings of their own, so that a freed
// texture's pages go back to the system at once, even after glibc has seen a larger block
// freed (which by itself makes glibc put later large blocks in its heap).
#ifdef QUORBEL_HAVE_SDL
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <gtest/gtest.h>

#include "platform/sdl/free_memory.hpp"

// A sanitizer's allocator stands in for glibc's, which this is about.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define QUORBEL_TEST_OTHER_MALLOC 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORBEL_TEST_OTHER_MALLOC 1
#endif

namespace {

#if defined(__GLIBC__) && !defined(QUORBEL_TEST_OTHER_MALLOC)
/// A block the compiler cannot leave out: written whole, its address escaping.
void* touchedBlock(std::size_t bytes) {
    void* block = std::malloc(bytes);
    if (block) std::memset(block, 1, bytes);
    asm volatile("" : : "g"(block) : "memory");
    return block;
}

std::size_t mappedBytes() {
    return mallinfo2().hblkhd;
}

struct BlockCase {
    const char* what;
    std::size_t bytes;
    bool ownMapping;
};

class LargeBlocks : public testing::TestWithParam<BlockCase> {};

TEST_P(LargeBlocks, AreMappedAndUnmappedOnTheirOwnAfterALargerFree) {
    const BlockCase c = GetParam();
    engine::sdl::returnLargeBlocksAtOnce();
    ::malloc_trim(0); // what earlier tests in this process left free at the heap's top
    // More than the heap has free, so that the block needs new memory: glibc serves a
    // large block from free space in its heap whatever the setting.
    const std::size_t bytes =
        c.ownMapping ? std::max(c.bytes, mallinfo2().fordblks + (std::size_t{1} << 20)) : c.bytes;
    // Just under the most glibc raises its mapping size to: left to itself, it would keep
    // blocks up to this size in its heap after this one is freed.
    constexpr std::size_t kRaisedTo = std::size_t{31} << 20;
    if (bytes >= kRaisedTo)
        GTEST_SKIP() << "the heap has " << mallinfo2().fordblks
                     << " bytes free, too many to show it (after other tests in this process): "
                        "run it in a process of its own, as make test does";
    std::free(touchedBlock(kRaisedTo));

    const std::size_t before = mappedBytes();
    void* block = touchedBlock(bytes);
    ASSERT_NE(block, nullptr);
    const std::size_t during = mappedBytes();
    std::free(block);
    if (c.ownMapping) {
        EXPECT_GE(during - before, bytes) << c.what << ": not in a mapping of its own";
        EXPECT_EQ(mappedBytes(), before) << c.what << ": its pages were kept after the free";
    } else {
        EXPECT_EQ(during, before) << c.what << ": a small block was mapped on its own";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LargeBlocks,
    testing::Values(BlockCase{"a 540 x 960 texture", std::size_t{540} * 960 * 4, true},
                    BlockCase{"a block of exactly the size that gets its own mapping",
                              static_cast<std::size_t>(engine::sdl::kOwnMappingBytes), true},
                    BlockCase{"a small sprite's texture", std::size_t{32} * 32 * 4, false}),
    [](const testing::TestParamInfo<BlockCase>& param) {
        return std::string(param.index == 0   ? "ScreenTexture"
                           : param.index == 1 ? "AtTheThreshold"
                                              : "SmallTexture");
    });
#endif

} // namespace
#endif
