// The painter lets go of the textures of things no longer drawn (a panel hidden, a scene
// left) once no paint has used them for a while, and keeps what a still screen shows for
// as long as it is still.
#ifdef QUORBEL_HAVE_SDL
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/offscreen.hpp"
#include "support/game_harness.hpp"

namespace {

using engine::DrawItem;
using Offscreen = engine::sdl::OffscreenRenderer;

DrawItem sprite(const char* path, engine::Vec2 centre) {
    DrawItem item;
    item.kind = engine::DrawKind::Image;
    item.source = path;
    item.style.tint = {1, 1, 1, 1};
    item.placement = {centre, {2, 1}, 0};
    return item;
}

class PainterRelease : public ::testing::Test, public testing_support::GameHarness {
protected:
    std::unique_ptr<engine::sdl::OffscreenRenderer> painter;
    std::uint64_t frame = 0;

    void SetUp() override {
        std::string error;
        painter = engine::sdl::OffscreenRenderer::create(engine(), {108, 192}, error);
        ASSERT_TRUE(painter) << error;
    }
    /// One frame of the window: painted when `items` is given, released after.
    void frameOf(const std::vector<DrawItem>* items) {
        painter->setFrame(++frame);
        if (items) painter->draw(*items);
        painter->releaseUnused();
    }
};

TEST_F(PainterRelease, AHiddenThingsTexturesGoAfterTheIdleFrames) {
    const std::vector<DrawItem> both{sprite("ui/bar-track.svg", {0, 1}),
                                     sprite("ui/button-blue.svg", {0, -1})};
    std::vector<DrawItem> one{both.front()};
    frameOf(&both);
    EXPECT_EQ(painter->textures(), 2u);
    for (std::uint64_t i = 0; i < Offscreen::kIdleFrames; ++i) {
        one.front().placement.centre.x = static_cast<float>(i % 2) * 0.5f; // it moves
        frameOf(&one);
    }
    EXPECT_EQ(painter->textures(), 2u) << "not before the idle frames are over";
    frameOf(&one);
    frameOf(&one);
    EXPECT_EQ(painter->textures(), 1u) << "the hidden button's texture went";
    frameOf(&both);
    EXPECT_EQ(painter->textures(), 2u) << "and comes back when it is shown";
}

TEST_F(PainterRelease, AStillScreenKeepsWhatItShows) {
    const std::vector<DrawItem> both{sprite("ui/bar-track.svg", {0, 1}),
                                     sprite("ui/button-blue.svg", {0, -1})};
    frameOf(&both);
    for (std::uint64_t i = 0; i < 3 * Offscreen::kIdleFrames; ++i)
        frameOf(nullptr); // nothing changed: nothing painted
    EXPECT_EQ(painter->textures(), 2u);
}

TEST_F(PainterRelease, AScreenThatStaysStillKeepsOnlyWhatItShows) {
    const std::vector<DrawItem> both{sprite("ui/bar-track.svg", {0, 1}),
                                     sprite("ui/button-blue.svg", {0, -1})};
    const std::vector<DrawItem> one{both.front()};
    frameOf(&both);
    frameOf(&one);
    frameOf(nullptr);
    painter->releaseAllButShown();
    EXPECT_EQ(painter->textures(), 1u) << "the button went at once";
    frameOf(nullptr);
    painter->releaseAllButShown();
    EXPECT_EQ(painter->textures(), 1u) << "what the screen shows stays";
}

} // namespace
#endif
