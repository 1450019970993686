#pragma once
// The real "Game" scene, headless, with helpers to set the tray and the board up and to
// drop pieces onto squares with real pointer drags, and a probe of the game's events.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.hpp"
#include "engine/scene/assets.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/board/Grid.hpp"
#include "game/board/Shape.hpp"
#include "game/board/ShapeStorage.hpp"
#include "game/events/GameEvents.hpp"
#include "game/scoring/BinaryDataStream.hpp"
#include "game/scoring/EndBeat.hpp"
#include "platform/headless/headless_audio.hpp"
#include "support/game_harness.hpp"
#include "support/pointer.hpp"

namespace testing_support {

/// Writes every raise of the game's events as a line: "AddScores 25".
class EventProbe : public engine::Object {
public:
    using C = quorbel::Config::SquareColor;
    EventProbe() {
        using E = quorbel::GameEvents;
        E::GameOver.subscribe<&EventProbe::onGameOver>(*this);
        E::AddScores.subscribe<&EventProbe::onAddScores>(*this);
        E::MoveShapeToStartPosition.subscribe<&EventProbe::onMoveBack>(*this);
        E::RequestNewShapes.subscribe<&EventProbe::onRequestNew>(*this);
        E::SetShapeInactive.subscribe<&EventProbe::onSetInactive>(*this);
        E::ShowCongratulationWrittings.subscribe<&EventProbe::onCongratulations>(*this);
        E::ShowBonusScreen.subscribe<&EventProbe::onBonus>(*this);
        E::UpdateSquareColor.subscribe<&EventProbe::onColor>(*this);
    }
    ~EventProbe() override {
        using E = quorbel::GameEvents;
        E::GameOver.unsubscribe<&EventProbe::onGameOver>(*this);
        E::AddScores.unsubscribe<&EventProbe::onAddScores>(*this);
        E::MoveShapeToStartPosition.unsubscribe<&EventProbe::onMoveBack>(*this);
        E::RequestNewShapes.unsubscribe<&EventProbe::onRequestNew>(*this);
        E::SetShapeInactive.unsubscribe<&EventProbe::onSetInactive>(*this);
        E::ShowCongratulationWrittings.unsubscribe<&EventProbe::onCongratulations>(*this);
        E::ShowBonusScreen.unsubscribe<&EventProbe::onBonus>(*this);
        E::UpdateSquareColor.unsubscribe<&EventProbe::onColor>(*this);
    }
    std::vector<std::string> seen;

private:
    void onGameOver(bool b) { seen.push_back(std::string("GameOver ") + (b ? "true" : "false")); }
    void onAddScores(std::int32_t p) { seen.push_back("AddScores " + std::to_string(p)); }
    void onMoveBack() { seen.push_back("MoveShapeToStartPosition"); }
    void onRequestNew() { seen.push_back("RequestNewShapes"); }
    void onSetInactive() { seen.push_back("SetShapeInactive"); }
    void onCongratulations() { seen.push_back("ShowCongratulationWrittings"); }
    void onBonus(C c) { seen.push_back("ShowBonusScreen " + std::string(quorbel::toString(c))); }
    void onColor(C c) { seen.push_back("UpdateSquareColor " + std::string(quorbel::toString(c))); }
};

class PuzzleFixture : public ::testing::Test, public GameHarness {
public:
    using C = quorbel::Config::SquareColor;
    static constexpr float kStep = 104; ///< board square step in canvas units

    void SetUp() override {
        ASSERT_TRUE(load("Game")) << errors();
        step(); // starts: the board is built, the tray dealt
    }

    quorbel::Grid& grid() { return *object("Canvas/Board").getComponent<quorbel::Grid>(); }
    quorbel::Shape& piece(int i) {
        return *object("Canvas/Shape" + std::to_string(i + 1)).getComponent<quorbel::Shape>();
    }
    engine::Ref<quorbel::ShapeData> shape(const std::string& name) {
        const auto* type = engine().registry().find<quorbel::ShapeData>();
        return &dynamic_cast<quorbel::ShapeData&>(
            engine().assets().asset("data/shapes/" + name + ".asset.json", *type));
    }
    /// Gives piece i the shape; it goes back to its tray place.
    void deal(int i, const std::string& name) { piece(i).RequestNewShape(shape(name)); }

    /// Places cells on squares as the board does, in a colour.
    void occupy(std::initializer_list<int> squares, C color = C::Red) {
        for (int s : squares)
            grid().square(static_cast<std::size_t>(s)).PlaceShapeOnBoard(color);
    }
    void occupyAllBut(std::initializer_list<int> free, C color = C::Red) {
        for (int s = 0; s < 81; ++s)
            if (std::find(free.begin(), free.end(), s) == free.end()) occupy({s}, color);
    }
    /// Fills the board but two squares in every row, column and block (squares 0 and 1
    /// among them): placing one cell completes nothing, and no 3 by 3 square fits.
    void occupyAllButTwoPerLine(C color = C::Red) {
        for (int s = 0; s < 81; ++s) {
            const int r = s / 9, c = s % 9, f = (3 * (r % 3) + r / 3) % 9;
            const bool free = c == f || c == 3 * (f / 3) + (f % 3 + 1) % 3;
            if (!free) occupy({s}, color);
        }
    }
    /// Plays a fresh board to the end of its run with real drags: two single cells worth 5
    /// points each on a nearly full board, after which no piece of the tray fits.
    void playARunOfTen() {
        occupyAllButTwoPerLine();
        deal(0, "single");
        deal(1, "single");
        deal(2, "square-3");
        drop(0, 0, 0);
        drop(1, 1, 3);
    }
    /// Lets the beat between the game's end and its popup pass (and the labels' count-up).
    void waitForTheEnd() { runner().runSeconds(quorbel::kEndBeatSeconds + 0.05); }
    /// Empties the board, as a fresh game has it.
    void clearBoard() {
        for (int s = 0; s < 81; ++s) {
            auto& sq = grid().square(static_cast<std::size_t>(s));
            sq.Deactivate();
            sq.ClearOccupied();
        }
    }

    /// The canvas point of a board square's centre.
    engine::Vec2 squareCentre(int square) {
        const engine::Vec3 w = grid().squares().at(static_cast<std::size_t>(square))->position();
        return {w.x / engine::Canvas::kWorldScale, w.y / engine::Canvas::kWorldScale};
    }

    /// The shown cells of piece i as laid out on screen, in squares from the top-left
    /// corner of their bounding box (column, row), with that corner's local position.
    struct Layout {
        std::vector<std::pair<int, int>> cells;
        engine::Vec2 corner;
    };
    Layout layoutOf(int i) {
        Layout l;
        float minX = 1e9f, maxY = -1e9f;
        std::vector<engine::Vec3> shown;
        for (const auto& cell : piece(i).cells())
            if (cell->activeSelf()) shown.push_back(cell->localPosition());
        for (const auto& p : shown)
            minX = std::min(minX, p.x), maxY = std::max(maxY, p.y);
        for (const auto& p : shown)
            l.cells.emplace_back(static_cast<int>(std::lround((p.x - minX) / kStep)),
                                 static_cast<int>(std::lround((maxY - p.y) / kStep)));
        l.corner = {minX, maxY};
        return l;
    }
    /// The squares piece i covers with the top-left corner of its cells over (row, col).
    std::vector<int> coveredBy(int i, int row, int col) {
        std::vector<int> out;
        for (const auto& [c, r] : layoutOf(i).cells)
            out.push_back(9 * (row + r) + col + c);
        std::sort(out.begin(), out.end());
        return out;
    }

    /// A tray piece that can be placed and the first place, row by row, where it fits.
    struct Fit {
        int piece, row, col;
    };
    std::optional<Fit> firstFit() {
        for (int i = 0; i < 3; ++i) {
            quorbel::Shape& p = piece(i);
            if (!p.IsOnStartPosition() || !p.IsAnyOfShapeSquareActive()) continue;
            const Layout layout = layoutOf(i);
            for (int row = 0; row < 9; ++row)
                for (int col = 0; col < 9; ++col) {
                    bool fits = true;
                    for (const auto& [c, r] : layout.cells)
                        fits = fits && row + r < 9 && col + c < 9 &&
                               !grid()
                                    .square(static_cast<std::size_t>(9 * (row + r) + col + c))
                                    .SquareOccupied;
                    if (fits) return Fit{i, row, col};
                }
        }
        return std::nullopt;
    }

    /// Where the pointer must let go so that the top-left corner of piece i's cells lies
    /// over the square (row, col); `nudge` moves the release point (canvas units).
    engine::Vec2 releasePointFor(int i, int row, int col, engine::Vec2 nudge = {}) {
        return releasePointAt(i, static_cast<float>(row), static_cast<float>(col)) + nudge;
    }

    /// The canvas point at a place of the board given in squares: square (row, col) has
    /// its centre at whole numbers, the line between two squares is at .5 (across the
    /// block gaps too) and beyond the edges the places go on by the edge step.
    engine::Vec2 boardPoint(float row, float col) {
        const auto along = [](float at, auto centre) {
            const int k = std::clamp(static_cast<int>(std::floor(at)), 0, 7);
            return centre(k) + (at - static_cast<float>(k)) * (centre(k + 1) - centre(k));
        };
        return {along(col, [&](int c) { return squareCentre(c).x; }),
                along(row, [&](int r) { return squareCentre(9 * r).y; })};
    }
    /// Where the pointer must let go so that the top-left corner of piece i's cells lies
    /// at the board place (row, col), given in squares as boardPoint takes them.
    engine::Vec2 releasePointAt(int i, float row, float col) {
        const quorbel::Shape& p = piece(i);
        const engine::Vec2 corner = layoutOf(i).corner;
        const engine::Vec2 target = boardPoint(row, col);
        const engine::Vec2 lift = p.liftOffset();
        return {target.x - corner.x - lift.x, target.y - corner.y - lift.y};
    }

    /// Drags piece i from its tray place and lets go at a canvas point.
    void dragPieceTo(int i, engine::Vec2 release, int moves = 6) {
        BasicPointer<PuzzleFixture> pointer(*this);
        // Press on the first shown cell so the press hits the piece.
        const engine::Vec3 cell = piece(i).cells().front()->position();
        const engine::Vec2 from = pointer.canvasPoint(
            {cell.x / engine::Canvas::kWorldScale, cell.y / engine::Canvas::kWorldScale});
        pointer.drag(from, pointer.canvasPoint(release), moves);
    }
    void drop(int i, int row, int col, engine::Vec2 nudge = {}) {
        dragPieceTo(i, releasePointFor(i, row, col, nudge));
    }

    /// The clips played since `from` plays were counted.
    std::vector<std::string> playsSince(std::size_t from) {
        auto all = plays();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    std::vector<std::string> plays() {
        std::vector<std::string> out;
        for (const auto& r :
             engine::headlessDevice(engine().system<engine::AudioSystem>())->requests())
            if (r.kind == engine::AudioRequest::Kind::Play) out.push_back(r.clip);
        return out;
    }
    int count(const std::vector<std::string>& list, const std::string& item) {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
    int objectsNamed(const std::string& name) {
        int n = 0;
        engine().forEachObject([&](engine::SceneObject& o) { n += o.name() == name ? 1 : 0; });
        return n;
    }
    /// The text of the label at a path.
    std::string text(const char* path) {
        return object(path).getComponent<engine::TextLabel>()->text();
    }
    /// The best score in the data folder's file, -1 when it holds none.
    std::int32_t storedBestScore() {
        return quorbel::BinaryDataStream::Read(engine(), "bsdat")
            .value_or(quorbel::BestScoreData{-1})
            .score;
    }
};

} // namespace testing_support
