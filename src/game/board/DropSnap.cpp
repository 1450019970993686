#include "game/board/DropSnap.hpp"

#include <cmath>

namespace quorbel::board {

namespace {
// Distances that differ by less than this (in squares) count as equal, so that a drop
// right on the line between two places goes the same way whatever rounding the
// arithmetic did on the way, and whatever the pieces' own drawing is off by (the cells of
// a 4-long bar stand 2 units further apart at one place, a 50th of a square).
constexpr float kSame = 0.02f;
} // namespace

std::optional<float> positionAlong(const std::array<float, 9>& centres, float at) {
    const float sign = centres.back() >= centres.front() ? 1.0f : -1.0f;
    for (std::size_t k = 0; k + 1 < centres.size(); ++k)
        if (!(sign * (centres[k + 1] - centres[k]) > 0)) return std::nullopt;
    const auto along = [&](std::size_t k) { return sign * centres[k]; };
    const float u = sign * at;
    std::size_t k = 0; // the step [k, k + 1] that holds u, or the end step beyond it
    while (k + 2 < centres.size() && u >= along(k + 1))
        ++k;
    return static_cast<float>(k) + (u - along(k)) / (along(k + 1) - along(k));
}

std::optional<DropPlace> dropPlace(const BoardAxes& axes, std::span<const engine::Vec2> cells,
                                   const ShapeMask& shape, BoardMask occupied, float reach) {
    const int count = shape.cells.count();
    if (count == 0 || static_cast<int>(cells.size()) != count) return std::nullopt;

    // The corner the cells stand for: their mean place less the mean place of the
    // shape's own cells from its corner.
    float meanColumn = 0, meanRow = 0;
    for (const engine::Vec2 cell : cells) {
        const std::optional<float> column = positionAlong(axes.columnX, cell.x);
        const std::optional<float> row = positionAlong(axes.rowY, cell.y);
        if (!column || !row) return std::nullopt;
        meanColumn += *column;
        meanRow += *row;
    }
    for (int s = 0; s < BoardMask::kSquares; ++s)
        if (shape.cells.test(s)) {
            meanColumn -= static_cast<float>(s % 9);
            meanRow -= static_cast<float>(s / 9);
        }
    const float cornerColumn = meanColumn / static_cast<float>(count);
    const float cornerRow = meanRow / static_cast<float>(count);
    // Far off (or not a number at all) is nowhere near the board.
    if (!(std::abs(cornerColumn) < 100 && std::abs(cornerRow) < 100)) return std::nullopt;

    std::optional<DropPlace> best;
    float bestDistance = 0;
    const auto tryAt = [&](int row, int column) {
        const float dr = static_cast<float>(row) - cornerRow;
        const float dc = static_cast<float>(column) - cornerColumn;
        if (std::abs(dr) > reach + kSame || std::abs(dc) > reach + kSame) return;
        const float distance = std::sqrt(dr * dr + dc * dc);
        if (best && distance >= bestDistance - kSame) return;
        const std::optional<BoardMask> placed = place(shape, occupied, row, column);
        if (!placed) return;
        best = DropPlace{row, column, BoardMask(placed->bits() & ~occupied.bits())};
        bestDistance = distance;
    };
    // Only the places within reach of the corner can qualify: a square of them around it.
    const int span = static_cast<int>(std::ceil(reach)) + 1;
    const int nearRow = static_cast<int>(std::lround(cornerRow));
    const int nearColumn = static_cast<int>(std::lround(cornerColumn));
    for (int row = nearRow - span; row <= nearRow + span; ++row)
        for (int column = nearColumn - span; column <= nearColumn + span; ++column)
            tryAt(row, column);
    return best;
}

} // namespace quorbel::board
