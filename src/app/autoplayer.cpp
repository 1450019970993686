#include "app/autoplayer.hpp"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/replay.hpp"
#include "app/replay_script.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input_feed.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "game/board/BoardMask.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/Grid.hpp"
#include "game/board/Shape.hpp"
#include "game/events/GameEvents.hpp"
#include "game/scoring/EndBeat.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_runner.hpp"

namespace quorbel::app {

namespace {

using board::BoardMask;

/// Follows the points and the end of the game without changing either.
class Scorekeeper : public engine::Object {
public:
    // Subscribes this very object, so it has to stay where it is until the destructor has taken
    // the same three handlers off again.
    Scorekeeper() {
        GameEvents::AddScores.subscribe<&Scorekeeper::onPoints>(*this);
        GameEvents::GameOver.subscribe<&Scorekeeper::onGameOver>(*this);
        GameEvents::MoveShapeToStartPosition.subscribe<&Scorekeeper::onRefused>(*this);
    }
    ~Scorekeeper() override {
        GameEvents::AddScores.unsubscribe<&Scorekeeper::onPoints>(*this);
        GameEvents::GameOver.unsubscribe<&Scorekeeper::onGameOver>(*this);
        GameEvents::MoveShapeToStartPosition.unsubscribe<&Scorekeeper::onRefused>(*this);
    }
    std::int32_t score = 0;
    bool over = false;
    std::int64_t refused = 0;

private:
    void onPoints(std::int32_t p) { score += p; }
    void onGameOver(bool) { over = true; }
    void onRefused() { ++refused; }
};

/// A piece's cells as shown, in squares from the top-left corner of their box.
struct Layout {
    board::ShapeMask shape; // at the corner (0, 0)
    engine::Vec2 corner;    // local position of that corner
};

std::optional<Layout> layoutOf(const Shape& piece, float step) {
    float minX = 1e9f, maxY = -1e9f;
    bool any = false;
    for (const auto& cell : piece.cells())
        if (cell->activeSelf()) {
            const engine::Vec3 p = cell->localPosition();
            minX = std::min(minX, p.x);
            maxY = std::max(maxY, p.y);
            any = true;
        }
    if (!any) return std::nullopt;
    Layout l;
    l.corner = {minX, maxY};
    for (const auto& cell : piece.cells())
        if (cell->activeSelf()) {
            const engine::Vec3 p = cell->localPosition();
            const int c = static_cast<int>(std::lround((p.x - minX) / step));
            const int r = static_cast<int>(std::lround((maxY - p.y) / step));
            if (c < 0 || r < 0 || c > 8 || r > 8) return std::nullopt;
            l.shape.cells.set(9 * r + c);
            l.shape.columns = std::max(l.shape.columns, c + 1);
            l.shape.rows = std::max(l.shape.rows, r + 1);
        }
    return l;
}

// How good a board is to go on with: free squares boxed in on all four sides count
// against it, and so do free squares with one free neighbour at most.
int openness(BoardMask occupied) {
    int score = 0;
    for (int s = 0; s < 81; ++s) {
        if (occupied.test(s)) continue;
        const int r = s / 9, c = s % 9;
        // The edge of the board counts like an occupied square, so a free corner has two
        // neighbours at most: with both occupied it costs 6, with one free it costs 2.
        int freeNeighbours = 0;
        if (r > 0 && !occupied.test(s - 9)) ++freeNeighbours;
        if (r < 8 && !occupied.test(s + 9)) ++freeNeighbours;
        if (c > 0 && !occupied.test(s - 1)) ++freeNeighbours;
        if (c < 8 && !occupied.test(s + 1)) ++freeNeighbours;
        if (freeNeighbours == 0) score -= 6;
        if (freeNeighbours == 1) score -= 2;
    }
    return score;
}

// A piece of -1 means that nothing fits. The starting value lies below any real placement's, so
// the first one that fits replaces it.
struct Move {
    int piece = -1, row = 0, col = 0;
    int value = -1000000;
};

Move choose(const Grid& grid, const std::vector<std::optional<Layout>>& layouts) {
    const BoardMask occupied = grid.occupiedMask();
    Move best;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (!layouts[i]) continue;
        const board::ShapeMask& shape = layouts[i]->shape;
        for (int row = 0; row + shape.rows <= 9; ++row)
            for (int col = 0; col + shape.columns <= 9; ++col) {
                const std::optional<BoardMask> placed = board::place(shape, occupied, row, col);
                if (!placed) continue;
                const board::LineSet complete = board::completedLines(*placed);
                const BoardMask after = board::clearLines(*placed, complete);
                const int count = std::popcount(complete);
                const int value = 1000 * count + openness(after) - row; // lower rows fill first
                if (value > best.value) best = {static_cast<int>(i), row, col, value};
            }
    }
    return best;
}

/// One pointer input of a drag, given one frame of its own.
struct Step {
    ScriptCommand::Kind kind;
    engine::Vec2 at;
};

constexpr int kMoves = 3;

/// The engine's drag threshold in canvas units (it is set in screen pixels).
float dragThresholdInCanvas(engine::Engine& engine) {
    const float pixels = engine.system<engine::EventSystem>().dragThreshold();
    const engine::Vec2 a = screenOfCanvas(engine, 0, 0), b = screenOfCanvas(engine, 100, 0);
    return pixels * 100 / std::max(1e-3f, std::abs(b.x - a.x));
}

} // namespace

std::vector<DragStep> dragPath(const PlannedDrag& drag, float threshold) {
    std::vector<DragStep> path;
    const engine::Vec2 d = drag.to - drag.from;
    // A move shorter than the threshold would not start a drag at all: the finger first
    // goes well past it, upwards, and then to the release point.
    if (std::hypot(d.x, d.y) <= 2 * threshold)
        path.push_back({drag.from + engine::Vec2{0, 4 * threshold}});
    for (int i = 1; i <= kMoves; ++i) {
        const engine::Vec2 start = path.empty() ? drag.from : path.front().at;
        const float t = static_cast<float>(i) / kMoves;
        path.push_back({start + (drag.to - start) * t});
    }
    return path;
}

namespace {

std::vector<Step> dragSteps(const PlannedDrag& drag, float threshold) {
    std::vector<Step> steps{{ScriptCommand::Kind::Press, drag.from}};
    for (const DragStep& m : dragPath(drag, threshold))
        steps.push_back({ScriptCommand::Kind::Move, m.at});
    steps.push_back({ScriptCommand::Kind::Release, drag.to});
    return steps;
}

/// A straight drag is one `drag` line; a drag with a detour is written step by step.
void writeSteps(std::ostream& out, const PlannedDrag& drag, const std::vector<Step>& steps) {
    ScriptCommand line;
    if (steps.size() == kMoves + 2) {
        line.kind = ScriptCommand::Kind::Drag;
        line.x = drag.from.x, line.y = drag.from.y, line.x2 = drag.to.x, line.y2 = drag.to.y;
        line.count = kMoves;
        out << formatCommand(line) << '\n';
        return;
    }
    for (const Step& s : steps) {
        line.kind = s.kind;
        line.x = s.at.x, line.y = s.at.y;
        out << formatCommand(line) << '\n';
    }
}

} // namespace

// Keeps the first board found on an active object, or null when there is none. The scene owns it,
// so it is looked up again after each load.
Grid* findBoard(engine::Engine& engine) {
    Grid* grid = nullptr;
    engine.forEachObject([&](engine::SceneObject& o) {
        if (!grid && o.activeInHierarchy()) grid = o.getComponent<Grid>();
    });
    return grid;
}

std::optional<PlannedDrag> planDrag(const Grid& grid) {
    if (!grid.shapeStorage || grid.squares().size() < 81) return std::nullopt;
    const float step = grid.squares()[1]->localPosition().x - grid.squares()[0]->localPosition().x;
    std::vector<std::optional<Layout>> layouts;
    for (const auto& piece : grid.shapeStorage->shapeList)
        layouts.push_back(piece->IsOnStartPosition() ? layoutOf(*piece, step) : std::nullopt);
    const Move m = choose(grid, layouts);
    if (m.piece < 0) return std::nullopt;
    const Shape& piece = *grid.shapeStorage->shapeList[static_cast<std::size_t>(m.piece)];
    const Layout& l = *layouts[static_cast<std::size_t>(m.piece)];
    const float k = engine::Canvas::kWorldScale;
    const engine::Vec3 cell = piece.cells().front()->position();
    const engine::Vec3 target =
        grid.squares()[static_cast<std::size_t>(9 * m.row + m.col)]->position();
    const engine::Vec2 lift = piece.liftOffset(); // the player's setting in this data folder
    return PlannedDrag{{cell.x / k, cell.y / k},
                       {target.x / k - l.corner.x - lift.x, target.y / k - l.corner.y - lift.y}};
}

std::string AutoplaySummary::line() const {
    char buffer[256];
    const double mean = games ? static_cast<double>(totalScore) / games : 0;
    const double s = seconds > 0 ? seconds : 1e-9;
    std::snprintf(buffer, sizeof buffer,
                  "autoplay: %d games, %lld moves, mean score %.1f, best %d, %.0f moves/s, %.0f "
                  "frames/s",
                  games, static_cast<long long>(moves), mean, bestScore,
                  static_cast<double>(moves) / s, static_cast<double>(frames) / s);
    std::string text = buffer;
    if (refused > 0) text += ", " + std::to_string(refused) + " drops refused";
    if (unfinished > 0) text += ", " + std::to_string(unfinished) + " games unfinished";
    return text;
}

AutoplaySummary autoplay(engine::Engine& engine, int games, const std::string& scene,
                         std::ostream* script) {
    AutoplaySummary summary;
    engine::headless::HeadlessRunner runner(engine);
    engine::InputFeed feed(engine);
    const auto started = std::chrono::steady_clock::now();
    const std::uint64_t firstFrame = engine.time().frameCount;
    if (script) *script << "seed " << engine.random().seed() << "\nscene " << scene << '\n';

    for (int game = 0; game < games; ++game) {
        if (!engine.loadSceneNow(scene)) break;
        runner.step(1);
        if (script) *script << "# " << scene << ", game " << game + 1 << "\nframes 1\n";
        Scorekeeper keeper;
        Grid* grid = findBoard(engine);
        if (!grid) break;

        // A game the greedy player cannot lose is stopped after a generous number of moves.
        for (int move = 0; move < 10000 && !keeper.over; ++move) {
            const auto drag = planDrag(*grid);
            if (!drag) break; // nothing fits: the board ends the game on its own
            const std::vector<Step> steps = dragSteps(*drag, dragThresholdInCanvas(engine));
            for (const Step& s : steps) {
                const engine::Vec2 at = screenOfCanvas(engine, s.at.x, s.at.y);
                if (s.kind == ScriptCommand::Kind::Press) feed.press(at);
                if (s.kind == ScriptCommand::Kind::Move) feed.move(at);
                if (s.kind == ScriptCommand::Kind::Release) feed.release(at);
                runner.step(1);
            }
            ++summary.moves;
            if (script) writeSteps(*script, *drag, steps);
        }
        if (!keeper.over) ++summary.unfinished;
        // The popup opens a beat after the last move: the game is over once it is up.
        if (keeper.over) {
            const int beat = static_cast<int>(std::ceil(
                                 kEndBeatSeconds / engine::headless::HeadlessRunner::kFrameTime)) +
                             1;
            runner.step(beat);
            if (script) *script << "frames " << beat << "\n";
        }
        // Nobody reads the sounds a game asked for; kept, they would grow without bound.
        if (auto* sounds = engine::headlessDevice(engine.system<engine::AudioSystem>()))
            sounds->clearRequests();
        summary.refused += keeper.refused;
        ++summary.games;
        summary.totalScore += keeper.score;
        summary.bestScore = std::max(summary.bestScore, keeper.score);
    }
    summary.frames = static_cast<std::int64_t>(engine.time().frameCount - firstFrame);
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return summary;
}

} // namespace quorbel::app
