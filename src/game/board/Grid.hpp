#pragma once
// The board: builds the 81 squares when the game starts and lays them out with a wider
// gap between the 3-column blocks, places dropped pieces, clears complete rows, columns
// and blocks, works out what a move pays and ends the game when nothing fits.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/fwd.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/DropSnap.hpp"
#include "game/board/GridSquare.hpp"
#include "game/board/LineIndicator.hpp"
#include "game/board/ShapeStorage.hpp"
#include "game/board/SquareTextureData.hpp"
#include "game/events/Config.hpp"

namespace quorbel {

class Grid : public engine::Component {
public:
    using Line = std::array<std::int32_t, 9>;

    engine::Ref<ShapeStorage> shapeStorage;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    float squaresGap = 0.1f;
    std::shared_ptr<const engine::Template> gridSquare;
    engine::Vec2 startPosition{};
    float squareScale = 0.5f;
    float everySquareOffset = 0;
    engine::Ref<SquareTextureData> squareTextureData;
    std::shared_ptr<const engine::Template> objectCong5;
    std::shared_ptr<const engine::Template> DeleteEffectSquare;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void CreateGrid();
    void OnUpdateSquareColor(Config::SquareColor color);
    [[nodiscard]] std::vector<Config::SquareColor> GetAllSquareColorsInTheGrid() const;
    /// The whole placement sequence of a dropped piece.
    void CheckIfShapeCanBePlaced();
    /// Where the piece would land if it were let go where it is now, or nothing when the
    /// drop would be refused (DropSnap.hpp). The drop and the aiming preview both ask this.
    [[nodiscard]] std::optional<board::DropPlace> dropPlace(const Shape& piece) const;

    /// The board squares in index order.
    [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& squares() const {
        return _gridSquares;
    }
    [[nodiscard]] GridSquare& square(std::size_t index) const;
    [[nodiscard]] Config::SquareColor currentColor() const { return currentActiveSquareColor_; }
    /// The occupied squares as a mask, kept up to date by the squares themselves.
    [[nodiscard]] board::BoardMask occupiedMask() const;
    /// Bit k set when the k-th line (the columns, then the rows, then the blocks, as
    /// board::lineMasks gives them) is completely occupied.
    [[nodiscard]] std::uint64_t CompletedLineMask() const;
    /// Whether the piece's shape fits on free squares somewhere on the board; logs an
    /// error when the piece's cell count does not match its shape.
    bool CheckIfShapeCanBePlacedOnGrid(const Shape& currentShape) const;
    /// Ends the game (raises GameOver) when no piece of the tray that shows cells fits;
    /// lights up those that fit. The last step of every placement, and of a restored run.
    void CheckIfPlayerLost();

private:
    void SpawnGridSquares();
    void SetGridSquaresPositions();
    void CheckIfAnyLineIsCompleted();
    std::int32_t CheckIfSquaresAreCompleted();
    std::int32_t ShouldPlayColorBonusAnimation();

    engine::Vec2 _offset{};
    std::vector<engine::Ref<engine::SceneObject>> _gridSquares;
    std::vector<engine::Ref<GridSquare>> squareParts_; // the GridSquare of each, same order
    std::shared_ptr<board::BoardMask> occupied_ = std::make_shared<board::BoardMask>();
    engine::Ref<LineIndicator> _lineIndicator;
    Config::SquareColor currentActiveSquareColor_ = Config::SquareColor::NotSet;
    std::vector<Config::SquareColor> colorsInTheGrid_;
    std::int32_t AnKhiTouch = 5;
    // Reused between moves so a turn allocates as little as possible.
    std::vector<const Line*> completed_; // into board::lineSquares
};

} // namespace quorbel
