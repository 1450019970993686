// The greedy player: every game it plays ends by the board's game over, also when the
// move it picks is shorter than the pointer's drag threshold.
#include <cmath>

#include <gtest/gtest.h>

#include "app/autoplayer.hpp"
#include "game/keys/stored_keys.hpp"
#include "support/game_harness.hpp"

namespace {

TEST(Autoplayer, EveryGameEndsByGameOver) {
    // 53, 62 and 91 each come to a move shorter than the drag threshold.
    for (const std::uint64_t seed : {3u, 53u, 62u, 91u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        testing_support::GameHarness game(seed);
        const quorbel::app::AutoplaySummary summary =
            quorbel::app::autoplay(game.engine(), 1, "Game");
        EXPECT_EQ(summary.games, 1);
        EXPECT_EQ(summary.unfinished, 0);
        EXPECT_EQ(summary.refused, 0);
        EXPECT_LT(summary.moves, 10000) << "stopped by its move limit";
        EXPECT_TRUE(game.object("Popup").activeSelf()) << "the game-over popup is open";
        EXPECT_EQ(summary.line().find("unfinished"), std::string::npos) << summary.line();
    }
}

TEST(Autoplayer, PlaysWithThePlayersCloseLiftToo) {
    testing_support::GameHarness game(3);
    game.engine().prefs().setInt(quorbel::keys::kPieceLift, 1);
    const quorbel::app::AutoplaySummary summary = quorbel::app::autoplay(game.engine(), 1, "Game");
    EXPECT_EQ(summary.refused, 0) << "its drags aim with the lift in use";
    EXPECT_EQ(summary.unfinished, 0);
    EXPECT_GT(summary.moves, 10);
}

TEST(Autoplayer, AShortDragFirstGoesPastTheThresholdAndEndsWhereItWasPlanned) {
    struct Case {
        const char* name;
        quorbel::app::PlannedDrag drag;
        bool detour;
    };
    constexpr float threshold = 10;
    const Case cases[] = {
        {"no distance", {{0, -700}, {0, -700}}, true},
        {"shorter than the threshold", {{0, -700}, {6, -704}}, true},
        {"just over twice the threshold", {{0, -700}, {21, -700}}, false},
        {"across the board", {{-340, -720}, {0, 300}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = quorbel::app::dragPath(c.drag, threshold);
        ASSERT_FALSE(path.empty());
        EXPECT_FLOAT_EQ(path.back().at.x, c.drag.to.x);
        EXPECT_FLOAT_EQ(path.back().at.y, c.drag.to.y);
        float furthest = 0;
        for (const auto& step : path)
            furthest = std::max(furthest,
                                std::hypot(step.at.x - c.drag.from.x, step.at.y - c.drag.from.y));
        EXPECT_GT(furthest, threshold) << "the drag begins";
        const float direct = std::hypot(c.drag.to.x - c.drag.from.x, c.drag.to.y - c.drag.from.y);
        EXPECT_EQ(furthest > direct + 1e-3f, c.detour);
    }
}

} // namespace
