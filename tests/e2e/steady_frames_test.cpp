// Frames in a steady state allocate nothing: the Game scene while the player thinks and
// while a piece is dragged to and fro over the board, and the main menu left alone. The
// draw list is rebuilt every frame, as the window has it.
//
// The window's frames allocate nothing either, counting every new and every malloc of any
// library: SDL's event queue and renderer, the painter, the engine and the sound device,
// with the sound on (SDL's disk driver). The same three scenes, the piece dragged by SDL
// mouse events, each frame painted and presented by the window's own loop with the
// software renderer (on SDL's offscreen video driver without a display).
#include <cstdlib>
#include <memory>
#include <new>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/ui/draw_list.hpp"
#include "game/board/Shape.hpp"
#include "support/allocations.hpp"
#include "support/game_harness.hpp"
#include "support/pointer.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"
#include "support/test_window.hpp"
#ifdef QUORBEL_HAVE_SDL
#include "engine/audio/mixer_device.hpp"
#include "platform/sdl/window.hpp"
#endif

namespace {

using testing_support::BasicPointer;
using testing_support::GameHarness;
using testing_support::ScopedEnv;

struct Case {
    const char* name;
    const char* scene;
    bool drag; ///< a piece held and moved back and forth over the board
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The instrument first: each allocation counts once, whichever way it was asked for.
TEST(AllocationCount, CountsEachAllocationOnce) {
    long before = testing_support::allocationCount();
    const auto plain = std::make_unique<int>(1);
    EXPECT_EQ(testing_support::allocationCount() - before, 1) << "new";
    before = testing_support::allocationCount();
    const std::unique_ptr<int> quiet(new (std::nothrow) int(2));
    EXPECT_EQ(testing_support::allocationCount() - before, 1) << "new (std::nothrow)";
    if (testing_support::countsMalloc()) {
        before = testing_support::allocationCount();
        void* volatile block = std::malloc(16); // kept, so the call is not left out
        EXPECT_EQ(testing_support::allocationCount() - before, 1) << "malloc";
        std::free(block);
    }
}

class SteadyFrames : public ::testing::TestWithParam<Case>, public GameHarness {};

TEST_P(SteadyFrames, AllocateNothing) {
    const Case& c = GetParam();
    ASSERT_TRUE(load(c.scene));
    engine().system<engine::DrawList>();
    step(600); // entrance animations and first-frame work are over
    BasicPointer<SteadyFrames> pointer(*this);
    engine::Vec2 from{};
    const auto sweep = [&](int frame) {
        // Two squares to the right and back, over the middle of the board.
        const float t = static_cast<float>(frame % 40) / 20.0f;
        const float x = t <= 1 ? t : 2 - t;
        pointer.move(from + engine::Vec2{x * 200, -600});
    };
    if (c.drag) {
        const engine::Vec3 cell =
            object("Canvas/Shape1").getComponent<quorbel::Shape>()->cells().front()->position();
        from = engine().system<engine::Display>().camera().worldToScreen(cell);
        pointer.press(from);
        for (int frame = 0; frame < 80; ++frame)
            sweep(frame); // every square of the sweep has been entered and left
    }
    const long before = testing_support::allocationCount();
    for (int frame = 0; frame < 120; ++frame) {
        if (c.drag)
            sweep(frame);
        else
            step();
    }
    EXPECT_EQ(testing_support::allocationCount() - before, 0) << c.name;
}

const auto kCases =
    ::testing::Values(Case{"GameIdle", "Game", false}, Case{"GameDrag", "Game", true},
                      Case{"MainMenuStill", "MainMenu", false});
const auto kCaseName = [](const auto& p) { return std::string(p.param.name); };

INSTANTIATE_TEST_SUITE_P(Scenes, SteadyFrames, kCases, kCaseName);

class WindowSteadyFrames : public ::testing::TestWithParam<Case>, public GameHarness {
protected:
    testing_support::TempFolder folder;
    ScopedEnv audioDriver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv audioFile{"SDL_DISKAUDIOFILE", (folder.path() / "mixed.raw").string()};
};

TEST_P(WindowSteadyFrames, AllocateNothing) {
#ifndef QUORBEL_HAVE_SDL
    GTEST_SKIP() << "built without the SDL backend";
#else
    const Case& c = GetParam();
    std::string why;
    const auto window = testing_support::openTestWindow(why);
    if (!window) GTEST_SKIP() << "no window: " << why;
    engine::sdl::LoopOptions loopOptions;
    loopOptions.fixedFrameTime = 1.0 / 60;
    loopOptions.unpaced = true;
    engine::sdl::GameLoop loop(*window, engine(), loopOptions);
    ASSERT_TRUE(load(c.scene));

    constexpr int kSettle = 600; // entrance animations and first-frame work are over
    constexpr int kSweepIn = 80; // every square of the sweep has been entered and left
    constexpr int kCounted = 120;
    // The music is made on a worker thread; the steady state begins once it is playing.
    int start = kSettle + (c.drag ? kSweepIn : 0);
    constexpr int kGiveUp = 1'000'000;
    engine::Vec2 from{};
    long before = 0;
    long during = -1;
    loop.run(std::nullopt, [&](std::uint64_t frameNumber) {
        const int frame = static_cast<int>(frameNumber);
        if (c.drag && frame == kSettle) {
            const engine::Vec3 cell =
                object("Canvas/Shape1").getComponent<quorbel::Shape>()->cells().front()->position();
            from = engine().system<engine::Display>().camera().worldToScreen(cell);
            window->pushMouseButton(true, from);
        }
        if (c.drag && frame > kSettle) {
            // Two squares to the right and back, over the middle of the board.
            const float t = static_cast<float>(frame % 40) / 20.0f;
            const float x = t <= 1 ? t : 2 - t;
            window->pushMouseMotion(from + engine::Vec2{x * 200, -600}, true);
        }
        if (frame == start && loop.mixer() && loop.mixer()->making() && frame < kGiveUp)
            start += 40; // the same phase of the sweep
        if (frame == start) before = testing_support::allocationCount();
        if (frame == start + kCounted) {
            during = testing_support::allocationCount() - before;
            return false;
        }
        return true;
    });
    EXPECT_EQ(during, 0) << c.name << (testing_support::countsMalloc() ? "" : " (new only)");
    EXPECT_EQ(errors(), "");
#endif
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowSteadyFrames, kCases, kCaseName);

} // namespace
