// The window's loop driven frame by frame from outside, as the browser drives it: once a
// sprite stops growing, the loop paints it again until the scaled stand-in it was drawn
// from while growing gives way to its exact rasterisation, as the window's own loop does,
// so the screen never goes still blurred.
#include <string>

#include <gtest/gtest.h>

#include "support/game_harness.hpp"
#include "support/test_window.hpp"
#ifdef QUORBEL_HAVE_SDL
#include "engine/ui/draw_list.hpp"
#include "platform/sdl/window.hpp"
#endif

namespace {

class WindowFrames : public testing_support::WithTestWindow<::testing::Test>,
                     public testing_support::GameHarness {};

TEST_F(WindowFrames, ADrivenLoopPaintsAStoppedSpriteAgainUntilItIsExact) {
#ifdef QUORBEL_HAVE_SDL
    ASSERT_TRUE(load("LevelSelect")) << errors(); // a still screen
    engine::sdl::LoopOptions options;
    options.fixedFrameTime = 1.0 / 60.0;
    options.useDataFolderCache = false;
    engine::sdl::GameLoop loop(*window, engine(), options);
    for (int frame = 0; frame < 30; ++frame)
        ASSERT_TRUE(loop.frame());

    engine::SceneObject& button = object("Canvas/Grid/Level1");
    for (int frame = 0; frame < 40; ++frame) { // grows a little every frame, then stops
        const float scale = 1 + 0.01f * static_cast<float>(frame + 1);
        button.setLocalScale({scale, scale, 1});
        ASSERT_TRUE(loop.frame());
    }
    const engine::DrawList& list = engine().system<engine::DrawList>();
    const std::uint64_t version = list.version();
    const std::uint64_t presents = loop.stats().presents;
    for (int frame = 0; frame < 10; ++frame)
        ASSERT_TRUE(loop.frame());
    ASSERT_EQ(list.version(), version) << "nothing moved after the growth";
    EXPECT_GE(loop.stats().presents, presents + 1)
        << "the button's final size was painted again from its exact rasterisation";
    EXPECT_LE(loop.stats().presents, presents + 4) << "and then the screen went still";
    EXPECT_EQ(errors(), "");
#endif
}

} // namespace
