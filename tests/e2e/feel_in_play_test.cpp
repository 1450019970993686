// How a move feels, played headless in the real Game scene with pointer drags: the close
// lift's release over the tray, the held piece drawn right over its landing, the score's
// labels counting up to what was stored, and the beat before the game-over popup.
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/vibration.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/audio/MoveFeedback.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/keys/stored_keys.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "game/scoring/EndBeat.hpp"
#include "game/scoring/Scores.hpp"
#include "platform/headless/headless_vibrator.hpp"
#include "support/named_case.hpp"
#include "support/puzzle_fixture.hpp"

namespace {

using testing_support::BasicPointer;
using testing_support::EventProbe;
using testing_support::PuzzleFixture;

class FeelInPlay : public PuzzleFixture {
protected:
    std::string text(const std::string& path) {
        return object(path).getComponent<engine::TextLabel>()->text();
    }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    quorbel::Scores& scores() { return *object("Scores").getComponent<quorbel::Scores>(); }
    void closeLift() { engine().prefs().setInt(quorbel::keys::kPieceLift, 1); }
    /// Presses on piece i's tray place, moves to `finger` (canvas units) and stays there.
    void hold(int i, engine::Vec2 finger) {
        BasicPointer<PuzzleFixture> pointer(*this);
        pointer.press(pointer.over("Canvas/TrayPlace" + std::to_string(i + 1)));
        step();
        for (int k = 1; k <= 4; ++k) {
            pointer.move(pointer.canvasPoint(
                {finger.x, -720 + (finger.y + 720) * static_cast<float>(k) / 4.0f}));
            step();
        }
    }
    void letGo(engine::Vec2 finger) {
        BasicPointer<PuzzleFixture> pointer(*this);
        pointer.release(pointer.canvasPoint(finger));
        step();
    }
};

struct TrayRelease {
    bool closeLift;
    float wellTop; ///< where the second tray place's well ends upwards (canvas y)
    float fingerY;
    bool lands;
};
using TrayReleaseCase = testing_support::NamedCase<TrayRelease>;

class ReleaseOverTheTray : public FeelInPlay,
                           public ::testing::WithParamInterface<TrayReleaseCase> {};

// The classic lift holds the piece far above the finger, over the board, so a finger let
// go over the tray places it; the close lift sends it back, also from a well reaching up
// to just below the board, where the piece's lowest cell is within a drop's reach.
TEST_P(ReleaseOverTheTray, PlacesWithTheClassicLiftAndGoesBackWithTheCloseLift) {
    const TrayRelease& c = GetParam().value;
    if (c.closeLift) closeLift();
    engine::UiRect& well = *object("Canvas/TrayPlace2").rect();
    well.setSizeDelta({340, 2 * (c.wellTop + 720)});
    deal(1, "bar-v4");
    step();
    EventProbe probe;
    hold(1, {0, c.fingerY});
    letGo({0, c.fingerY});
    EXPECT_EQ(piece(1).IsOnStartPosition(), !c.lands);
    EXPECT_EQ(grid().occupiedMask().count(), c.lands ? 4 : 0);
    EXPECT_EQ(scores().currentScore() > 0, c.lands);
}

INSTANTIATE_TEST_SUITE_P(
    , ReleaseOverTheTray,
    ::testing::Values(TrayReleaseCase{"ClassicLift", {false, -480, -600, true}},
                      TrayReleaseCase{"CloseLift", {true, -480, -490, false}},
                      TrayReleaseCase{"CloseLiftTallWell", {true, -220, -225, false}},
                      TrayReleaseCase{"CloseLiftAboveTheWell", {true, -480, -225, true}}),
    testing_support::kCaseName);

// Held between two squares and across a block gap, the see-through piece lies exactly on
// the squares the preview shows, and a release lands there.
TEST_F(FeelInPlay, TheHeldPieceIsDrawnRightOverItsLanding) {
    deal(0, "bar-h5");
    step();
    const engine::Vec2 aim = releasePointAt(0, 4.3f, 1.35f);
    hold(0, aim);
    const std::vector<int> landing = coveredBy(0, 4, 1);
    int k = 0;
    for (const auto& cell : piece(0).cells()) {
        if (!cell->activeSelf()) continue;
        ASSERT_LT(k, static_cast<int>(landing.size()));
        const engine::Vec3 at = cell->position();
        const engine::Vec3 square =
            grid()
                .squares()
                .at(static_cast<std::size_t>(landing[static_cast<std::size_t>(k++)]))
                ->position();
        EXPECT_NEAR(at.x / engine::Canvas::kWorldScale, square.x / engine::Canvas::kWorldScale,
                    0.01f);
        EXPECT_NEAR(at.y / engine::Canvas::kWorldScale, square.y / engine::Canvas::kWorldScale,
                    0.01f);
    }
    EXPECT_EQ(k, 5);
    letGo(aim);
    for (int square : landing)
        EXPECT_TRUE(grid().square(static_cast<std::size_t>(square)).SquareOccupied) << square;
}

// A move that clears a row: the labels count up and end on what the keeper stored.
TEST_F(FeelInPlay, TheScoreTheBestAndTheCoinsCountUpToTheStoredValues) {
    occupy({72, 73, 74, 75, 76, 77, 78, 79});
    deal(0, "single");
    step();
    drop(0, 8, 8);
    const int score = scores().currentScore();
    ASSERT_GT(score, 20) << "the row was cleared";
    EXPECT_EQ(scores().bestScore(), score);
    step();
    const int shownScore = std::stoi(text("Canvas/ScoreText"));
    EXPECT_GT(shownScore, 0);
    EXPECT_LT(shownScore, score) << "on its way";
    EXPECT_LT(std::stoi(text("Canvas/BestScoreBar/BestText")), score);
    runner().runSeconds(0.6);
    EXPECT_EQ(text("Canvas/ScoreText"), std::to_string(score));
    EXPECT_EQ(text("Canvas/BestScoreBar/BestText"), std::to_string(score));
    EXPECT_EQ(text("Canvas/Coins/CoinText"), std::to_string(score / 3));
}

// Where the device can vibrate: a short buzz for a placement, a longer one for a clear.
TEST_F(FeelInPlay, APlacementBuzzesBrieflyAndAClearLonger) {
    auto& vibrator = *engine::headlessVibrator(engine().system<engine::Vibration>());
    vibrator.able = true;
    deal(0, "single");
    deal(1, "single");
    step();
    drop(0, 0, 0);
    occupy({72, 73, 74, 75, 76, 77, 78, 79});
    drop(1, 8, 8);
    EXPECT_EQ(vibrator.pulses,
              (std::vector<int>{quorbel::kPlacementBuzzMs, quorbel::kClearBuzzMs}));
}

struct ClearCase {
    std::vector<int> occupied; ///< squares taken before a single cell goes on square 80
    const char* clip;          ///< the clear heard, or nullptr for none
};
using Clear = testing_support::NamedCase<ClearCase>;

class ClearSound : public FeelInPlay, public ::testing::WithParamInterface<Clear> {};

// The last cell of a row, of a row and a column, of a row, a column and a block: the clear
// grows with the lines; a plain placement has none of them. Effects off, none is heard.
TEST_P(ClearSound, GrowsWithTheLinesOneMoveClears) {
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        ASSERT_TRUE(load("Game")) << errors();
        step();
        quorbel::SfxManager::sfxInstance->musicToggle = effects;
        for (int square : GetParam().value.occupied)
            occupy({square});
        deal(0, "single");
        step();
        const auto before = plays().size();
        drop(0, 8, 8);
        ASSERT_TRUE(grid().square(80).SquareOccupied || GetParam().value.clip);
        const std::vector<std::string> heard = playsSince(before);
        for (const char* clip : {"clearOne", "clearTwo", "clearThree"}) {
            const bool expected =
                effects && GetParam().value.clip && std::string(clip) == GetParam().value.clip;
            EXPECT_EQ(count(heard, clip), expected ? 1 : 0) << clip;
        }
        EXPECT_EQ(count(heard, "scoreAdd") > 0, effects) << "the old sounds stay";
    }
}

std::vector<int> squares(std::initializer_list<std::initializer_list<int>> groups) {
    std::vector<int> out;
    for (const auto& g : groups)
        out.insert(out.end(), g);
    return out;
}

INSTANTIATE_TEST_SUITE_P(, ClearSound,
                         ::testing::Values(Clear{"None", {{79}, nullptr}},
                                           Clear{"OneLine",
                                                 {{72, 73, 74, 75, 76, 77, 78, 79}, "clearOne"}},
                                           Clear{"TwoLines",
                                                 {squares({{72, 73, 74, 75, 76, 77, 78, 79},
                                                           {8, 17, 26, 35, 44, 53, 62, 71}}),
                                                  "clearTwo"}},
                                           Clear{"ThreeLines",
                                                 {squares({{72, 73, 74, 75, 76, 77, 78, 79},
                                                           {8, 17, 26, 35, 44, 53, 62, 71},
                                                           {60, 61, 69, 70}}),
                                                  "clearThree"}}),
                         testing_support::kCaseName);

// A refused drop sounds softly; a piece let go over the tray with the close lift is put
// back without it.
TEST_F(FeelInPlay, ARefusedDropSoundsSoftlyButAPieceLetGoOverTheTrayDoesNot) {
    occupy({40});
    deal(0, "single");
    step();
    auto before = plays().size();
    drop(0, 4, 4); // onto a taken square
    ASSERT_TRUE(piece(0).IsOnStartPosition());
    EXPECT_EQ(count(playsSince(before), "dropRefused"), 1);

    closeLift();
    before = plays().size();
    hold(0, {-340, -600});
    letGo({-340, -600});
    ASSERT_TRUE(piece(0).IsOnStartPosition());
    EXPECT_EQ(count(playsSince(before), "dropRefused"), 0);
}

struct EndCase {
    int bestBefore;
    bool bestBeside;
};
using End = testing_support::NamedCase<EndCase>;

class GameEnd : public FeelInPlay, public ::testing::WithParamInterface<End> {};

// The popup opens a beat after the last move, and a run below the best shows the best
// beside its score.
TEST_P(GameEnd, ThePopupOpensAfterABeatAndShowsTheBestWhenNotBeaten) {
    if (GetParam().value.bestBefore > 0) {
        quorbel::BinaryDataStream::Save(engine(), {GetParam().value.bestBefore}, "bsdat");
        ASSERT_TRUE(load("Game")) << errors();
        step(2);
    }
    EventProbe probe;
    playARunOfTen();
    ASSERT_FALSE(probe.seen.empty());
    ASSERT_EQ(probe.seen.back(), "GameOver false");
    const int sounds = count(plays(), "panelLoseGame");
    runner().runSeconds(quorbel::kEndBeatSeconds - 0.1);
    EXPECT_FALSE(shown("Popup/Panel")) << "the last clear is seen first";
    EXPECT_EQ(count(plays(), "panelLoseGame"), sounds);
    runner().runSeconds(0.2);
    ASSERT_TRUE(shown("Popup/Panel"));
    EXPECT_EQ(count(plays(), "panelLoseGame"), sounds + 1);
    EXPECT_EQ(shown("Popup/Panel/NewBestPanel/BestBeside"), GetParam().value.bestBeside);
    if (GetParam().value.bestBeside) {
        EXPECT_EQ(text("Popup/Panel/NewBestPanel/BestBeside"),
                  std::to_string(GetParam().value.bestBefore));
    }
}

INSTANTIATE_TEST_SUITE_P(, GameEnd,
                         ::testing::Values(End{"NewBest", {0, false}},
                                           End{"BelowTheBest", {50, true}}),
                         testing_support::kCaseName);

} // namespace
