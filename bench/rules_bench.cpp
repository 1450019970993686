// The board's rule checks three ways, in the same run: a plain bitboard written here as
// the reference, the game's mask helpers, and the board component itself (which reads
// its 81 squares first). The fit check is the end of the game's question, asked of three
// pieces; the line check finds which of the 27 lines are complete.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "engine/core/random.hpp"
#include "game/board/BoardRules.hpp"
#include "scene_fixture.hpp"

namespace {

// --- the reference: 81 bits in one 128-bit word, square 9 r + c ----------------------

__extension__ using Word = unsigned __int128;

struct Piece {
    Word cells = 0; // cell (r, c) is bit 9 r + c
    int rows = 0, columns = 0;
};

bool referenceFits(const Piece& piece, Word occupied) {
    for (int r = 0; r + piece.rows <= 9; ++r)
        for (int c = 0; c + piece.columns <= 9; ++c)
            if (((piece.cells << (9 * r + c)) & occupied) == 0) return true;
    return false;
}

std::array<Word, 27> referenceLines() {
    std::array<Word, 27> lines{};
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < 9; ++k) {
            lines[static_cast<std::size_t>(i)] |= Word{1} << (9 * k + i);
            lines[static_cast<std::size_t>(9 + i)] |= Word{1} << (9 * i + k);
            const int row = 3 * (i / 3) + k / 3, column = 3 * (i % 3) + k % 3;
            lines[static_cast<std::size_t>(18 + i)] |= Word{1} << (9 * row + column);
        }
    return lines;
}

std::uint32_t referenceCompleteLines(const std::array<Word, 27>& lines, Word occupied) {
    std::uint32_t complete = 0;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if ((occupied & lines[k]) == lines[k]) complete |= 1u << k;
    return complete;
}

// --- the positions measured ------------------------------------------------------------

Word randomBoard(std::uint64_t seed, int fillPercent) {
    engine::Random random(seed);
    Word bits = 0;
    for (int s = 0; s < 81; ++s)
        if (random.range(0, 100) < fillPercent) bits |= Word{1} << s;
    return bits;
}

// A board that is 80 % full with the top row, the left column and the first block
// complete: three lines to find.
Word boardWithLines() {
    Word bits = randomBoard(11, 80);
    const auto lines = referenceLines();
    for (std::size_t k : {std::size_t{0}, std::size_t{9}, std::size_t{18}})
        bits |= lines[k];
    return bits;
}

Piece bar(int length) {
    Piece p{0, 1, length};
    for (int c = 0; c < length; ++c)
        p.cells |= Word{1} << c;
    return p;
}

Piece square3() {
    Piece p{0, 3, 3};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.cells |= Word{1} << (9 * r + c);
    return p;
}

const std::array<Piece, 3> kPieces = {bar(5), square3(), bar(2)};
const char* const kPieceFiles[] = {"bar-h5", "square-3", "bar-h2"};

quorbel::board::ShapeMask maskOf(const Piece& p) {
    return {quorbel::board::BoardMask(p.cells), p.columns, p.rows};
}

/// The Game scene with its board set to `occupied` and the three pieces in the tray.
class Board {
public:
    explicit Board(Word occupied)
        : grid_(scene_.grid()), pieces_{&scene_.piece(0), &scene_.piece(1), &scene_.piece(2)} {
        for (std::size_t s = 0; s < 81; ++s) {
            quorbel::GridSquare& square = grid_.square(s);
            if ((occupied >> s) & 1u)
                square.PlaceShapeOnBoard(quorbel::Config::SquareColor::Red);
            else
                square.ClearOccupied();
        }
        for (std::size_t i = 0; i < 3; ++i)
            pieces_[i]->RequestNewShape(scene_.shape(kPieceFiles[i]));
    }
    quorbel::Grid& grid() { return grid_; }
    quorbel::Shape& piece(std::size_t i) { return *pieces_[i]; }

private:
    bench::SceneFixture scene_{"Game"};
    quorbel::Grid& grid_; // found once: a lookup by path costs more than the checks
    std::array<quorbel::Shape*, 3> pieces_;
};

// --- does any of the three pieces fit ------------------------------------------------

void BM_FitReference(benchmark::State& state) {
    const Word board = randomBoard(7, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bool any = false;
        for (const Piece& p : kPieces)
            any |= referenceFits(p, board);
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_FitReference)->Arg(30)->Arg(60)->Arg(85);

void BM_FitMask(benchmark::State& state) {
    const quorbel::board::BoardMask board(randomBoard(7, static_cast<int>(state.range(0))));
    const std::array<quorbel::board::ShapeMask, 3> pieces = {maskOf(kPieces[0]), maskOf(kPieces[1]),
                                                             maskOf(kPieces[2])};
    for (auto _ : state) {
        bool any = false;
        for (const auto& p : pieces)
            any |= quorbel::board::fitsAnywhere(p, board);
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_FitMask)->Arg(30)->Arg(60)->Arg(85);

// Through the board component: the squares read, each piece's shape turned into a mask.
void BM_FitGrid(benchmark::State& state) {
    Board board(randomBoard(7, static_cast<int>(state.range(0))));
    for (auto _ : state) {
        bool any = false;
        for (std::size_t i = 0; i < 3; ++i)
            any |= board.grid().CheckIfShapeCanBePlacedOnGrid(board.piece(i));
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_FitGrid)->Arg(30)->Arg(60)->Arg(85);

// --- which lines are complete ------------------------------------------------------------

void BM_LinesReference(benchmark::State& state) {
    const auto lines = referenceLines();
    const Word board = boardWithLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceCompleteLines(lines, board));
}
BENCHMARK(BM_LinesReference);

void BM_LinesMask(benchmark::State& state) {
    const quorbel::board::BoardMask board(boardWithLines());
    for (auto _ : state)
        benchmark::DoNotOptimize(quorbel::board::completedLines(board));
}
BENCHMARK(BM_LinesMask);

void BM_LinesGrid(benchmark::State& state) {
    Board board(boardWithLines());
    for (auto _ : state)
        benchmark::DoNotOptimize(board.grid().CompletedLineMask());
}
BENCHMARK(BM_LinesGrid);

} // namespace
