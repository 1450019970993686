// One turn of the puzzle in the real "Game" scene, played with pointer drags.
#include <gtest/gtest.h>

#include "engine/ui/ui_graphics.hpp"
#include "game/audio/SfxManager.hpp"
#include "support/puzzle_fixture.hpp"

namespace {

using testing_support::EventProbe;
using testing_support::PuzzleFixture;
using Seen = std::vector<std::string>;
using C = quorbel::Config::SquareColor;

// These tests are about the board: with the score keeper switched off the colour theme stays
// at its first colour (Red), however many points the moves make.
class PuzzleTurn : public PuzzleFixture {
public:
    // The base set-up must come first, since it loads the scene in which the score keeper is
    // looked up.
    void SetUp() override {
        PuzzleFixture::SetUp();
        object("Scores").setActive(false);
    }
};

// The board has 9 by 9 squares, numbered row by row: row r, column c is square 9 * r + c.
TEST_F(PuzzleTurn, TheSceneBuildsTheBoardAndDealsTheTray) {
    EXPECT_EQ(grid().squares().size(), 81u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(piece(i).IsOnStartPosition());
        EXPECT_TRUE(piece(i).IsAnyOfShapeSquareActive());
    }
    EXPECT_EQ(errors(), "");
}

// The drop at row 4, column 4 fills square 9 * 4 + 4 = 40. With no line complete, the 5 points for
// the placement are all that is paid.
TEST_F(PuzzleTurn, APlacementThatCompletesNothingIsWorthFive) {
    deal(0, "single");
    EventProbe probe;
    // The list of plays runs on from the start of the scene, so its length is noted and only what
    // follows is counted.
    const auto playsBefore = plays().size();
    drop(0, 4, 4);
    EXPECT_EQ(probe.seen, (Seen{"SetShapeInactive", "AddScores 5"}));
    EXPECT_TRUE(grid().square(40).SquareOccupied);
    const Seen after = playsSince(playsBefore);
    EXPECT_EQ(count(after, "scoreAdd"), 1);
    EXPECT_EQ(count(after, "dragSquareSfx"), 1);
    EXPECT_FALSE(piece(0).IsAnyOfShapeSquareActive()) << "the placed piece hides its cells";
    EXPECT_EQ(objectsNamed("Points"), 1);
}

// The bar would cover squares 40, 41 and 42, and one occupied square among them is enough to
// refuse the whole piece. A refusal raises a single event, and neither the board nor the colour of
// the blocking square may change.
TEST_F(PuzzleTurn, ARefusedDropSendsEveryPieceBackAndChangesNothing) {
    deal(0, "bar-h3");
    occupy({41}, C::Blue); // under the middle cell
    const auto before = grid().occupiedMask();
    EventProbe probe;
    drop(0, 4, 4);
    EXPECT_EQ(probe.seen, (Seen{"MoveShapeToStartPosition"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(piece(i).IsOnStartPosition()) << i;
    EXPECT_TRUE(piece(0).IsAnyOfShapeSquareActive());
    EXPECT_EQ(grid().occupiedMask(), before);
    EXPECT_EQ(grid().square(41).GetCurrentColor(), C::Blue);
    step(); // the next contact step sees the cells gone
    // Square 41 is left out because it was occupied from the start and was never free for a cell
    // to hover over.
    for (int s : {40, 42}) {
        EXPECT_FALSE(grid().square(static_cast<std::size_t>(s)).Selected) << s;
        EXPECT_FALSE(
            grid().square(static_cast<std::size_t>(s)).hooverImage->gameObject().activeSelf())
            << "the hover goes when the cells leave";
    }
}

// From column 7 the three cells would need columns 7, 8 and 9, and the last column is 8. The two
// cells that do lie over free squares must not be filled either.
TEST_F(PuzzleTurn, ADropOffTheBoardIsRefused) {
    deal(0, "bar-h3");
    EventProbe probe;
    drop(0, 4, 7); // the last cell would lie beyond the right edge
    EXPECT_EQ(probe.seen, (Seen{"MoveShapeToStartPosition"}));
    EXPECT_TRUE(grid().occupiedMask().empty());
}

// A move pays 5 for the placement and 20 for each completed row, column or block: 25 for one line,
// 45 for two. The praise event comes before the score and only from two lines on.
TEST_F(PuzzleTurn, LinesPayTwentyEachAndPraiseComesFromTwoLines) {
    struct Case {
        const char* name;
        std::vector<int> prefilled;
        const char* shape;
        int row, col;
        Seen expected;
        std::vector<int> clearedTwice; ///< squares on two completed lines
    };
    const std::vector<Case> cases = {
        {"row", {0, 1, 2, 3, 4, 5, 6, 7}, "single", 0, 8, {"SetShapeInactive", "AddScores 25"}, {}},
        // the single cell at (4, 4) completes row 4 and column 4
        {"crossing row and column",
         {36, 37, 38, 39, 41, 42, 43, 44, 4, 13, 22, 31, 49, 58, 67, 76},
         "single",
         4,
         4,
         {"SetShapeInactive", "ShowCongratulationWrittings", "AddScores 45"},
         {40}},
        // a bar completes the top row and the first block it runs through
        {"row and its block",
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 19, 20},
         "bar-h3",
         0,
         0,
         {"SetShapeInactive", "ShowCongratulationWrittings", "AddScores 45"},
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearBoard();
        deal(0, c.shape);
        // Singles in the other two places keep the tray from being refilled and leave a piece that
        // fits, so neither a refill nor the end of the game adds events to the expected list.
        deal(1, "single");
        deal(2, "single");
        for (int sq : c.prefilled)
            occupy({sq}, C::Red);
        const int effectsBefore = objectsNamed("ClearEffect");
        const auto playsBefore = plays().size();
        EventProbe probe;
        drop(0, c.row, c.col);
        // Red was the only colour and the current theme colour is Red: no bonus.
        EXPECT_EQ(probe.seen, c.expected);
        // Three expected events include the praise, which means two lines; two events mean one.
        const int lines = c.expected.size() == 3 ? 2 : 1;
        // Effects are made per line and not per square. The row and its block share three squares,
        // so 18 effects appear on 15 squares.
        EXPECT_EQ(objectsNamed("ClearEffect") - effectsBefore, 9 * lines);
        // One sound for the placement and one for each line.
        EXPECT_EQ(count(playsSince(playsBefore), "scoreAdd"), lines + 1);
        for (int sq : c.clearedTwice) {
            const engine::Vec2 centre = squareCentre(sq);
            int onIt = 0;
            engine().forEachObject([&](engine::SceneObject& o) {
                if (o.name() != "ClearEffect") return;
                // Positions are in world units and square centres in canvas units, so the scale is
                // divided out. An effect counts as lying on the square if it is less than 1 canvas
                // unit off in both directions.
                const engine::Vec3 p = o.position();
                const engine::Vec2 q{p.x / engine::Canvas::kWorldScale,
                                     p.y / engine::Canvas::kWorldScale};
                onIt += std::abs(q.x - centre.x) < 1 && std::abs(q.y - centre.y) < 1 ? 1 : 0;
            });
            EXPECT_EQ(onIt, 2) << "square " << sq;
        }
        EXPECT_TRUE(grid().occupiedMask().empty());
        // Effects left over from this case could otherwise disappear during the next one and spoil
        // its before-and-after count.
        step(30); // the effects remove themselves
    }
}

TEST_F(PuzzleTurn, ClearEffectsAndPointsMarkersRemoveThemselves) {
    deal(0, "single");
    occupy({0, 1, 2, 3, 4, 5, 6, 7});
    drop(0, 0, 8);
    EXPECT_EQ(objectsNamed("ClearEffect"), 9);
    EXPECT_EQ(objectsNamed("Points"), 1);
    EXPECT_EQ(object("Points").getComponentInChildren<engine::TextLabel>()->text(), "+25")
        << "the marker shows what the move paid";
    step(18); // 0.3 s after their first frame
    EXPECT_EQ(objectsNamed("ClearEffect"), 0);
    EXPECT_EQ(objectsNamed("Points"), 1);
    step(72);
    EXPECT_EQ(objectsNamed("Points"), 0);
}

// A colour vanishes when the cleared line takes its last square from the board. If that colour is
// not the current one, 50 is added to the 25 of the line, making 75. The extra square 40, outside
// the row, keeps one colour on the board and so decides which colours vanish.
TEST_F(PuzzleTurn, TheColourBonusAndItsTwoExceptions) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, C>> prefilled;
        Seen expected;
    };
    // Row 0 is completed by a single cell at (0, 8), placed in the current colour (Red).
    const std::vector<Case> cases = {
        {"an older colour vanishes",
         {{0, C::Blue},
          {1, C::Blue},
          {2, C::Red},
          {3, C::Red},
          {4, C::Red},
          {5, C::Red},
          {6, C::Red},
          {7, C::Red},
          {40, C::Red}},
         {"SetShapeInactive", "ShowBonusScreen Blue", "AddScores 75"}},
        {"only the current colour vanishes",
         {{0, C::Red},
          {1, C::Red},
          {2, C::Red},
          {3, C::Red},
          {4, C::Red},
          {5, C::Red},
          {6, C::Red},
          {7, C::Red},
          {40, C::Blue}},
         {"SetShapeInactive", "AddScores 25"}},
        // Blue appears first by square index, Red later: only Red is considered, and it
        // is the current colour, so no bonus although Blue went too.
        {"two vanish, the later one is current",
         {{0, C::Blue},
          {1, C::Red},
          {2, C::Red},
          {3, C::Red},
          {4, C::Red},
          {5, C::Red},
          {6, C::Red},
          {7, C::Red}},
         {"SetShapeInactive", "AddScores 25"}},
        {"two vanish, the later one is older",
         {{0, C::Red},
          {1, C::Blue},
          {2, C::Red},
          {3, C::Red},
          {4, C::Red},
          {5, C::Red},
          {6, C::Red},
          {7, C::Red},
          {40, C::Red}},
         {"SetShapeInactive", "ShowBonusScreen Blue", "AddScores 75"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearBoard();
        // The piece was used up by the case before and is dealt again. The single in the second
        // place keeps the tray from counting as empty and the game from ending.
        deal(0, "single");
        deal(1, "single");
        for (const auto& [sq, colour] : c.prefilled)
            occupy({sq}, colour);
        // Created after the board is prepared, so that it records the drop alone.
        EventProbe probe;
        drop(0, 0, 8);
        EXPECT_EQ(probe.seen, c.expected);
    }
}

// With no other piece left to play, the drop asks for new shapes instead of just hiding the placed
// one. This comes before the score event, so the tray is already full again when the line is paid.
TEST_F(PuzzleTurn, TheLastTrayPieceRefillsTheTrayBeforeLinesClear) {
    deal(0, "single");
    occupy({0, 1, 2, 3, 4, 5, 6, 7});
    // The other two pieces are used up: away from their place, cells hidden.
    for (int i : {1, 2}) {
        piece(i).gameObject().setLocalPosition({0, 0, 0});
        piece(i).SetShapeInactive();
    }
    EventProbe probe;
    drop(0, 0, 8);
    EXPECT_EQ(probe.seen, (Seen{"RequestNewShapes", "AddScores 25"}));
    // The piece just dropped is included: it has to be back in its place and showing cells, like
    // the other two.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(piece(i).IsOnStartPosition());
        EXPECT_TRUE(piece(i).IsAnyOfShapeSquareActive());
    }
}

// Starts from a nearly full board on which a single still fits but a 3 by 3 square does not, and
// where placing one single completes no line. The board is filled after the base set-up, which has
// to build it first.
class EndOfGame : public PuzzleTurn {
public:
    void SetUp() override {
        PuzzleTurn::SetUp();
        occupyAllButTwoPerLine();
    }
};

// The refused drop comes first, with the board already this full, and must raise nothing but the
// return of the pieces. After the accepted drop only the two large squares are still shown and
// neither fits, so the end of the game follows the score.
TEST_F(EndOfGame, GameOverWhenNoShownPieceFitsAndNeverOnARefusedDrop) {
    deal(0, "single");
    deal(1, "square-3");
    deal(2, "square-3");
    EventProbe refused;
    drop(1, 3, 3);
    EXPECT_EQ(refused.seen, (Seen{"MoveShapeToStartPosition"}));

    EventProbe probe;
    drop(0, 0, 0); // the single's own shape would still fit, but its cells are hidden now
    EXPECT_EQ(probe.seen, (Seen{"SetShapeInactive", "AddScores 5", "GameOver false"}));
}

// Differs from the test above only in the second piece: one shown single that still fits is enough
// to hold back the end of the game.
TEST_F(EndOfGame, APieceThatStillFitsKeepsTheGameGoing) {
    deal(0, "single");
    deal(1, "single");
    deal(2, "square-3");
    EventProbe probe;
    drop(0, 0, 0);
    EXPECT_EQ(probe.seen, (Seen{"SetShapeInactive", "AddScores 5"}));
}

TEST_F(PuzzleTurn, HoverAndOccupiedMarkerFollowTheDraggedCells) {
    deal(0, "bar-h2");
    occupy({41});
    testing_support::BasicPointer<PuzzleFixture> pointer(*this);
    const engine::Vec3 cell = piece(0).cells().front()->position();
    // The press has to land on a visible cell to take hold of the piece, so the centre of its
    // first cell is converted from world to canvas units.
    pointer.press(pointer.canvasPoint(
        {cell.x / engine::Canvas::kWorldScale, cell.y / engine::Canvas::kWorldScale}));
    const engine::Vec2 over = releasePointFor(0, 4, 4); // cells over 40 (free) and 41 (occupied)
    // The piece first goes to a point 50 units lower and then to its target, so it arrives over
    // the squares by moving, as in a real drag.
    pointer.move(pointer.canvasPoint({over.x, over.y - 50}));
    pointer.move(pointer.canvasPoint(over));
    step(); // the contact step sees the cells where they now are
    EXPECT_TRUE(grid().square(40).hooverImage->gameObject().activeSelf());
    EXPECT_TRUE(grid().square(40).Selected);
    EXPECT_FALSE(grid().square(41).hooverImage->gameObject().activeSelf());
    auto marker = [&](int k) {
        return piece(0).cells()[static_cast<std::size_t>(k)]->find("Occupied")->activeSelf();
    };
    EXPECT_FALSE(marker(0));
    EXPECT_TRUE(marker(1)) << "the cell over the occupied square shows its marker";
    // Three squares to the right the cells lie over 43 and 44, clear of both squares checked
    // before, so the hover and the marker have to go.
    pointer.move(pointer.canvasPoint({over.x + 3 * kStep, over.y}));
    step();
    EXPECT_FALSE(grid().square(40).hooverImage->gameObject().activeSelf());
    EXPECT_FALSE(grid().square(40).Selected);
    EXPECT_FALSE(marker(1));
    EXPECT_TRUE(grid().square(41).SquareOccupied) << "the occupied square keeps its state";
    // Ends the drag, so that the pointer is not left pressed when the test is over.
    pointer.release(pointer.canvasPoint({over.x + 3 * kStep, over.y}));
}

// The drop completes a row, which would otherwise sound for the placement and for the line, so an
// empty list shows that the switch mutes them all.
TEST_F(PuzzleTurn, EffectsSwitchedOffPlayNothing) {
    quorbel::SfxManager::sfxInstance->musicToggle = false;
    deal(0, "single");
    occupy({0, 1, 2, 3, 4, 5, 6, 7});
    const auto before = plays().size();
    drop(0, 0, 8);
    EXPECT_TRUE(playsSince(before).empty());
}

// The music is counted over all plays so far, not from a mark, so a restart by either load would
// show up as a second entry. The object counts show that no copies pile up.
TEST_F(PuzzleTurn, TheMusicStartsOnceAfterTheSceneIsLoadedTwice) {
    engine().loadScene("Game");
    step(2);
    engine().loadScene("Game");
    step(2);
    EXPECT_EQ(count(plays(), "music"), 1);
    EXPECT_EQ(objectsNamed("Music"), 1);
    EXPECT_EQ(objectsNamed("SfxManager"), 1);
}

} // namespace
