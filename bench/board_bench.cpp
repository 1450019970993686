// The board's rule checks on the bit mask, beside square-by-square loops doing the same.
#include <benchmark/benchmark.h>

#include <array>

#include "board/BoardMask.hpp"
#include "engine/random.hpp"

namespace {

using quorbel::board::BoardMask;
using quorbel::board::ShapeMask;

// Each square takes one draw whether or not it gets filled, so with the same seed a higher
// percentage only adds squares: the board at 60 holds every filled square of the board at 30.
BoardMask randomBoard(std::uint64_t seed, int fillPercent) {
    engine::Random random(seed);
    BoardMask m;
    for (int s = 0; s < 81; ++s)
        if (random.range(0, 100) < fillPercent) m.set(s);
    return m;
}

// The cells lie in row 0, where bit c is column c, so length must stay within 9 or the bar would
// run on into the next row's bits.
ShapeMask bar(int length) {
    ShapeMask m;
    m.columns = length;
    m.rows = 1;
    for (int c = 0; c < length; ++c)
        m.cells.set(c);
    return m;
}

ShapeMask square3() {
    ShapeMask m;
    m.columns = m.rows = 3;
    // The stride is the board's 9 and not the shape's 3: cell (2, 2) is bit 20.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.cells.set(9 * r + c);
    return m;
}

// The straightforward way: try every position, look at every cell.
bool fitsByLoops(const ShapeMask& shape, const std::array<bool, 81>& occupied) {
    // A shape of 3 rows has its top row at 0 to 6, so s + r and t + c never leave the board.
    for (int s = 0; s + shape.rows <= 9; ++s)
        for (int t = 0; t + shape.columns <= 9; ++t) {
            bool fits = true;
            for (int r = 0; r < shape.rows && fits; ++r)
                for (int c = 0; c < shape.columns && fits; ++c)
                    if (shape.cells.test(9 * r + c) &&
                        occupied[static_cast<std::size_t>(9 * (s + r) + t + c)])
                        fits = false;
            // The first fit ends the search, so a position with no fit at all costs the full scan.
            if (fits) return true;
        }
    return false;
}

void BM_ThreePiecesFitMask(benchmark::State& state) {
    const BoardMask board = randomBoard(7, static_cast<int>(state.range(0)));
    const ShapeMask pieces[] = {bar(5), square3(), bar(2)};
    for (auto _ : state) {
        // The |= does not short-circuit, so each iteration asks about all three pieces even after
        // one fits.
        bool any = false;
        for (const ShapeMask& p : pieces)
            any |= quorbel::board::fitsAnywhere(p, board);
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_ThreePiecesFitMask)->Arg(30)->Arg(60)->Arg(85);

void BM_ThreePiecesFitLoops(benchmark::State& state) {
    // The seed and fill are those of BM_ThreePiecesFitMask, so both time the same positions. The
    // mask is unpacked before the timed loop.
    const BoardMask board = randomBoard(7, static_cast<int>(state.range(0)));
    std::array<bool, 81> occupied{};
    for (int s = 0; s < 81; ++s)
        occupied[static_cast<std::size_t>(s)] = board.test(s);
    const ShapeMask pieces[] = {bar(5), square3(), bar(2)};
    for (auto _ : state) {
        bool any = false;
        for (const ShapeMask& p : pieces)
            any |= fitsByLoops(p, occupied);
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_ThreePiecesFitLoops)->Arg(30)->Arg(60)->Arg(85);

void BM_CompletedLines(benchmark::State& state) {
    const BoardMask board = randomBoard(11, 80);
    for (auto _ : state)
        benchmark::DoNotOptimize(quorbel::board::completedLines(board));
}
BENCHMARK(BM_CompletedLines);

} // namespace
