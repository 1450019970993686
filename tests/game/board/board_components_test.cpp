// The board's components in the real Game scene: piece layout, tray, board layout,
// square states and colours.
#include <gtest/gtest.h>

#include "game/board/Shape.hpp"
#include "support/puzzle_fixture.hpp"

namespace {

using testing_support::EventProbe;
using testing_support::PuzzleFixture;
using C = quorbel::Config::SquareColor;
using Seen = std::vector<std::string>;

class BoardParts : public PuzzleFixture {
public:
    std::vector<engine::Vec2> shownCells(int i) {
        std::vector<engine::Vec2> out;
        for (const auto& c : piece(i).cells())
            if (c->activeSelf()) out.push_back({c->localPosition().x, c->localPosition().y});
        return out;
    }
};

TEST(PieceLayout, OffsetsOfColumnsAndRows) {
    quorbel::ShapeData shape;
    const engine::Vec2 step{10, 20}; // sx, sy
    struct Case {
        int size;
        std::vector<float> columns; ///< x of columns 0.. for a shape that many wide
        std::vector<float> rows;    ///< y of rows 0.. for a shape that many high
    };
    const Case cases[] = {
        {1, {0}, {0}},
        {2, {-5, 5}, {10, -10}},
        {3, {-10, 0, 10}, {20, 0, -20}},
        {4, {0, -20, 18, 40}, {0, -20, 18, 40}},
        {5, {0, -20, -40, 40, 20}, {0, 0, 0, 0, 0}},
        {8, {0, 0, -20, 0, 18, 0, 0, 40}, {0, 0, -20, 0, 18, 0, 0, 40}},
    };
    for (const Case& c : cases) {
        shape.columns = shape.rows = c.size;
        for (int i = 0; i < c.size; ++i) {
            EXPECT_FLOAT_EQ(quorbel::Shape::GetXPosforSquare(shape, i, step),
                            c.columns[static_cast<std::size_t>(i)])
                << c.size << " wide, column " << i;
            EXPECT_FLOAT_EQ(quorbel::Shape::GetYPosforSquare(shape, i, step),
                            c.rows[static_cast<std::size_t>(i)])
                << c.size << " high, row " << i;
        }
    }
}

TEST_F(BoardParts, APieceLaysItsCellsOutFromTheShape) {
    deal(0, "single");
    EXPECT_EQ(shownCells(0), (std::vector<engine::Vec2>{{0, 0}}));
    deal(0, "l-right"); // rows ### and #..
    EXPECT_EQ(shownCells(0),
              (std::vector<engine::Vec2>{
                  {-kStep, kStep / 2}, {0, kStep / 2}, {kStep, kStep / 2}, {-kStep, -kStep / 2}}));
    EXPECT_EQ(piece(0).TotalSquareNumber, 4);
}

TEST_F(BoardParts, ThePoolOnlyGrowsAndKeepsASpareCell) {
    deal(0, "bar-h5");
    EXPECT_EQ(piece(0).cells().size(), 6u);
    deal(0, "single");
    EXPECT_EQ(piece(0).cells().size(), 6u);
    EXPECT_EQ(shownCells(0).size(), 1u);
    deal(0, "square-3");
    EXPECT_EQ(piece(0).cells().size(), 10u);
}

TEST_F(BoardParts, APieceIsBackAtItsPlaceAfterANewShapeOrTheReturnEvent) {
    piece(0).gameObject().setLocalPosition({12.5f, 40, 0});
    EXPECT_FALSE(piece(0).IsOnStartPosition());
    deal(0, "single");
    EXPECT_TRUE(piece(0).IsOnStartPosition());
    piece(1).gameObject().setLocalPosition({-3, 7, 0});
    quorbel::GameEvents::MoveShapeToStartPosition.raise();
    EXPECT_TRUE(piece(1).IsOnStartPosition());
}

TEST_F(BoardParts, HidingAfterPlacementTouchesOnlyThePieceAwayWithCells) {
    piece(1).gameObject().setLocalPosition({0, 0, 0});
    quorbel::GameEvents::SetShapeInactive.raise();
    EXPECT_TRUE(piece(0).IsAnyOfShapeSquareActive()) << "at its place: untouched";
    EXPECT_FALSE(piece(1).IsAnyOfShapeSquareActive());
    quorbel::GameEvents::SetShapeInactive.raise(); // shows no cells now: unchanged
    EXPECT_FALSE(piece(1).IsAnyOfShapeSquareActive());
}

TEST_F(BoardParts, EveryDragEndAsksTheBoardEvenOffTheBoard) {
    deal(0, "single");
    EventProbe probe;
    dragPieceTo(0, {400, -900}); // the cell ends near the tray, off the board
    EXPECT_EQ(probe.seen, (Seen{"MoveShapeToStartPosition"}));
}

TEST_F(BoardParts, TheTrayFindsTheDroppedPieceInListOrder) {
    auto& tray = *object("Tray").getComponent<quorbel::ShapeStorage>();
    EXPECT_EQ(tray.GetCurrentSelectedShape(), nullptr);
    EXPECT_NE(errors().find("There is no shape selected!"), std::string::npos);
    piece(2).gameObject().setLocalPosition({0, 0, 0});
    piece(1).gameObject().setLocalPosition({0, 0, 0});
    EXPECT_EQ(tray.GetCurrentSelectedShape(), &piece(1));
}

TEST_F(BoardParts, ATrayWithOneShapeDealsItToEveryPiece) {
    auto& tray = *object("Tray").getComponent<quorbel::ShapeStorage>();
    tray.shapeData = {shape("t-up")};
    quorbel::GameEvents::RequestNewShapes.raise();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(piece(i).CurrentShapeData.get(), shape("t-up").get());
        EXPECT_TRUE(piece(i).IsOnStartPosition());
        EXPECT_TRUE(piece(i).IsAnyOfShapeSquareActive());
    }
}

TEST_F(BoardParts, SquaresAreLaidOutWithAGapBetweenColumnBlocks) {
    auto at = [&](int s) { return grid().squares()[static_cast<std::size_t>(s)]->localPosition(); };
    const engine::Vec2 start = grid().startPosition;
    const float g = grid().squaresGap;
    struct Case {
        int square;
        float dx, dy;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{3, 3 * kStep + g, 0}, Case{8, 8 * kStep + 2 * g, 0},
                          Case{9, 0, -kStep}, Case{26, 8 * kStep + 2 * g, -2 * kStep},
                          Case{80, 8 * kStep + 2 * g, -8 * kStep}}) {
        EXPECT_FLOAT_EQ(at(c.square).x, start.x + c.dx) << c.square;
        EXPECT_FLOAT_EQ(at(c.square).y, start.y + c.dy) << c.square;
    }
    for (int s = 0; s < 81; ++s)
        EXPECT_EQ(grid().square(static_cast<std::size_t>(s)).SquareIndex, s);
}

TEST_F(BoardParts, TheBoardIsChequeredByBlocks) {
    auto picture = [&](int s) {
        return grid().square(static_cast<std::size_t>(s)).normalImage->sprite();
    };
    const auto& pictures = grid().square(0).normalImages;
    for (int s : {0, 30, 60, 8})
        EXPECT_EQ(picture(s), pictures[1]) << s;
    for (int s : {3, 27, 57, 35})
        EXPECT_EQ(picture(s), pictures[0]) << s;
}

TEST_F(BoardParts, SquareStates) {
    auto& sq = grid().square(10);
    sq.PlaceShapeOnBoard(C::Pink);
    EXPECT_TRUE(sq.SquareOccupied);
    EXPECT_TRUE(sq.Selected);
    EXPECT_TRUE(sq.activeImage->gameObject().activeSelf());
    EXPECT_FALSE(sq.hooverImage->gameObject().activeSelf());
    sq.Deactivate();
    EXPECT_EQ(sq.GetCurrentColor(), C::NotSet);
    EXPECT_FALSE(sq.activeImage->gameObject().activeSelf());
    EXPECT_TRUE(sq.SquareOccupied) << "until the board clears the flags";
    sq.ClearOccupied();
    EXPECT_FALSE(sq.SquareOccupied);
    EXPECT_FALSE(sq.Selected);
    sq.SetImage(false);
    EXPECT_EQ(sq.normalImage->sprite(), sq.normalImages[0]);
    sq.SetImage(true);
    EXPECT_EQ(sq.normalImage->sprite(), sq.normalImages[1]);
}

TEST_F(BoardParts, ColoursOnTheBoardInOrderOfFirstAppearance) {
    EXPECT_TRUE(grid().GetAllSquareColorsInTheGrid().empty());
    occupy({5}, C::Blue);
    occupy({2}, C::Red);
    occupy({40}, C::Blue);
    EXPECT_EQ(grid().GetAllSquareColorsInTheGrid(), (std::vector<C>{C::Red, C::Blue}));
}

TEST_F(BoardParts, AThemeChangeColoursOnlyCellsPlacedAfterIt) {
    deal(0, "single");
    deal(1, "single");
    drop(0, 4, 4);
    // As the score keeper does: the theme moves on, then the event tells the board.
    grid().squareTextureData->currentColor = C::Yellow;
    quorbel::GameEvents::UpdateSquareColor.raise(C::Yellow);
    drop(1, 6, 6);
    EXPECT_EQ(grid().square(40).GetCurrentColor(), C::Red);
    EXPECT_EQ(grid().square(60).GetCurrentColor(), C::Yellow);
    EXPECT_EQ(grid().square(40).activeImage->sprite(), "cells/cell-red.svg");
    EXPECT_EQ(grid().square(60).activeImage->sprite(), "cells/cell-yellow.svg");
}

} // namespace
