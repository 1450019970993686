#pragma once
// One of the 81 board squares. It knows its index, whether a dragged cell is over it
// (Selected), whether it holds a placed cell (SquareOccupied) and that cell's colour,
// and switches its base picture, its hover highlight and its placed-cell picture. It
// notices dragged cells through trigger contacts with their collision boxes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/physics/contact_handlers.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/board/BoardMask.hpp"
#include "game/events/Config.hpp"

namespace quorbel {

class GridSquare : public engine::Component, public engine::ContactHandlers {
public:
    engine::Ref<engine::Image> hooverImage;
    engine::Ref<engine::Image> activeImage;
    engine::Ref<engine::Image> normalImage;
    /// The two base pictures of the chequered board.
    std::vector<std::string> normalImages;

    bool Selected = false;
    std::int32_t SquareIndex = 0;
    /// Changed only by the methods below, which keep the board's mask in step.
    bool SquareOccupied = false;

    /// From now on the square keeps bit `bit` of `occupied` equal to SquareOccupied.
    void ReportOccupancyTo(std::shared_ptr<board::BoardMask> occupied, int bit);

    [[nodiscard]] Config::SquareColor GetCurrentColor() const { return currentSquareColor_; }
    void setCurrentColor(Config::SquareColor color) { currentSquareColor_ = color; }
    void PlaceShapeOnBoard(Config::SquareColor color);
    void ActivateSquare();
    /// Takes the placed cell away; the flags stay until the board clears them.
    void Deactivate();
    void ClearOccupied();
    void SetImage(bool setFirstImage);
    [[nodiscard]] bool CanWeUseThisSquare() const;

    void onStart() override;
    void onTriggerEnter2D(engine::BoxCollider2D& other) override;
    void onTriggerStay2D(engine::BoxCollider2D& other) override;
    void onTriggerExit2D(engine::BoxCollider2D& other) override;

private:
    void SetOccupied(bool occupied);

    Config::SquareColor currentSquareColor_ = Config::SquareColor::NotSet;
    std::shared_ptr<board::BoardMask> occupancy_;
    int occupancyBit_ = 0;
};

} // namespace quorbel
