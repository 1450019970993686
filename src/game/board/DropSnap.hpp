#pragma once
// Where a dropped piece lands. A finger rarely lets go with every cell right over a
// square, so a drop goes to the place its cells are nearest to (rounded, not cut off),
// or, when the piece does not fit there, to the nearest place where it does fit within
// a little over half a square along each axis. A drop further off than that, clearly
// beside the board or over taken squares, lands nowhere. The board's drop and the aiming
// preview both ask this one function, so what the preview shows is what a release does.
#include <array>
#include <optional>
#include <span>

#include "engine/core/math.hpp"
#include "game/board/BoardRules.hpp"

namespace quorbel::board {

/// The centres of the board's 9 columns, left to right, and of its 9 rows, top to
/// bottom, in the coordinates the cells are given in. Each list must run one way (the
/// board's block gaps make the steps uneven, which is allowed).
struct BoardAxes {
    std::array<float, 9> columnX{};
    std::array<float, 9> rowY{};
};

/// A place on the board: the shape's top-left corner at (row, column), and the squares
/// it covers there.
struct DropPlace {
    int row = 0;
    int column = 0;
    BoardMask squares;
    friend bool operator==(const DropPlace&, const DropPlace&) = default;
};

/// How far a drop may be moved, in squares along each axis, to a place that fits. The
/// place the cells round to is never more than half a square away; this lets a drop
/// aimed at the line between two squares, or hanging a little over the board's edge,
/// find the free place beside it.
inline constexpr float kDropReach = 0.6f;

/// Where a piece of shape `shape` whose shown cells have their centres at `cells` lands
/// on a board with `occupied` taken: the nearest place, by the distance the piece would
/// move, where it lies inside the board on free squares, within `reach` squares along
/// each axis. Places equally near are taken top row first, then left column first.
/// Nothing when no place is within reach, when `cells` holds another number of cells
/// than the shape, or when the axes do not run one way.
[[nodiscard]] std::optional<DropPlace> dropPlace(const BoardAxes& axes,
                                                 std::span<const engine::Vec2> cells,
                                                 const ShapeMask& shape, BoardMask occupied,
                                                 float reach = kDropReach);

/// Where `at` lies along a list of centres, in squares: 0 at the first centre, 1 at the
/// second, halfway between them at 0.5, and beyond either end by the end step. Nothing
/// when the centres do not run one way.
[[nodiscard]] std::optional<float> positionAlong(const std::array<float, 9>& centres, float at);

} // namespace quorbel::board
