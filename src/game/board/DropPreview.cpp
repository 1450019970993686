#include "game/board/DropPreview.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "engine/engine.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/Shape.hpp"
#include "game/board/ShapeSquare.hpp"

namespace quorbel {

void DropPreview::makeOverlays() {
    for (const auto& square : grid->squares()) {
        engine::SceneObject& o = engine().instantiate(*overlay, square.get(), false);
        Overlay made;
        for (const auto& child : o.children()) {
            if (child->name() == "Piece") {
                made.piece = child.get();
                made.pieceImage = child->getComponent<engine::Image>();
            } else if (child->name() == "Lit") {
                made.lit = child.get();
            }
        }
        if (!made.piece || !made.pieceImage || !made.lit)
            throw std::runtime_error("the drop preview's overlay needs children \"Piece\" (an "
                                     "Image) and \"Lit\"");
        made.piece->setActive(false);
        made.lit->setActive(false);
        overlays_.push_back(std::move(made));
    }
}

Shape* DropPreview::draggedPiece() const {
    for (const auto& piece : shapeStorage->shapeList)
        if (piece && !piece->IsOnStartPosition() && piece->IsAnyOfShapeSquareActive())
            return piece.get();
    return nullptr;
}

// The picture the board's placed cells take in the colour a drop gives them; the last
// entry of that colour wins, as on the board.
const std::string* DropPreview::pictureOfPlacedCells() const {
    const std::string* picture = nullptr;
    if (const SquareTextureData* theme = grid->squareTextureData.get())
        for (const auto& entry : theme->activeSquareTextures)
            if (entry.squareColor == grid->currentColor()) picture = &entry.texture;
    return picture;
}

void DropPreview::onUpdate() {
    if (!grid || !shapeStorage || !overlay || grid->squares().empty()) return;
    if (overlays_.empty()) makeOverlays();

    board::BoardMask filled, lit;
    Shape* piece = draggedPiece();
    if (piece) {
        if (const std::optional<board::DropPlace> target = grid->dropPlace(*piece)) {
            filled = target->squares;
            lit = board::squaresOf(board::completedLines(
                board::BoardMask(grid->occupiedMask().bits() | filled.bits())));
            drawOverLanding(*piece, *target);
        } else {
            piece->drawCellsAsLaidOut();
        }
    }
    if (filled != filled_ || lit != lit_) show(filled, lit);
    fade(filled.empty() ? nullptr : piece);
}

// The held piece is drawn right over the squares it would land on: it is held where the
// finger is, which is rarely a whole square, and its cells stand one cell step apart
// while the board's columns have block gaps between them.
void DropPreview::drawOverLanding(Shape& piece, const board::DropPlace& target) {
    std::array<engine::Vec3, board::BoardMask::kSquares> places{};
    std::size_t n = 0;
    const board::ShapeMask& shape = piece.shapeMask();
    for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.columns; ++c) {
            if (!shape.cells.test(9 * r + c)) continue;
            const auto square = static_cast<std::size_t>(9 * (target.row + r) + target.column + c);
            if (square >= grid->squares().size() || n == places.size()) return;
            places[n++] = grid->squares()[square]->position();
        }
    piece.drawCellsAt(std::span<const engine::Vec3>(places.data(), n));
}

// The held piece lies right over the squares it would fill; it is see-through while the
// preview shows, so that the preview under it reads. A piece that lands shows no "taken"
// marker either, even where the edge of a cell lies over a taken square beside its place.
void DropPreview::fade(Shape* piece) {
    if (piece == faded_.get()) return;
    const auto mark = [](const Shape* p, bool lands, float alpha) {
        if (!p) return;
        for (const auto& cell : p->cells()) {
            if (!cell) continue;
            if (auto* image = cell->getComponent<engine::Image>())
                image->setTint(image->tint().withAlpha(alpha));
            if (auto* square = cell->getComponent<ShapeSquare>()) square->SetPieceLands(lands);
        }
    };
    mark(faded_.get(), false, 1);
    mark(piece, true, heldAlpha);
    faded_ = piece;
}

void DropPreview::show(const board::BoardMask& filled, const board::BoardMask& lit) {
    // Frames while a piece is dragged allocate nothing: the picture is copied only when
    // the colour changed since it was last shown.
    const std::string* picture = filled.empty() ? nullptr : pictureOfPlacedCells();
    const int squares = std::min(static_cast<int>(overlays_.size()), board::BoardMask::kSquares);
    for (int i = 0; i < squares; ++i) {
        const Overlay& o = overlays_[static_cast<std::size_t>(i)];
        if (filled.test(i) && picture && o.pieceImage && o.pieceImage->sprite() != *picture)
            o.pieceImage->setSprite(*picture);
        if (o.piece) o.piece->setActive(filled.test(i));
        if (o.lit) o.lit->setActive(lit.test(i));
    }
    filled_ = filled;
    lit_ = lit;
}

} // namespace quorbel
