// The back key, pressed in every scene of the build list, never leaves the game frozen:
// afterwards the clock runs, the main menu's title and settings button arrive and a piece
// dragged onto the board is placed.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/autoplayer.hpp"
#include "app/replay.hpp"
#include "game/board/Grid.hpp"
#include "game/minigame/MenuController.hpp"
#include "support/menu_fixture.hpp"

namespace {

using testing_support::MenuFixture;

std::vector<std::string> buildList() {
    std::ifstream in(std::string(QUORBEL_ASSETS_DIR) + "/build.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    return doc["scenes"].get<std::vector<std::string>>();
}

struct BackKeyCase {
    std::string scene;
};
void PrintTo(const BackKeyCase& c, std::ostream* out) {
    *out << c.scene;
}

class BackKey : public MenuFixture, public ::testing::WithParamInterface<BackKeyCase> {
protected:
    void SetUp() override { quorbel::MenuController::gamePaused = false; }
    void pressBack() {
        engine().input().queueKey(engine::Key::Escape, true);
        engine().input().queueKey(engine::Key::Escape, false);
        step();
    }
    /// Drags the piece the greedy player would choose to its place; true when a square
    /// of the board became occupied.
    bool placeAPiece() {
        quorbel::Grid* grid = quorbel::app::findBoard(engine());
        if (!grid) return false;
        const auto drag = quorbel::app::planDrag(*grid);
        if (!drag) return false;
        testing_support::BasicPointer<MenuFixture> pointer(*this);
        pointer.drag(pointer.canvasPoint(drag->from), pointer.canvasPoint(drag->to), 6);
        step(2);
        for (std::size_t i = 0; i < grid->squares().size(); ++i)
            if (grid->square(i).SquareOccupied) return true;
        return false;
    }
};

TEST_P(BackKey, LeavesTheClockRunningTheMenuArrivingAndPiecesPlacing) {
    const std::string& start = GetParam().scene;
    freshStart();
    open(start);
    step(3);
    pressBack();
    step(3);
    if (start == "BeginScene") {
        EXPECT_EQ(scene(), "MainMenu") << "the mini-game's home goes back";
    }

    open("MainMenu");
    const double before = engine().time().time;
    seconds(6);
    EXPECT_GT(engine().time().time - before, 5.5) << "the clock runs";
    const engine::Vec2 title = anchoredPosition("Canvas/Title");
    const engine::Vec2 settings = anchoredPosition("Canvas/Settings");
    EXPECT_NEAR(title.y, 184.4f, 0.01f) << "the title arrives";
    EXPECT_NEAR(settings.x, 337.5f, 0.01f) << "the settings button arrives";
    EXPECT_NEAR(settings.y, 763.58f, 0.01f);

    open("Game");
    step(2);
    EXPECT_TRUE(placeAPiece()) << "a dragged piece is placed";
    EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryScene, BackKey, ::testing::ValuesIn([] {
                             std::vector<BackKeyCase> cases;
                             for (const std::string& s : buildList())
                                 cases.push_back({s});
                             return cases;
                         }()),
                         [](const ::testing::TestParamInfo<BackKeyCase>& param) {
                             return param.param.scene;
                         });

TEST_F(MenuFixture, ASceneLeftWhilePausedStartsTheNextOneRunning) {
    quorbel::MenuController::gamePaused = false;
    freshStart();
    open("PlayScene");
    engine().input().queueKey(engine::Key::Escape, true);
    engine().input().queueKey(engine::Key::Escape, false);
    step();
    ASSERT_EQ(engine().time().timeScale, 0) << "paused, with its panel";
    engine().loadScene("LevelSelect"); // any load leaves the panel behind
    step(2);
    EXPECT_EQ(engine().time().timeScale, 1);
    EXPECT_FALSE(quorbel::MenuController::gamePaused);
}

} // namespace
