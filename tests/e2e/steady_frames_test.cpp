// Frames in a steady state allocate nothing: the Game scene while the player thinks and
// while a piece is dragged to and fro over the board, and the main menu left alone. The
// draw list is rebuilt every frame, as the window has it.
#include <gtest/gtest.h>

#include "engine/ui/draw_list.hpp"
#include "game/board/Shape.hpp"
#include "support/allocations.hpp"
#include "support/game_harness.hpp"
#include "support/pointer.hpp"

namespace {

using testing_support::BasicPointer;
using testing_support::GameHarness;

struct Case {
    const char* name;
    const char* scene;
    bool drag; ///< a piece held and moved back and forth over the board
};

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

INSTANTIATE_TEST_SUITE_P(Scenes, SteadyFrames,
                         ::testing::Values(Case{"GameIdle", "Game", false},
                                           Case{"GameDrag", "Game", true},
                                           Case{"MainMenuStill", "MainMenu", false}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
