// The painter lets go of the textures of things no longer drawn (a panel hidden, a scene
// left) once no paint has used them for a while, and keeps what a still screen shows for
// as long as it is still; what lies wholly outside the view never gets a texture.
#ifdef QUORBEL_HAVE_SDL
#include <optional>
#include <string>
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

// A sprite 2 x 1 units placed `dx` units beyond the view's right edge (its left side
// there: negative is inside), turned by `degrees`, perhaps clipped to a box in the middle
// of the view.
struct BesideTheView {
    std::string name;
    float dx;
    float degrees;
    bool clippedToTheMiddle;
    bool rasterised;
};

class PainterOffView : public PainterRelease,
                       public ::testing::WithParamInterface<BesideTheView> {};

TEST_P(PainterOffView, OnlyWhatCanReachTheViewIsRasterised) {
    const BesideTheView& c = GetParam();
    const engine::Camera& camera = engine().system<engine::Display>().camera();
    const engine::ScreenRect view = camera.view();
    const float rightEdge = camera.screenToWorld({view.x + view.width, view.y + view.height / 2}).x;
    DrawItem item = sprite("ui/button-blue.svg", {rightEdge + 1 + c.dx, 0});
    item.placement.rotation = c.degrees;
    if (c.clippedToTheMiddle) item.clip = engine::ClipRect{{-0.5f, -0.5f}, {0.5f, 0.5f}};
    const std::vector<DrawItem> items{item};
    frameOf(&items);
    EXPECT_EQ(painter->textures(), c.rasterised ? 1u : 0u);
}

// 19.2 pixels a unit at 108 x 192: 0.05 units is about a pixel.
INSTANTIATE_TEST_SUITE_P(
    Cases, PainterOffView,
    ::testing::Values(BesideTheView{"APixelInside", -0.06f, 0, false, true},
                      BesideTheView{"FourPixelsOutside", 0.2f, 0, false, false},
                      BesideTheView{"FarOutside", 50, 0, false, false},
                      // Upright a pixel outside; turned by 30 degrees a corner reaches in.
                      BesideTheView{"TurnedIntoTheView", 0.05f, 30, false, true},
                      BesideTheView{"TurnedButStillOutside", 1.5f, 30, false, false},
                      BesideTheView{"InsideTheViewButOutsideItsClip", -2.2f, 0, true, false},
                      BesideTheView{"AcrossItsClip", -3.3f, 0, true, true}),
    [](const auto& p) { return p.param.name; });

TEST_F(PainterRelease, APanelSlidingInIsRasterisedWhenItFirstReachesTheView) {
    const engine::Camera& camera = engine().system<engine::Display>().camera();
    const engine::ScreenRect view = camera.view();
    const float rightEdge = camera.screenToWorld({view.x + view.width, view.y + view.height / 2}).x;
    std::vector<DrawItem> panel{sprite("ui/button-blue.svg", {rightEdge + 3, 0})};
    std::optional<float> reachedAt;
    for (float x = rightEdge + 3; x > 0; x -= 0.25f) {
        panel.front().placement.centre.x = x;
        frameOf(&panel);
        if (painter->textures() > 0 && !reachedAt) reachedAt = x;
    }
    ASSERT_TRUE(reachedAt);
    // Its left side at the edge may touch the edge's pixel; a step further out it cannot.
    EXPECT_LE(*reachedAt - 1, rightEdge) << "not while it was wholly beside the view";
    EXPECT_GT(*reachedAt - 1, rightEdge - 0.3f) << "in the first frames it showed";
}

} // namespace
#endif
