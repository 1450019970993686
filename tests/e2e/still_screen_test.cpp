// The real Game scene left alone costs no rebuild: once a returning player's board is on
// screen and nothing moves, frames neither walk the scene for the draw list nor note any
// change, while a first game's moving hint and a piece dragged over the board are drawn
// afresh every frame, and the screen goes still again once the piece has settled.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/ui/draw_list.hpp"
#include "game/board/Shape.hpp"
#include "game/keys/stored_keys.hpp"
#include "support/game_harness.hpp"
#include "support/pointer.hpp"

namespace {

using testing_support::BasicPointer;
using testing_support::GameHarness;

class StillScreen : public ::testing::Test, public GameHarness {
protected:
    void open(bool hintSeen) {
        if (hintSeen) engine().prefs().setInt(quorbel::keys::kHintSeen, 1);
        ASSERT_TRUE(load("Game")) << errors();
        list = &engine().system<engine::DrawList>();
        step(120); // the entrance is over
    }
    /// The draw list's walks and the world's noted changes over `frames` frames.
    struct Counts {
        std::uint64_t walks, drawn, placed;
    };
    Counts over(int frames) {
        const auto& changes = engine().world().changes();
        const Counts start{list->walks(), changes.drawn(), changes.placed()};
        step(frames);
        return {list->walks() - start.walks, changes.drawn() - start.drawn,
                changes.placed() - start.placed};
    }
    engine::Vec2 firstCellOfPiece(int n) {
        const engine::Vec3 cell = object("Canvas/Shape" + std::to_string(n))
                                      .getComponent<quorbel::Shape>()
                                      ->cells()
                                      .front()
                                      ->position();
        return engine().system<engine::Display>().camera().worldToScreen(cell);
    }

    engine::DrawList* list = nullptr;
};

TEST_F(StillScreen, AReturningPlayersBoardLeftAloneIsNeitherRebuiltNorChanged) {
    open(true);
    const Counts still = over(120);
    EXPECT_EQ(still.walks, 0u);
    EXPECT_EQ(still.drawn, 0u);
    EXPECT_EQ(still.placed, 0u);
    EXPECT_EQ(errors(), "");
}

TEST_F(StillScreen, AFirstGamesHintMovesAndIsDrawnEveryFrame) {
    open(false);
    EXPECT_EQ(over(60).walks, 60u);
}

TEST_F(StillScreen, ADraggedPieceIsDrawnAsItMovesAndTheScreenIsStillOnceItSettles) {
    open(true);
    BasicPointer<StillScreen> pointer(*this);
    const engine::Vec2 from = firstCellOfPiece(2);
    const auto walks = list->walks();
    pointer.press(from);
    for (int i = 1; i <= 20; ++i)
        pointer.move(from + engine::Vec2{0, -20.0f * static_cast<float>(i)});
    EXPECT_GE(list->walks() - walks, 20u) << "each move is drawn";
    pointer.release(from + engine::Vec2{0, -400});
    step(180); // the piece goes back to its tray or onto the board
    const Counts still = over(60);
    EXPECT_EQ(still.walks, 0u);
    EXPECT_EQ(still.placed, 0u);
}

} // namespace
