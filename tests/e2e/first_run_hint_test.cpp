// The first-run hint as a new player meets it: the first time the puzzle opens a hand
// shows the drag from the tray to the board, the first drag puts it away for good, and
// the settings panel's HOW TO PLAY brings it back, on the saved run when there is one.
#include <string>

#include <gtest/gtest.h>

#include "app/autoplayer.hpp"
#include "game/board/Grid.hpp"
#include "game/menus/FirstRunHint.hpp"
#include "support/menu_fixture.hpp"

namespace {

using testing_support::MenuFixture;

class FirstRunHint : public MenuFixture {
public:
    bool hintShown() { return object("Hint/Layer").activeInHierarchy(); }
    /// A real drag of the piece the greedy player would choose, to its place.
    void dragAPiece() {
        quorbel::Grid* grid = quorbel::app::findBoard(engine());
        ASSERT_NE(grid, nullptr);
        const auto drag = quorbel::app::planDrag(*grid);
        ASSERT_TRUE(drag);
        testing_support::BasicPointer<MenuFixture> pointer(*this);
        pointer.drag(pointer.canvasPoint(drag->from), pointer.canvasPoint(drag->to), 6);
        step(2);
    }
    int placed() {
        auto& grid = component<quorbel::Grid>("Canvas/Board");
        return grid.occupiedMask().count();
    }
};

TEST_F(FirstRunHint, IsShownTheFirstTimeAndGoesForGoodWithTheFirstDrag) {
    freshStart();
    open("Game");
    ASSERT_TRUE(hintShown());
    const engine::Vec2 start = anchoredPosition("Hint/Layer/Hand");
    seconds(0.7);
    const engine::Vec2 midway = anchoredPosition("Hint/Layer/Hand");
    EXPECT_GT(midway.y, start.y + 100) << "the hand moves up from the tray to the board";
    seconds(1.4);
    EXPECT_NEAR(anchoredPosition("Hint/Layer/Hand").y, midway.y, 60) << "and again";

    dragAPiece();
    EXPECT_FALSE(hintShown());
    EXPECT_GT(placed(), 0) << "the drag under the hint is a move like any other";
    open("Game");
    EXPECT_FALSE(hintShown());
    restart();
    open("Game");
    EXPECT_FALSE(hintShown()) << "remembered across sessions";
    EXPECT_EQ(errors(), "");
}

TEST_F(FirstRunHint, LeftWithoutADragItShowsAgainNextTime) {
    freshStart();
    open("Game");
    ASSERT_TRUE(hintShown());
    open("MainMenu");
    open("Game");
    EXPECT_TRUE(hintShown());
}

TEST_F(FirstRunHint, HowToPlayInTheSettingsBringsItBackOnTheSavedRun) {
    freshStart();
    open("Game");
    dragAPiece();
    const int onBoard = placed();
    ASSERT_GT(onBoard, 0);
    open("MainMenu");
    seconds(6); // the entrance
    click("Canvas/Settings");
    seconds(1);
    click("Canvas/Panel/HowToPlay");
    step(3);
    ASSERT_EQ(scene(), "Game");
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(placed(), onBoard) << "the run goes on under the hint";
}

} // namespace
