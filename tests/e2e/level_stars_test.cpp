// A finished level earns one to three stars by the points its moves brought on average,
// keeps its best when replayed, and the picker shows them, played headless in the real
// level and picker scenes.
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_graphics.hpp"
#include "game/events/GameEvents.hpp"
#include "game/menus/LevelProgress.hpp"
#include "game/menus/LevelSelection.hpp"
#include "support/menu_fixture.hpp"

namespace {

using testing_support::MenuFixture;

class LevelStars : public MenuFixture {
protected:
    /// Plays Level1 (goal 100) to its end with moves of these points.
    void finishLevel1(std::initializer_list<int> moves) {
        open("Level1");
        step();
        for (int points : moves)
            quorbel::GameEvents::AddScores.raise(points);
        waitForTheEnd();
        ASSERT_TRUE(object("LevelComplete").activeInHierarchy());
    }
    int kept() { return engine().prefs().getInt("LevelDone_2", 0); }
    /// The picker's stars on level button `level` (1 to 6) that are lit; -1 when hidden.
    int litStars(int level) {
        engine::SceneObject& row = object("Canvas/Grid/Level" + std::to_string(level) + "/Stars");
        if (!row.activeInHierarchy()) return -1;
        int lit = 0;
        for (const auto& star : row.children())
            lit +=
                star->getComponent<engine::Image>()->tint() == quorbel::LevelSelection::kStarEarned
                    ? 1
                    : 0;
        return lit;
    }
};

TEST(StarsRule, CountThePointsAMoveBroughtOnAverage) {
    struct Case {
        int points, moves, stars;
    };
    for (const Case c : {Case{100, 20, 1}, Case{100, 13, 1}, Case{100, 12, 2}, Case{100, 9, 2},
                         Case{100, 8, 3}, Case{400, 1, 3}, Case{100, 0, 1}})
        EXPECT_EQ(quorbel::levels::starsFor(c.points, c.moves), c.stars)
            << c.points << " in " << c.moves;
}

TEST_F(LevelStars, AreKeptAtTheirBestAndShownInThePicker) {
    freshStart();
    open("Splash");
    finishLevel1({10, 10, 10, 10, 10, 10, 10, 10, 10, 10}); // 10 a move
    EXPECT_EQ(kept(), 2);
    click("LevelComplete/Panel/Levels");
    step();
    ASSERT_EQ(scene(), "LevelSelect");
    EXPECT_EQ(litStars(1), 2);
    EXPECT_EQ(litStars(2), -1) << "not finished: no stars";
    EXPECT_TRUE(object("Canvas/Grid/Level1/Done").activeInHierarchy()) << "and its tick";

    finishLevel1({60, 40}); // 50 a move
    EXPECT_EQ(kept(), 3);
    finishLevel1({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}); // 5 a move
    EXPECT_EQ(kept(), 3) << "a poorer replay keeps the best";
    open("LevelSelect");
    EXPECT_EQ(litStars(1), 3);
}

TEST_F(LevelStars, ALevelFinishedBeforeStarsWereKeptShowsOne) {
    freshStart();
    engine().prefs().setInt("levelAt", 4); // an older save: levels 2 and 3 finished
    open("Splash");
    open("LevelSelect");
    EXPECT_EQ(litStars(1), 1);
    EXPECT_EQ(litStars(2), 1);
    EXPECT_EQ(litStars(3), -1);
}

} // namespace
