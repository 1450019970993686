// Which size a sprite is rasterised at: its drawn size while it is drawn at steady sizes,
// a size class above it once its size changes frame after frame, and its drawn size again
// once a resizing sprite stays at one size.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/sprite_sizing.hpp"

namespace {

using engine::sdl::SpriteSize;
using engine::sdl::SpriteSizing;

constexpr int kMaxSide = 4096;

TEST(SpriteSizing, SizeClassesArePowersOfTwoAtOrAboveTheSideWithinTheLimit) {
    struct Case {
        int side, maxSide, want;
    };
    for (const Case c :
         {Case{1, kMaxSide, 1}, Case{2, kMaxSide, 2}, Case{3, kMaxSide, 4},
          Case{255, kMaxSide, 256}, Case{256, kMaxSide, 256}, Case{257, kMaxSide, 512},
          Case{3000, kMaxSide, 4096}, Case{3000, 2048, 2048}, Case{700, 700, 700}})
        EXPECT_EQ(SpriteSizing::sizeClass(c.side, c.maxSide), c.want)
            << c.side << " within " << c.maxSide;
}

TEST(SpriteSizing, SpritesAtSteadySizesAreRasterisedAtTheirOwnSize) {
    struct Case {
        const char* name;
        std::vector<std::vector<SpriteSize>> frames; // the sizes asked (missing) per frame
    };
    const std::vector<Case> cases{
        {"many sizes in one frame", {{{10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}}}},
        {"new sizes far apart in time",
         {{{10, 10}}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},        {{20, 20}},
          {},         {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {{30, 30}}}},
        {"two new sizes close together", {{{10, 10}}, {{20, 20}}}},
    };
    for (const Case& c : cases) {
        SpriteSizing sizing;
        std::uint64_t frame = 0;
        for (const auto& asked : c.frames) {
            ++frame;
            for (const SpriteSize size : asked)
                EXPECT_EQ(sizing.rasterSize("a.svg", size, frame, kMaxSide), size) << c.name;
        }
        EXPECT_FALSE(sizing.resizing("a.svg")) << c.name;
    }
}

TEST(SpriteSizing, WithoutAFrameCounterEverySizeIsExact) {
    SpriteSizing sizing;
    for (int w = 1; w < 50; ++w)
        EXPECT_EQ(sizing.rasterSize("a.svg", {w, 24}, 0, kMaxSide), (SpriteSize{w, 24}));
    EXPECT_FALSE(sizing.resizing("a.svg"));
}

TEST(SpriteSizing, ASpriteGrowingFrameAfterFrameIsDrawnFromAFewSizeClasses) {
    SpriteSizing sizing;
    std::vector<SpriteSize> rasterised;
    for (int w = 7; w <= 372; w += 2) {
        const SpriteSize asked{w, 24};
        const SpriteSize size =
            sizing.rasterSize("bar.svg", asked, static_cast<std::uint64_t>(w), kMaxSide);
        EXPECT_GE(size.width, w);
        EXPECT_EQ(size.height, 24) << "the side that never changes keeps its pixels";
        if (rasterised.empty() || rasterised.back() != size) rasterised.push_back(size);
    }
    EXPECT_TRUE(sizing.resizing("bar.svg"));
    EXPECT_FALSE(sizing.resizing("other.svg"));
    // The first frames are exact, until the sizes have changed in enough of them.
    ASSERT_GE(rasterised.size(), std::size_t{SpriteSizing::kResizingFrames});
    for (int i = 0; i < SpriteSizing::kResizingFrames - 1; ++i)
        EXPECT_EQ(rasterised[static_cast<std::size_t>(i)].width, 7 + 2 * i);
    EXPECT_EQ(rasterised.back(), (SpriteSize{512, 24}));
    EXPECT_LE(rasterised.size(), std::size_t{SpriteSizing::kResizingFrames + 7})
        << "a size class for each doubling, not a rasterisation for each width";
}

TEST(SpriteSizing, ASpriteGrowingInBothSidesRoundsBothUp) {
    SpriteSizing sizing;
    SpriteSize last;
    for (std::uint64_t f = 1; f <= 10; ++f) {
        const int side = 40 + static_cast<int>(f) * 5;
        last = sizing.rasterSize("pop.svg", {side, side}, f, kMaxSide);
    }
    EXPECT_EQ(last, (SpriteSize{128, 128}));
}

TEST(SpriteSizing, AResizingSpriteThatStaysAtOneSizeGetsItsExactSizeBack) {
    SpriteSizing sizing;
    std::uint64_t frame = 0;
    for (int w = 10; w < 100; w += 3)
        sizing.rasterSize("bar.svg", {w, 24}, ++frame, kMaxSide);
    ASSERT_TRUE(sizing.resizing("bar.svg"));
    const SpriteSize still{100, 24};
    for (int i = 1; i < SpriteSizing::kSteadyFrames; ++i)
        EXPECT_EQ(sizing.rasterSize("bar.svg", still, ++frame, kMaxSide), (SpriteSize{128, 24}))
            << "frame " << i << " at the size it stays at";
    EXPECT_EQ(sizing.rasterSize("bar.svg", still, ++frame, kMaxSide), still);

    // Asked again within one frame, or after a gap, counts as no frame more in a row.
    const SpriteSize other{90, 24};
    for (int i = 1; i < 2 * SpriteSizing::kSteadyFrames; ++i)
        EXPECT_NE(sizing.rasterSize("bar.svg", other, frame, kMaxSide), other);
    frame += 2;
    EXPECT_NE(sizing.rasterSize("bar.svg", other, frame, kMaxSide), other);
}

TEST(SpriteSizing, EverySizeAResizingSpriteStaysAtGetsItsExactSizeAtOnce) {
    SpriteSizing sizing;
    std::uint64_t frame = 0;
    for (int w = 10; w < 100; w += 3)
        sizing.rasterSize("cell.svg", {w, w}, ++frame, kMaxSide);
    ASSERT_TRUE(sizing.resizing("cell.svg"));
    // Six copies come to rest at six sizes in the same frame.
    std::vector<SpriteSize> rest;
    for (int i = 0; i < 6; ++i)
        rest.push_back({40 + 7 * i, 40 + 7 * i});
    for (int f = 1; f <= SpriteSizing::kSteadyFrames; ++f) {
        ++frame;
        for (const SpriteSize size : rest) {
            const bool exact = sizing.rasterSize("cell.svg", size, frame, kMaxSide) == size;
            EXPECT_EQ(exact, f == SpriteSizing::kSteadyFrames) << size.width << " in frame " << f;
        }
    }
}

} // namespace
