// The splash's loading bar, painted frame by frame as the window paints it: the bar grows
// through hundreds of widths but is rasterised only a few times, and once it is full the
// picture is the one an exact rasterisation gives.
#ifdef QUORBEL_HAVE_SDL
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/offscreen.hpp"
#include "support/game_harness.hpp"

namespace {

using engine::sdl::OffscreenRenderer;

class SplashBar : public ::testing::Test, public testing_support::GameHarness {
protected:
    static constexpr engine::Screen kScreen{540, 960};
    std::unique_ptr<OffscreenRenderer> window;
    std::uint64_t frame = 0;

    void SetUp() override {
        ASSERT_TRUE(load("Splash")) << errors();
        std::string error;
        window = OffscreenRenderer::create(engine(), kScreen, error,
                                           engine::sdl::OffscreenOptions{}.withOpaqueSurface(true));
        ASSERT_TRUE(window) << error;
    }
    /// A frame of the window: stepped, painted, unused textures released.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            step();
            window->setFrame(++frame);
            window->draw();
            window->releaseUnused();
        }
    }
    float barScale() { return object("Canvas/LoadingTrack/Fill").localScale().x; }
};

TEST_F(SplashBar, GrowingThroughHundredsOfWidthsCostsAFewRasterisations) {
    frames(2);
    const float startScale = barScale();
    const std::size_t before = window->spriteLoads();
    frames(4 * 60); // the bar's four seconds
    ASSERT_EQ(engine().activeSceneName(), "Splash");
    ASSERT_FLOAT_EQ(barScale(), 1.0f) << "the bar filled";
    ASSERT_LT(startScale, 0.1f);
    // 744 view units at half a pixel a unit: about 360 widths from the first to the full.
    EXPECT_LE(window->spriteLoads() - before, 16u) << "a size class for each doubling";
    EXPECT_EQ(errors(), "");
}

TEST_F(SplashBar, OnceFullTheBarIsDrawnFromItsExactRasterisation) {
    frames(4 * 60 + 10);
    ASSERT_FLOAT_EQ(barScale(), 1.0f);
    EXPECT_FALSE(window->showsStandIn());
    const engine::sdl::Pixels shown = window->read();

    std::string error;
    const auto fresh = OffscreenRenderer::create(
        engine(), kScreen, error, engine::sdl::OffscreenOptions{}.withOpaqueSurface(true));
    ASSERT_TRUE(fresh) << error;
    fresh->draw(); // no frame counter: every sprite rasterised at its drawn size
    EXPECT_TRUE(fresh->read().data == shown.data) << "the still picture is the exact one";
}

} // namespace
#endif
