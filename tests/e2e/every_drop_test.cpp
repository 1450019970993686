// Every shape of the set dropped at every board position where it fits, as a player
// would drag it: each drop is placed, also with the release point a quarter of a square
// off or half a square off (on the line between two places, where the upper left one
// takes it), and a drop with one cell over an occupied square is refused.
#include <filesystem>

#include <gtest/gtest.h>

#include "support/puzzle_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::PuzzleFixture;

std::vector<std::string> shapeNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(QUORBEL_ASSETS_DIR) / "data/shapes")) {
        std::string n = e.path().filename().string();
        names.push_back(n.substr(0, n.size() - std::string(".asset.json").size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

class EveryDrop : public PuzzleFixture, public ::testing::WithParamInterface<std::string> {
public:
    std::vector<int> covered(int row, int col) { return coveredBy(0, row, col); }
    /// Drops piece 0 and reports whether exactly `expected` became occupied; then empties
    /// the board and deals the shape again.
    bool placedExactly(int row, int col, engine::Vec2 nudge, const std::vector<int>& expected) {
        return placedExactly(releasePointFor(0, row, col, nudge), expected);
    }
    bool placedExactly(engine::Vec2 release, const std::vector<int>& expected) {
        testing_support::EventProbe probe;
        dragPieceTo(0, release);
        quorbel::board::BoardMask want;
        for (int s : expected)
            want.set(s);
        // A 3 by 3 square over a block completes it, and the block clears at once.
        const bool cleared =
            std::find(probe.seen.begin(), probe.seen.end(), "AddScores 25") != probe.seen.end();
        const auto occupied = grid().occupiedMask();
        const bool ok = probe.seen.size() >= 2 && probe.seen.front() == "SetShapeInactive" &&
                        (occupied == want || (cleared && want.covers(occupied)));
        clearBoard();
        deal(0, GetParam());
        step(); // contacts of the returned piece end
        return ok;
    }
};

TEST_P(EveryDrop, ThePieceShowsItsShapeInGridOrder) {
    deal(0, GetParam());
    const quorbel::ShapeData& s = *piece(0).CurrentShapeData;
    std::vector<int> grid;
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c)
            if (s.cell(r, c)) grid.push_back(9 * r + c);
    EXPECT_EQ(covered(0, 0), grid) << "the cells on screen form the shape";
}

TEST_P(EveryDrop, IsPlacedWhereverItFits) {
    deal(0, GetParam());
    deal(1, "single");
    deal(2, "single");
    const quorbel::ShapeData& s = *piece(0).CurrentShapeData;
    for (int row = 0; row + s.rows <= 9; ++row)
        for (int col = 0; col + s.columns <= 9; ++col)
            EXPECT_TRUE(placedExactly(row, col, {}, covered(row, col)))
                << GetParam() << " at row " << row << ", column " << col;
}

TEST_P(EveryDrop, AQuarterSquareOffStillPlacesIt) {
    deal(0, GetParam());
    deal(1, "single");
    deal(2, "single");
    const quorbel::ShapeData& s = *piece(0).CurrentShapeData;
    const float q = kStep / 4;
    const engine::Vec2 nudges[] = {{q, 0}, {-q, 0},  {0, q},  {0, -q},
                                   {q, q}, {-q, -q}, {q, -q}, {-q, q}};
    // Corners of the board and a place across the block gaps.
    const std::pair<int, int> places[] = {{0, 0}, {9 - s.rows, 9 - s.columns}, {2, 2}};
    for (const auto& [row, col] : places)
        for (const engine::Vec2 nudge : nudges)
            EXPECT_TRUE(placedExactly(row, col, nudge, covered(row, col)))
                << GetParam() << " at row " << row << ", column " << col << " nudged " << nudge.x
                << "," << nudge.y;
}

TEST_P(EveryDrop, OnTheLineBetweenSquaresItTakesTheUpperLeftOfTheNearest) {
    deal(0, GetParam());
    deal(1, "single");
    deal(2, "single");
    const quorbel::ShapeData& s = *piece(0).CurrentShapeData;
    // Half a square off each way, across the block gaps too; at the board's edges the
    // place on the board is the only one near.
    const std::pair<int, int> places[] = {{0, 0}, {9 - s.rows, 9 - s.columns}, {2, 2}, {3, 3}};
    const int steps[] = {-1, 0, 1};
    for (const auto& [row, col] : places)
        for (const int dr : steps)
            for (const int dc : steps) {
                const float r = static_cast<float>(row) + 0.5f * static_cast<float>(dr);
                const float c = static_cast<float>(col) + 0.5f * static_cast<float>(dc);
                const int landsRow = std::clamp(dr < 0 ? row - 1 : row, 0, 9 - s.rows);
                const int landsCol = std::clamp(dc < 0 ? col - 1 : col, 0, 9 - s.columns);
                EXPECT_TRUE(placedExactly(releasePointAt(0, r, c), covered(landsRow, landsCol)))
                    << GetParam() << " let go at row " << r << ", column " << c;
            }
}

TEST_P(EveryDrop, OneCellOverAnOccupiedSquareIsRefused) {
    deal(0, GetParam());
    deal(1, "single");
    deal(2, "single");
    const auto cells = covered(3, 3);
    occupy({cells.back()}, C::Green);
    drop(0, 3, 3);
    quorbel::board::BoardMask only;
    only.set(cells.back());
    EXPECT_EQ(grid().occupiedMask(), only);
    EXPECT_TRUE(piece(0).IsOnStartPosition());
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryDrop, ::testing::ValuesIn(shapeNames()), [](const auto& p) {
    std::string n = p.param;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
});

} // namespace
