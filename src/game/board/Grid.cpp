#include "game/board/Grid.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "engine/engine.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/audio/MoveFeedback.hpp"
#include "game/audio/SfxManager.hpp"
#include "game/board/Shape.hpp"
#include "game/events/GameEvents.hpp"

namespace quorbel {

using Color = Config::SquareColor;

void Grid::onEnable() {
    GameEvents::CheckIfShapeCanBePlaced.subscribe<&Grid::CheckIfShapeCanBePlaced>(*this);
    GameEvents::UpdateSquareColor.subscribe<&Grid::OnUpdateSquareColor>(*this);
}

void Grid::onDisable() {
    GameEvents::CheckIfShapeCanBePlaced.unsubscribe<&Grid::CheckIfShapeCanBePlaced>(*this);
    GameEvents::UpdateSquareColor.unsubscribe<&Grid::OnUpdateSquareColor>(*this);
}

void Grid::onStart() {
    _lineIndicator = gameObject().getComponent<LineIndicator>();
    CreateGrid();
    currentActiveSquareColor_ = squareTextureData->activeSquareTextures.at(0).squareColor;
}

void Grid::CreateGrid() {
    SpawnGridSquares();
    SetGridSquaresPositions();
}

GridSquare& Grid::square(std::size_t index) const {
    return *squareParts_.at(index);
}

void Grid::SpawnGridSquares() {
    std::int32_t i = 0;
    for (std::int32_t row = 0; row < rows; ++row)
        for (std::int32_t column = 0; column < columns; ++column, ++i) {
            engine::SceneObject& clone = engine().instantiate(*gridSquare);
            _gridSquares.emplace_back(clone);
            GridSquare& square = *clone.getComponent<GridSquare>();
            squareParts_.emplace_back(square);
            square.SquareIndex = i;
            if (i < board::BoardMask::kSquares) square.ReportOccupancyTo(occupied_, i);
            clone.setParent(&gameObject(), true);
            clone.setLocalScale({squareScale, squareScale, squareScale});
            square.SetImage(_lineIndicator->GetGridSquareIndex(i) % 2 == 0);
        }
}

void Grid::SetGridSquaresPositions() {
    if (_gridSquares.empty()) return;
    engine::SceneObject& first = *_gridSquares.front();
    const engine::UiRect& rect = *first.rect();
    const engine::Vec3 scale = first.localScale();
    _offset = {everySquareOffset + rect.width() * scale.x,
               everySquareOffset + rect.height() * scale.y};

    std::int32_t c = 0, r = 0, g = 0;
    for (const auto& ref : _gridSquares) {
        engine::SceneObject& square = *ref;
        if (c + 1 > columns) {
            c = 0;
            ++r;
            g = 0;
        }
        float x = static_cast<float>(c) * _offset.x + static_cast<float>(g) * squaresGap;
        if (c > 0 && c % 3 == 0) {
            ++g;
            x += squaresGap;
        }
        // Rows stand _offset.y apart throughout: there is no block gap between rows.
        const float y = static_cast<float>(r) * _offset.y;
        square.rect()->setAnchoredPosition({startPosition.x + x, startPosition.y - y});
        square.setLocalPosition({startPosition.x + x, startPosition.y - y, 0});
        ++c;
    }
}

void Grid::OnUpdateSquareColor(Color color) {
    currentActiveSquareColor_ = color;
}

std::vector<Color> Grid::GetAllSquareColorsInTheGrid() const {
    std::vector<Color> colors;
    for (std::size_t i = 0; i < _gridSquares.size(); ++i) {
        const GridSquare& s = square(i);
        if (!s.SquareOccupied) continue;
        if (std::find(colors.begin(), colors.end(), s.GetCurrentColor()) == colors.end())
            colors.push_back(s.GetCurrentColor());
    }
    return colors;
}

board::BoardMask Grid::occupiedMask() const {
    return *occupied_;
}

void Grid::CheckIfShapeCanBePlaced() {
    // The squares the cells were over are no longer aimed at, whatever becomes of the drop.
    for (std::size_t i = 0; i < _gridSquares.size(); ++i) {
        GridSquare& s = square(i);
        if (s.Selected && !s.SquareOccupied) s.Selected = false;
    }

    Shape* currentSelectedShape = shapeStorage->GetCurrentSelectedShape();
    if (!currentSelectedShape) return;
    const std::optional<board::DropPlace> target = dropPlace(*currentSelectedShape);
    if (!target) {
        // Let go over the tray, the piece is put back rather than refused.
        if (!currentSelectedShape->heldOverTray()) SfxManager::play(&SfxManager::dropRefused);
        GameEvents::MoveShapeToStartPosition.raise();
        return;
    }

    for (int index = 0; index < board::BoardMask::kSquares; ++index) {
        if (!target->squares.test(index)) continue;
        GridSquare& s = square(static_cast<std::size_t>(index));
        s.setCurrentColor(currentActiveSquareColor_);
        s.ActivateSquare();
    }

    int shapeLeft = 0;
    for (const auto& piece : shapeStorage->shapeList)
        if (piece->IsOnStartPosition() && piece->IsAnyOfShapeSquareActive()) ++shapeLeft;
    if (shapeLeft >= 1)
        GameEvents::SetShapeInactive.raise();
    else
        GameEvents::RequestNewShapes.raise();

    CheckIfAnyLineIsCompleted();
}

std::optional<board::DropPlace> Grid::dropPlace(const Shape& piece) const {
    constexpr int kSide = 9;
    if (columns != kSide || rows != kSide ||
        _gridSquares.size() < static_cast<std::size_t>(board::BoardMask::kSquares))
        return std::nullopt;
    board::BoardAxes axes;
    for (int k = 0; k < kSide; ++k) {
        axes.columnX[static_cast<std::size_t>(k)] =
            _gridSquares[static_cast<std::size_t>(k)]->position().x;
        axes.rowY[static_cast<std::size_t>(k)] =
            _gridSquares[static_cast<std::size_t>(kSide * k)]->position().y;
    }
    // Asked on every frame of a drag, so the cells' places go into a buffer of fixed size.
    std::array<engine::Vec2, board::BoardMask::kSquares> cells;
    std::size_t shown = 0;
    // A piece let go with the finger over the tray (close lift) goes back.
    if (piece.heldOverTray()) return std::nullopt;
    for (std::size_t i = 0; i < piece.cells().size(); ++i) {
        const auto& cell = piece.cells()[i];
        if (!cell || !cell->activeSelf()) continue;
        if (shown == cells.size()) return std::nullopt;
        const engine::Vec3 at = piece.heldPositionOf(i);
        cells[shown++] = {at.x, at.y};
    }
    std::optional<board::DropPlace> place = board::dropPlace(
        axes, std::span<const engine::Vec2>(cells.data(), shown), piece.shapeMask(), *occupied_);
    // A piece whose cell count does not match its shape cannot be laid down as it shows.
    if (place && place->squares.count() != piece.TotalSquareNumber) return std::nullopt;
    return place;
}

std::uint64_t Grid::CompletedLineMask() const {
    return board::completedLines(*occupied_);
}

void Grid::CheckIfAnyLineIsCompleted() {
    colorsInTheGrid_ = GetAllSquareColorsInTheGrid();
    const std::int32_t completedLines = CheckIfSquaresAreCompleted();
    if (completedLines >= 2) GameEvents::ShowCongratulationWrittings.raise();
    feelTheMove(engine(), completedLines);
    SfxManager::playClear(completedLines);

    engine::Random& random = engine().random();
    const float x = random.range(-1.4f, 1.4f);
    const float y = random.range(-1.8f, 1.8f);
    engine::SceneObject& marker = engine().instantiate(*objectCong5, {x, y, 0}, nullptr);
    marker.setLocalEulerAngles({0, 0, 0});
    SfxManager::play(&SfxManager::scoreAdd);

    const std::int32_t bonusScores = ShouldPlayColorBonusAnimation();
    const std::int32_t points = bonusScores + 20 * completedLines + AnKhiTouch;
    // The marker shows what the move really paid, when it has a label for it.
    if (auto* label = marker.getComponentInChildren<engine::TextLabel>())
        label->setText("+" + std::to_string(points));
    GameEvents::AddScores.raise(points);
    CheckIfPlayerLost();
}

std::int32_t Grid::CheckIfSquaresAreCompleted() {
    completed_.clear();
    const board::LineSet complete = board::completedLines(*occupied_);
    for (int k = 0; k < board::kLines; ++k) {
        if ((complete >> k & 1u) == 0) continue;
        engine().log().debug("co phai day k");
        completed_.push_back(&board::lineSquares(k));
        SfxManager::play(&SfxManager::scoreAdd);
    }

    std::int32_t count = 0;
    for (const Line* line : completed_) {
        for (std::int32_t index : *line) {
            engine::SceneObject& squareObject = *_gridSquares.at(static_cast<std::size_t>(index));
            engine::SceneObject& effect =
                engine().instantiate(*DeleteEffectSquare, squareObject.position(), nullptr);
            effect.setLocalEulerAngles({0, 0, 0});
            square(static_cast<std::size_t>(index)).Deactivate();
        }
        for (std::int32_t index : *line)
            square(static_cast<std::size_t>(index)).ClearOccupied();
        if (!line->empty()) ++count;
    }
    return count;
}

std::int32_t Grid::ShouldPlayColorBonusAnimation() {
    const std::vector<Color> colorsInTheGridAfterLineRemoved = GetAllSquareColorsInTheGrid();
    Color colorToPlayBonusFor = Color::NotSet;
    for (Color before : colorsInTheGrid_)
        if (std::find(colorsInTheGridAfterLineRemoved.begin(),
                      colorsInTheGridAfterLineRemoved.end(),
                      before) == colorsInTheGridAfterLineRemoved.end())
            colorToPlayBonusFor = before;

    if (colorToPlayBonusFor == Color::NotSet) {
        engine().log().debug("Cannot find color for bonus");
        return 0;
    }
    if (colorToPlayBonusFor == currentActiveSquareColor_) return 0;
    GameEvents::ShowBonusScreen.raise(colorToPlayBonusFor);
    return 50;
}

void Grid::CheckIfPlayerLost() {
    int validShapes = 0;
    const auto& pieces = shapeStorage->shapeList;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        Shape& piece = *pieces[index];
        const bool isShapeActive = piece.IsAnyOfShapeSquareActive();
        const bool fits = CheckIfShapeCanBePlacedOnGrid(piece);
        if (isShapeActive && fits) {
            piece.ActivateShape();
            ++validShapes;
        }
    }
    if (validShapes == 0) GameEvents::GameOver.raise(false);
}

bool Grid::CheckIfShapeCanBePlacedOnGrid(const Shape& currentShape) const {
    if (currentShape.TotalSquareNumber != currentShape.cellsInMask())
        engine().log().error(
            "Number of filled up squares are not the same as the original shape have.");
    return board::fitsAnywhere(currentShape.shapeMask(), *occupied_);
}

} // namespace quorbel
